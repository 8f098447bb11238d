#pragma once

#include <memory>
#include <string>

#include "engine/reflect/RecordFields.h"

namespace game {

// One chapter as the chapter select shows it. A design asset: scene data writes it, no code
// changes it.
class MapsPresets {
public:
    // The chapter scene a card loads.
    std::string SceneName;
    // The picture on the card (a sprite's resource path).
    std::string MapImage;
    // The caption on the card, and the name the save's unlocked chapters must list for the card
    // to open: the chapter's scene name.
    std::string MapName;

    // In data: {"SceneName": "...", "MapImage": "...", "MapName": "..."}.
    static void describe(engine::RecordFields<MapsPresets>& r);
};

using MapsPresetsRef = std::shared_ptr<const MapsPresets>;

}  // namespace game

// In data a preset by value, or null.
namespace engine {

template <>
struct FieldCodec<game::MapsPresetsRef> {
    static std::string read(const Json& data, game::MapsPresetsRef& out, LoadContext& context);
    static void write(const game::MapsPresetsRef& presets, Json& out);
};

}  // namespace engine
