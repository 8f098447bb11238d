#include "game/flow/MapsPresets.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/JsonCodec.h"

namespace {

constexpr std::array<std::pair<std::string_view, std::string game::MapsPresets::*>, 3> kFields = {{
    {"SceneName", &game::MapsPresets::SceneName},
    {"MapImage", &game::MapsPresets::MapImage},
    {"MapName", &game::MapsPresets::MapName},
}};

}  // namespace

namespace engine {

std::string FieldCodec<game::MapsPresetsRef>::read(const Json& data, game::MapsPresetsRef& out,
                                                   LoadContext& context) {
    if (data.is_null()) {
        out = nullptr;
        return {};
    }
    if (!data.is_object()) {
        return "expects {\"SceneName\", \"MapImage\", \"MapName\"} or null";
    }
    auto presets = std::make_shared<game::MapsPresets>();
    for (const auto& [key, value] : data.items()) {
        const auto field = std::find_if(kFields.begin(), kFields.end(),
                                        [&name = key](const auto& f) { return f.first == name; });
        if (field == kFields.end()) {
            return "has an unknown field \"" + key + "\"";
        }
        if (std::string error =
                FieldCodec<std::string>::read(value, (*presets).*(field->second), context);
            !error.empty()) {
            return "field " + key + " " + error;
        }
    }
    if (presets->SceneName.empty() || presets->MapName.empty()) {
        return "needs a SceneName and a MapName";
    }
    out = std::move(presets);
    return {};
}

void FieldCodec<game::MapsPresetsRef>::write(const game::MapsPresetsRef& presets, Json& out) {
    if (!presets) {
        out = nullptr;
        return;
    }
    Json object = Json::object();
    for (const auto& [key, member] : kFields) {
        object[std::string(key)] = (*presets).*member;
    }
    out = object;
}

}  // namespace engine
