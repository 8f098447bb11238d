#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/RunOptions.h"
#include "app/WindowRunner.h"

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
        if (std::optional<int> status = tandem::runWindow(*options, std::cout, std::cerr)) {
            return *status;
        }
        std::cout << "Running the headless demo.\n";
    }
    return tandem::runHeadless(*options, std::cout, std::cerr);
}
