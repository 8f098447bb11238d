/*
 * Splits the key of a template override at its '#' and '.' marks into an object path, a component
 * and a field, and explains in error why a key fits neither form.
 */
#include "engine/assets/OverrideKey.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr std::array<std::string_view, 6> kOverridableKeys = {"name",     "tag",      "active",
                                                              "position", "rotation", "scale"};

}  // namespace

std::optional<OverrideKey> OverrideKey::parse(std::string_view key, std::string& error) {
    const auto hash = key.find('#');
    if (hash != std::string_view::npos) {
        const std::string_view member = key.substr(hash + 1);
        // The type ends at the first dot, and both sides of it must hold text:
        // "Body/Head#Image.color" gives "Body/Head", "Image" and "color", while "#Image",
        // "#.color" and "#Image." are refused.
        const auto dot = member.find('.');
        if (dot == std::string_view::npos || dot == 0 || dot + 1 == member.size()) {
            error = "is not an override (expected \"path#Type.field\")";
            return std::nullopt;
        }
        return OverrideKey{std::string(key.substr(0, hash)), std::string(member.substr(0, dot)),
                           std::string(member.substr(dot + 1))};
    }
    // Object names may hold dots; the key after the last one never does.
    const auto dot = key.rfind('.');
    if (dot == std::string_view::npos) {
        error = "is not an override (expected \"path#Type.field\" or \"path.position\")";
        return std::nullopt;
    }
    // With the last dot as the split, "Body.v2.position" gives the path "Body.v2" and the key
    // "position".
    const std::string_view name = key.substr(dot + 1);
    if (std::find(kOverridableKeys.begin(), kOverridableKeys.end(), name) ==
        kOverridableKeys.end()) {
        error = "is not an override (\"" + std::string(name) +
                "\" is not a key an override may set: name, tag, active, position, rotation, "
                "scale)";
        return std::nullopt;
    }
    if (dot == 0) {
        error = "sets a key of the template's root: write it beside \"template\" instead";
        return std::nullopt;
    }
    return OverrideKey{std::string(key.substr(0, dot)), "", std::string(name)};
}

}  // namespace engine
