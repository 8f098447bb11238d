/*
 * Builds file paths from resource names by joining strings, without touching the disk. file() and
 * candidates() do not call problem(), so they join whatever path they are given.
 */
#include "engine/platform/ResourcePath.h"

#include "engine/platform/Platform.h"

namespace engine {

std::string ResourcePath::problem(std::string_view path) {
    if (path.empty()) {
        return "an empty resource path";
    }
    // ".." is matched anywhere in the text, so a name such as "a..b" is refused too.
    if (path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find("..") != std::string_view::npos) {
        return "resource path \"" + std::string(path) + "\" must stay inside its folder";
    }
    return {};
}

std::string ResourcePath::file(std::string_view folder, std::string_view path,
                               std::string_view extension) {
    return Platform::contentPath() + "/" + std::string(folder) + "/" + std::string(path) +
           std::string(extension);
}

std::vector<std::string> ResourcePath::candidates(
    std::string_view folder, std::string_view path,
    std::initializer_list<std::string_view> extensions) {
    const std::string inFolder = "/" + std::string(folder) + "/" + std::string(path);
    std::vector<std::string> files;
    // Extension outranks folder: for ".wav" then ".ogg", the generated folder's .wav comes before
    // the content folder's .ogg.
    for (const std::string_view extension : extensions) {
        files.push_back(Platform::contentPath() + inFolder + std::string(extension));
        if (!Platform::generatedContentPath().empty()) {
            files.push_back(Platform::generatedContentPath() + inFolder + std::string(extension));
        }
    }
    return files;
}

std::string ResourcePath::lastPart(std::string_view path) {
    // Without a slash the whole path is the name; a path ending in a slash gives an empty one.
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace engine
