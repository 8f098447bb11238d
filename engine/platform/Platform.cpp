/*
 * Keeps the process-wide platform facts behind static accessors. One shared state object holds the
 * folders, the runtime kind and the quit flag, and the getters and setters read or replace its
 * members directly. Its default folders are worked out from the environment and the program's
 * location when the state is first touched, so later changes to the environment do not move them.
 */
#include "engine/platform/Platform.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

struct PlatformState {
    std::string dataPath = Platform::defaultPersistentDataPath();
    std::string contentPath = Platform::executableFolder() + "/data";
    std::string generatedContentPath = Platform::executableFolder() + "/generated";
    RuntimePlatform runtime = RuntimePlatform::Desktop;
    bool quitRequested = false;
};

// Built on the first call, so code that runs during static initialization elsewhere still finds
// the defaults in place.
PlatformState& state() {
    static PlatformState instance;
    return instance;
}

}  // namespace

const std::string& Platform::persistentDataPath() {
    return state().dataPath;
}
void Platform::setPersistentDataPath(std::string path) {
    state().dataPath = std::move(path);
}

std::string Platform::defaultPersistentDataPath() {
    // A variable that is set but empty counts as unset. With HOME=/home/a and no XDG_DATA_HOME the
    // result is "/home/a/.local/share/Tandem".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/Tandem";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/Tandem";
    }
    // With neither variable the folder is relative to the working directory.
    return "Tandem";
}

std::string Platform::executableFolder() {
    std::error_code error;
    // The error_code overload reports a failed link read instead of throwing; the fallback "."
    // then makes the default content folder "./data".
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : executable.parent_path().string();
}

const std::string& Platform::contentPath() {
    return state().contentPath;
}
const std::string& Platform::generatedContentPath() {
    return state().generatedContentPath;
}
void Platform::setContentPath(std::string path, std::string generated) {
    state().contentPath = std::move(path);
    state().generatedContentPath = std::move(generated);
}

RuntimePlatform Platform::runtime() {
    return state().runtime;
}
void Platform::setRuntime(RuntimePlatform platform) {
    state().runtime = platform;
}
void Platform::requestQuit(bool requested) {
    state().quitRequested = requested;
}
bool Platform::quitRequested() {
    return state().quitRequested;
}

}  // namespace engine
