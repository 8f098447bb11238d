#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/LoadError.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

// The keys that act, as the window reads them and the input script's "key" command names them.
// Alt+Enter is a key of its own here, so that Enter alone never reaches a button with Alt held.
// Letter keys, and a gamepad's four face buttons by their place (A bottom, B right, X left, Y top).
enum class Key { Enter, AltEnter, Escape, Tab, Q, Space, F11, D, F, J, K, PadA, PadB, PadX, PadY };

// What the game's keys mean, read from "<content>/input/keys.json" with the world:
//   {"actions": {"ACTION": ["method", ...], ...}, "keys": {"KEY": "ACTION", ...}}
// An action lists the bound method names it looks for, in order of preference; a key names the
// action it triggers. F11 and Alt+Enter always ask for full screen and cannot be bound.
class KeyTable : public WorldSystem {
public:
    static constexpr const char* kFile = "input/keys.json";

    // Reads the table of the content folder; on a fault the table stays empty.
    KeyTable();
    // Reads the table from a file; on a fault the table stays empty and tableError says why.
    explicit KeyTable(const std::string& path);

    const std::optional<LoadError>& tableError() const { return tableError_; }
    // The action the key triggers, or nothing when the table binds it to none.
    const std::string* actionFor(Key key) const;
    // The method names the action looks for; empty for an action the table does not name.
    const std::vector<std::string>& methodsFor(std::string_view action) const;

    // "Enter", "Alt+Enter", "Escape", "Tab", "Q", "Space", "F11", "D", "F", "J", "K", "PadA",
    // "PadB", "PadX", "PadY"; nothing for another name.
    static std::optional<Key> keyNamed(std::string_view name);
    static std::string knownKeyNames();
    // The key's name as keyNamed reads it.
    static std::string_view nameOf(Key key);

private:
    std::optional<LoadError> read(const std::string& path);

    std::map<std::string, std::vector<std::string>, std::less<>> actions_;
    std::map<Key, std::string> keys_;
    std::optional<LoadError> tableError_;
};

}  // namespace engine
