/*
 * Defines how a chapter preset is read from and written to scene data. The record codec works from
 * the fields named in describe(), and the codec for MapsPresetsRef wraps it, adding null as a
 * valid value in both directions.
 */
#include "game/flow/MapsPresets.h"

#include <utility>

#include "game/core/FieldChecks.h"

namespace game {
namespace {

// Returns the error text; an empty result means the name is accepted.
std::string named(const std::string& name) {
    return name.empty() ? "must not be empty" : "";
}

std::string namedScene(const std::string& name) {
    return name.empty() ? "must not be empty" : checks::sceneName(name);
}

}  // namespace

void MapsPresets::describe(engine::RecordFields<MapsPresets>& r) {
    r.required("SceneName", &MapsPresets::SceneName, namedScene)
        .optional("MapImage", &MapsPresets::MapImage)
        .required("MapName", &MapsPresets::MapName, named);
}

}  // namespace game

namespace engine {

std::string FieldCodec<game::MapsPresetsRef>::read(const Json& data, game::MapsPresetsRef& out,
                                                   LoadContext& context) {
    if (json::isNull(data)) {
        out = nullptr;
        return {};
    }
    if (!json::isObject(data)) {
        return "expects {\"SceneName\", \"MapImage\", \"MapName\"} or null";
    }
    // Filled as a local first, so a failed read returns its error and leaves out untouched. Only a
    // complete preset is moved into the shared, const object.
    game::MapsPresets presets;
    if (std::string error = FieldCodec<game::MapsPresets>::read(data, presets, context);
        !error.empty()) {
        return error;
    }
    out = std::make_shared<const game::MapsPresets>(std::move(presets));
    return {};
}

void FieldCodec<game::MapsPresetsRef>::write(const game::MapsPresetsRef& presets, Json& out) {
    if (presets) {
        FieldCodec<game::MapsPresets>::write(*presets, out);
    } else {
        json::setNull(out);
    }
}

}  // namespace engine
