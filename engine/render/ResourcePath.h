#pragma once

#include <string>
#include <string_view>

namespace engine {

// Assets loaded by resource path (materials, sound clips) live in folders of the content
// folder: "BodyMaterial/skin01" names "<content>/materials/BodyMaterial/skin01.json".
class ResourcePath {
public:
    // Why path cannot name a resource (empty, absolute, leaving its folder), or empty if it can.
    static std::string problem(std::string_view path);
    // The file for path in the content folder's subfolder, with the extension appended.
    static std::string file(std::string_view folder, std::string_view path,
                            std::string_view extension);
    // The last part of the path ("skin01" for "BodyMaterial/skin01"), which names the asset.
    static std::string lastPart(std::string_view path);
};

}  // namespace engine
