#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/RunOptions.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<tandem::RunOptions> options = tandem::RunOptions::parse(args, error);
    if (!options) {
        std::cerr << "tandem: " << error << '\n';
        return 2;
    }
    if (options->help) {
        std::cout << tandem::RunOptions::helpText();
        return 0;
    }
    if (!options->headless) {
        // The window comes with the desktop runtime; until then every run is headless.
        std::cout << "No window in this build: running the headless demo.\n";
    }
    return tandem::runHeadless(*options, std::cout, std::cerr);
}
