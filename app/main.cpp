#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/ChapterPictureRunner.h"
#include "app/HeadlessRunner.h"
#include "app/PortraitRunner.h"
#include "app/RunOptions.h"
#include "app/WindowRunner.h"

namespace {

// A window is for a player at a display; a screenshot or a recording (or an explicit video
// driver, such as the
// offscreen one) asks for one anyway. Anywhere else the game runs its headless demo.
bool wantsWindow(const tandem::RunOptions& options) {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return options.screenshot || options.recordVideo || set("DISPLAY") || set("WAYLAND_DISPLAY") ||
           set("SDL_VIDEODRIVER");
}

int run(const std::vector<std::string>& args) {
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
    if (options->portrait) {
        const std::optional<int> status = tandem::renderPortrait(*options, std::cout, std::cerr);
        return status.value_or(1);
    }
    if (options->chapterPictures) {
        const std::optional<int> status =
            tandem::renderChapterPictures(*options, std::cout, std::cerr);
        return status.value_or(1);
    }
    if (!options->headless && wantsWindow(*options)) {
        if (std::optional<int> status = tandem::runWindow(*options, std::cout, std::cerr)) {
            return *status;
        }
        std::cout << "Running the headless demo.\n";
    } else if (!options->headless) {
        std::cout << "No display: running the headless demo.\n";
    }
    return tandem::runHeadless(*options, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    // Faulty data is reported where it is read; this only keeps anything missed from aborting.
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& fault) {
        std::cout.flush();
        std::cerr << "tandem: " << fault.what() << '\n';
        return 1;
    }
}
