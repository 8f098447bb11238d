#include "game/flow/MapsPresets.h"

#include "engine/reflect/JsonCodec.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, std::string MapsPresets::*>, 3> kFields = {{
    {"SceneName", &MapsPresets::SceneName},
    {"MapImage", &MapsPresets::MapImage},
    {"MapName", &MapsPresets::MapName},
}};

}  // namespace

namespace engine {

std::string FieldCodec<MapsPresetsRef>::read(const Json& data, MapsPresetsRef& out,
                                             LoadContext& context) {
    if (data.is_null()) {
        out = nullptr;
        return {};
    }
    if (!data.is_object()) {
        return "expects {\"SceneName\", \"MapImage\", \"MapName\"} or null";
    }
    auto presets = std::make_shared<MapsPresets>();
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

void FieldCodec<MapsPresetsRef>::write(const MapsPresetsRef& presets, Json& out) {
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
