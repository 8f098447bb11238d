#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Assets loaded by resource path (materials, sound clips) live in folders of the content
// folder: "BodyMaterial/skin01" names "<content>/materials/BodyMaterial/skin01.json". Files the
// build makes (the game's sounds) live in the same folders of the generated content folder.
class ResourcePath {
public:
    // Why path cannot name a resource (empty, absolute, leaving its folder), or empty if it can.
    static std::string problem(std::string_view path);
    // The file for path in the content folder's subfolder, with the extension appended.
    static std::string file(std::string_view folder, std::string_view path,
                            std::string_view extension);
    // The files that may hold path, in the order to search them: for each extension, the
    // content folder's file, then the generated content folder's (when there is one).
    static std::vector<std::string> candidates(std::string_view folder, std::string_view path,
                                               std::initializer_list<std::string_view> extensions);
    // The last part of the path ("skin01" for "BodyMaterial/skin01"), which names the asset.
    static std::string lastPart(std::string_view path);
};

}  // namespace engine
