/*
 * Loads materials from JSON files and shares them through a cache keyed by file name.
 * Material::load() looks in the cache first, then checks the path, reads and parses the file, and
 * has readMaterial() turn the document into values. Only a material that passed every step enters
 * the cache, so a failed load is tried afresh the next time.
 */
#include "engine/render/Material.h"

#include <map>
#include <optional>

#include "engine/platform/FileSystem.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/ResourcePath.h"

namespace engine {

namespace {

std::map<std::string, MaterialRef, std::less<>>& materialCache() {
    static std::map<std::string, MaterialRef, std::less<>> materials;
    return materials;
}

// Reads the material's keys, or says which one is wrong.
std::string readMaterial(const Json& document, Color& color, std::string& texture,
                         Color& emission) {
    if (!document.is_object()) {
        return "is not a JSON object";
    }
    // Unknown keys are refused before any value is read, so a misspelt key gives an error instead
    // of a silent default.
    for (const auto& [key, value] : document.items()) {
        if (key != "color" && key != "texture" && key != "emission") {
            return "has an unknown key \"" + key + "\"";
        }
    }
    // Opaque white, kept when the document has no "color".
    float rgba[4] = {1, 1, 1, 1};
    if (const auto it = document.find("color"); it != document.end()) {
        if (std::string error = readNumbers(*it, rgba, 3, 4); !error.empty()) {
            return "\"color\" " + error;
        }
    }
    color = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
    if (const auto it = document.find("texture"); it != document.end()) {
        if (!it->is_string()) {
            return "\"texture\" expects a resource path";
        }
        // Only the type is checked here, not whether such a texture exists.
        texture = it->get<std::string>();
    }
    float rgb[3] = {0, 0, 0};
    if (const auto it = document.find("emission"); it != document.end()) {
        if (std::string error = readNumbers(*it, rgb, 3, 3); !error.empty()) {
            return "\"emission\" " + error;
        }
    }
    emission = Color(rgb[0], rgb[1], rgb[2]);
    return {};
}

}  // namespace

Material::Material(std::string name, Color color, std::string texture, std::string path,
                   Color emission)
    : name_(std::move(name)),
      color_(color),
      texture_(std::move(texture)),
      path_(std::move(path)),
      emission_(emission) {}

MaterialRef Material::load(std::string_view path, std::string& error) {
    const std::string file = ResourcePath::file("materials", path, ".json");
    if (const auto it = materialCache().find(file); it != materialCache().end()) {
        return it->second;
    }
    // Checked before the file is opened, so a path that leaves the materials folder is never read.
    if (std::string problem = ResourcePath::problem(path); !problem.empty()) {
        error = "material: " + problem;
        return nullptr;
    }
    const std::optional<std::string> text = FileSystem::readAll(file);
    if (!text) {
        error = "no material \"" + std::string(path) + "\": " + file + " cannot be read";
        return nullptr;
    }
    std::string why;
    const std::optional<Json> document = JsonText::parse(*text, why);
    Color color;
    std::string texture;
    Color emission;
    // The values above are filled only when parsing succeeded; any problem, from either step,
    // returns before a material is made from them.
    const std::string problem = !document ? "is not valid JSON (" + why + ")"
                                          : readMaterial(*document, color, texture, emission);
    if (!problem.empty()) {
        error = file + ": " + problem;
        return nullptr;
    }
    auto material = std::make_shared<const Material>(ResourcePath::lastPart(path), color, texture,
                                                     std::string(path), emission);
    materialCache().emplace(file, material);
    return material;
}

void Material::clearCache() {
    // Materials still held elsewhere live on through their shared pointers, but a later load of
    // the same path makes a new object.
    materialCache().clear();
}

}  // namespace engine
