#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/LoadError.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

// The keys the game knows, as the window reads them and the input script's "key" command names
// them. Alt+Enter is a key of its own here, so that Enter alone never reaches a button with Alt
// held. A gamepad's four face buttons by their place (A bottom, B right, X left, Y top).
enum class Key {
    Enter,
    AltEnter,
    Escape,
    Tab,
    Q,
    Space,
    F11,
    D,
    F,
    J,
    K,
    PadA,
    PadB,
    PadX,
    PadY,
    A,
    B,
    C,
    E,
    G,
    H,
    I,
    L,
    M,
    N,
    O,
    P,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Up,
    Down,
    Left,
    Right,
    Backspace,
    Shift,
    Ctrl
};

// The four walking directions the keys can hold (the stick of the keys).
enum class WalkDirection { Up, Down, Left, Right };

// What the game's keys mean, read from "<content>/input/keys.json" with the world:
//   {"actions": {"ACTION": ["method", ...], ...}, "keys": {"KEY": "ACTION", ...},
//    "walk": {"KEY": "Up" | "Down" | "Left" | "Right", ...},
//    "rebindable": {"ACTION": "KEY", ...}}
// An action lists the bound method names it looks for, in order of preference; a key names the
// action it triggers, and a walking key the direction it holds. "rebindable" names the bindings
// a player may move to another key (an action or a direction, with its key in the table); the
// player's choices are a layer over the table, kept in the settings store as "keys.ACTION" (only
// those that differ from the table). F11 and Alt+Enter always ask for full screen and cannot be
// bound.
class KeyTable : public WorldSystem {
public:
    static constexpr const char* kFile = "input/keys.json";
    static constexpr std::string_view kStoredPrefix = "keys.";

    // Reads the table of the content folder; on a fault the table stays empty. The player's layer
    // is read by loadPlayerLayer (the game does at start).
    KeyTable();
    // Reads the table from a file; on a fault the table stays empty and tableError says why.
    explicit KeyTable(const std::string& path);

    const std::optional<LoadError>& tableError() const { return tableError_; }
    // The action the key triggers, or nothing when the table binds it to none.
    const std::string* actionFor(Key key) const;
    // The direction the key walks, if it walks.
    std::optional<WalkDirection> walkFor(Key key) const;
    // The method names the action looks for; empty for an action the table does not name.
    const std::vector<std::string>& methodsFor(std::string_view action) const;

    // The bindings a player may move, by action (or direction) name.
    bool isRebindable(std::string_view action) const;
    // The key a rebindable binding is on now (the player's, else the table's), or nothing.
    std::optional<Key> keyFor(std::string_view action) const;
    std::optional<Key> defaultKeyFor(std::string_view action) const;

    // What a rebinding did.
    struct Rebinding {
        enum class Outcome { Bound, Swapped, Unchanged, Taken, Fixed, NotRebindable };
        Outcome outcome = Outcome::NotRebindable;
        // Swapped: the binding that moved to the old key; Taken: what holds the key.
        std::string other;
    };
    // Moves a rebindable binding onto the key and stores the player's layer. A key that holds
    // another rebindable binding swaps with it (that one moves to the old key, if nothing else
    // is on the old key); a key that holds any other binding is refused (Taken), as are F11,
    // Alt+Enter and the gamepad's buttons (Fixed).
    Rebinding rebind(std::string_view action, Key key);
    // Forgets the player's layer, in the store too: the table's keys again.
    void resetToTable();
    // Reads the player's layer from the settings store over the table. A stored binding that
    // names no rebindable action, no key, or a key already taken is logged, naming the settings
    // file and the field, and left out (the table's key stays).
    void loadPlayerLayer();

    // "Enter", "Alt+Enter", "Escape", "Tab", "Space", "F11", "A" to "Z", "0" to "9", "Up",
    // "Down", "Left", "Right", "Backspace", "Shift", "Ctrl", "PadA", "PadB", "PadX", "PadY";
    // nothing for another name.
    static std::optional<Key> keyNamed(std::string_view name);
    static std::string knownKeyNames();
    // The key's name as keyNamed reads it.
    static std::string_view nameOf(Key key);

private:
    using Layer = std::map<std::string, Key, std::less<>>;  // binding to the player's key
    struct Effective {
        std::map<Key, std::string> keys;
        std::map<Key, WalkDirection> walk;
    };

    std::optional<LoadError> read(const std::string& path);
    // The table with the layer's bindings moved onto their keys.
    Effective effective(const Layer& layer) const;
    // The action or direction name of every binding on the key under the layer.
    std::vector<std::string> bindingsOn(Key key, const Layer& layer) const;
    // The layer's bindings that share their key with another binding, or sit on a fixed key.
    std::vector<std::string> clashes(const Layer& layer) const;
    void apply();
    void store() const;

    std::map<std::string, std::vector<std::string>, std::less<>> actions_;
    // The table as read, and with the player's layer applied.
    std::map<Key, std::string> tableKeys_;
    std::map<Key, WalkDirection> tableWalk_;
    std::map<Key, std::string> keys_;
    std::map<Key, WalkDirection> walk_;
    std::map<std::string, Key, std::less<>> rebindable_;  // binding to its key in the table
    Layer layer_;
    std::optional<LoadError> tableError_;
};

}  // namespace engine
