#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What one override of a placed template changes, split from its key:
//   "path#Type.field"  a field (or "enabled") of the first Type component of the object at path
//                      ("path#Type[N].field": the N-th from 0, as references count them),
//   "path.key"         one of that object's own keys: name, tag, active, position, rotation, scale.
// The path names an object inside the template from its root ("Label", "Body/Head"); an empty
// path ("#Image.color") is the template's root, whose own keys the placement itself sets.
struct OverrideKey {
    std::string path;
    std::string component;  // "Type" or "Type[N]"; empty for an object's own key
    std::string field;

    // The key split up, or nothing (and why in error) when it has neither form.
    static std::optional<OverrideKey> parse(std::string_view key, std::string& error);
};

}  // namespace engine
