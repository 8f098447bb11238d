#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

class Material;
// Materials are shared: every renderer that names the same path holds the same one.
using MaterialRef = std::shared_ptr<const Material>;

// How a surface looks: a colour and an optional texture, for the renderer, and the light it
// gives off itself. A colour whose alpha is below 1 is see-through.
class Material {
public:
    Material(std::string name, Color color, std::string texture = {}, std::string path = {},
             Color emission = Color::black());

    const std::string& name() const { return name_; }
    const Color& color() const { return color_; }
    // The texture's resource path; empty for a plain colour.
    const std::string& texture() const { return texture_; }
    // Light of its own, added to the lit colour whatever the lighting (a glowing beam or gem);
    // black for none.
    const Color& emission() const { return emission_; }
    // The resource path it was loaded from; empty for materials made in code.
    const std::string& path() const { return path_; }

    // The material at "<content>/materials/PATH.json": {"color": [r, g, b(, a)], "texture":
    // "path", "emission": [r, g, b]}. Loaded once and shared. On failure returns null and sets
    // error, naming the file.
    static MaterialRef load(std::string_view path, std::string& error);
    // Forgets loaded materials (tests switch content folders).
    static void clearCache();

private:
    std::string name_;
    Color color_;
    std::string texture_;
    std::string path_;
    Color emission_;
};

// In data a material is its resource path ("BodyMaterial/skin01"), or null for none.
template <>
struct ResourceTraits<Material> {
    static constexpr const char* kExpects = "expects the resource path of a material, or null";
    static constexpr bool kNullable = true;
    static MaterialRef load(std::string_view path, std::string& error) {
        return Material::load(path, error);
    }
    static std::string pathOf(const Material& material) {
        return material.path().empty() ? material.name() : material.path();
    }
};

}  // namespace engine
