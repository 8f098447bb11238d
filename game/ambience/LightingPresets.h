#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect/FieldCodec.h"
#include "engine/render/Gradient.h"

namespace game {

// The colours of the day-night cycle: three gradients over the day, 0 and 1 at midnight, 0.5 at
// noon. A design asset at "<content>/lighting/PATH.json":
//
//   {"AmbientColor": GRADIENT, "DirectionalColor": GRADIENT, "FogColor": GRADIENT}
//
// each gradient written as {"colorKeys": [[time, r, g, b], ...], "alphaKeys": [[time, a], ...]}.
class LightingPresets {
public:
    engine::Gradient AmbientColor;
    engine::Gradient DirectionalColor;
    engine::Gradient FogColor;
    std::string path;

    // Loaded once and shared. On failure returns null and sets error, naming the file and key.
    static std::shared_ptr<const LightingPresets> load(std::string_view path, std::string& error);
    // Forgets loaded presets (tests switch content folders).
    static void clearCache();
};

using LightingPresetsRef = std::shared_ptr<const LightingPresets>;

}  // namespace game

// In data a preset is its resource path ("DayNight"), or null for none.
template <>
struct engine::ResourceTraits<game::LightingPresets> {
    static constexpr const char* kExpects =
        "expects the resource path of lighting presets, or null";
    static constexpr bool kNullable = true;
    static game::LightingPresetsRef load(std::string_view path, std::string& error) {
        return game::LightingPresets::load(path, error);
    }
    static std::string pathOf(const game::LightingPresets& presets) { return presets.path; }
};
