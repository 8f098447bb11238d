/*
 * Loads a video module with dlopen and hands out its table of functions. get and reader each keep
 * their first result, table or error, in a static of their own, while open remembers nothing
 * between calls.
 */
#include "engine/video/VideoCodecModule.h"

#include <dlfcn.h>

#include "engine/platform/Platform.h"

namespace engine {

namespace {

struct Loaded {
    const TandemVideoCodecApi* api = nullptr;
    std::string error;
};

Loaded load(const char* name) {
    Loaded result;
    result.api = VideoCodecModule::open(VideoCodecModule::file(name), result.error);
    return result;
}

}  // namespace

const TandemVideoCodecApi* VideoCodecModule::get(std::string& error) {
    // A static local is initialised once even when threads race to it, so a failed load is not
    // tried again. After a success error comes back empty.
    static const Loaded loaded = load(kFileName);
    error = loaded.error;
    return loaded.api;
}

const TandemVideoCodecApi* VideoCodecModule::reader(std::string& error) {
    static const Loaded loaded = load(kReaderFileName);
    error = loaded.error;
    return loaded.api;
}

const TandemVideoCodecApi* VideoCodecModule::open(const std::string& file, std::string& error) {
    const std::string cannot = "video clips cannot be read or written: the video module " + file;
    // Kept open for the rest of the run: readers and writers may live until the program ends.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        error = cannot + " cannot be loaded (" + dlerror() + ")";
        return nullptr;
    }
    auto entry = reinterpret_cast<TandemVideoCodecEntry>(dlsym(module, TANDEM_VIDEO_CODEC_ENTRY));
    const TandemVideoCodecApi* api = entry != nullptr ? entry() : nullptr;
    // The version is compared before the table goes out, because a module built for another
    // version may lay its functions out differently.
    if (api == nullptr || api->version != kTandemVideoCodecVersion) {
        dlclose(module);
        error = cannot + " is not one this program can use";
        return nullptr;
    }
    return api;
}

std::string VideoCodecModule::file(const char* name) {
    return Platform::executableFolder() + "/" + name;
}

}  // namespace engine
