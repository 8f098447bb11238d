/*
 * Turns the key table file and the player's moved bindings into two lookups, key to action and key
 * to walking direction. The constructor runs read, which fills the table's maps, and apply then
 * builds keys_ and walk_ from them and layer_. A rebinding is worked out on a copy of the layer
 * and checked for clashes before it replaces layer_, is applied and is stored. Each name in the
 * layer must also be in rebindable_, since effective, bindingsOn and rebind look it up there with
 * at(), which throws for a missing name. Actions and directions share the layer's names, so read
 * refuses an action named like a direction.
 */
#include "engine/ui/KeyTable.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"

namespace engine {

namespace {

// Serves both ways, name to key and key to name. A new Key needs a row here, or nameOf returns
// empty text for it and store would write that as the player's choice.
constexpr auto kKeyNames = std::to_array<std::pair<std::string_view, Key>>({
    {"Enter", Key::Enter},
    {"Alt+Enter", Key::AltEnter},
    {"Escape", Key::Escape},
    {"Tab", Key::Tab},
    {"Space", Key::Space},
    {"F11", Key::F11},
    {"A", Key::A},
    {"B", Key::B},
    {"C", Key::C},
    {"D", Key::D},
    {"E", Key::E},
    {"F", Key::F},
    {"G", Key::G},
    {"H", Key::H},
    {"I", Key::I},
    {"J", Key::J},
    {"K", Key::K},
    {"L", Key::L},
    {"M", Key::M},
    {"N", Key::N},
    {"O", Key::O},
    {"P", Key::P},
    {"Q", Key::Q},
    {"R", Key::R},
    {"S", Key::S},
    {"T", Key::T},
    {"U", Key::U},
    {"V", Key::V},
    {"W", Key::W},
    {"X", Key::X},
    {"Y", Key::Y},
    {"Z", Key::Z},
    {"0", Key::Num0},
    {"1", Key::Num1},
    {"2", Key::Num2},
    {"3", Key::Num3},
    {"4", Key::Num4},
    {"5", Key::Num5},
    {"6", Key::Num6},
    {"7", Key::Num7},
    {"8", Key::Num8},
    {"9", Key::Num9},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Backspace", Key::Backspace},
    {"Shift", Key::Shift},
    {"Ctrl", Key::Ctrl},
    {"PadA", Key::PadA},
    {"PadB", Key::PadB},
    {"PadX", Key::PadX},
    {"PadY", Key::PadY},
});

constexpr auto kDirectionNames = std::to_array<std::pair<std::string_view, WalkDirection>>({
    {"Up", WalkDirection::Up},
    {"Down", WalkDirection::Down},
    {"Left", WalkDirection::Left},
    {"Right", WalkDirection::Right},
});

bool isFullscreenKey(Key key) {
    return key == Key::F11 || key == Key::AltEnter;
}

bool isPadButton(Key key) {
    return key == Key::PadA || key == Key::PadB || key == Key::PadX || key == Key::PadY;
}

// Leaves out the full-screen keys but keeps the gamepad's buttons: the file may bind those, though
// rebind refuses to move a binding onto them.
std::string bindableKeyNames() {
    std::string names;
    for (const auto& [known, key] : kKeyNames) {
        if (!isFullscreenKey(key)) {
            names += (names.empty() ? "" : ", ") + std::string(known);
        }
    }
    return names;
}

// Also the test for whether a binding's name is a direction or an action. The match is exact, so
// "up" is no direction.
std::optional<WalkDirection> directionNamed(std::string_view name) {
    for (const auto& [known, direction] : kDirectionNames) {
        if (known == name) {
            return direction;
        }
    }
    return std::nullopt;
}

std::string_view nameOfDirection(WalkDirection direction) {
    for (const auto& [name, known] : kDirectionNames) {
        if (known == direction) {
            return name;
        }
    }
    return {};
}

// A key of a table section: known and not a full-screen key, or why not.
std::optional<Key> bindableKey(const std::string& name, std::string& why) {
    // Sets why only on failure; on success it keeps whatever text it had.
    const std::optional<Key> key = KeyTable::keyNamed(name);
    if (!key) {
        why = "is not a key (" + bindableKeyNames() + ")";
        return std::nullopt;
    }
    if (isFullscreenKey(*key)) {
        why = "always asks for full screen";
        return std::nullopt;
    }
    return key;
}

}  // namespace

// The view points at a literal of the name table, so it stays valid for the whole run.
std::string_view KeyTable::nameOf(Key key) {
    for (const auto& [name, known] : kKeyNames) {
        if (known == key) {
            return name;
        }
    }
    return {};
}

KeyTable::KeyTable() : KeyTable(Platform::contentPath() + "/" + kFile) {}

KeyTable::KeyTable(const std::string& path) {
    tableError_ = read(path);
    if (tableError_) {
        // read fills the maps as it goes, so a fault in a late section leaves the earlier ones
        // behind. Clearing them makes the table wholly read or wholly empty.
        actions_.clear();
        tableKeys_.clear();
        tableWalk_.clear();
        rebindable_.clear();
    }
    apply();
}

// Returns the fault, so an empty result means success. The sections are read in an order that
// matters: keys are checked against the actions, and rebindable against both keys and walk.
std::optional<LoadError> KeyTable::read(const std::string& path) {
    LoadError unread;
    const std::optional<nlohmann::json> doc = JsonText::readFile(path, unread);
    if (!doc) {
        return unread;
    }
    if (!doc->is_object()) {
        return LoadError{path, "", "", R"(expects {"actions": {...}, "keys": {...}})"};
    }
    // Refuses unknown members, so a misspelt optional section such as "walks" is reported rather
    // than ignored.
    for (const auto& [name, value] : doc->items()) {
        if (name != "actions" && name != "keys" && name != "walk" && name != "rebindable") {
            return LoadError{
                path, "", name,
                R"(is not part of a key table ("actions", "keys", "walk", "rebindable"))"};
        }
    }
    const auto actions = doc->find("actions");
    if (actions == doc->end() || !actions->is_object()) {
        return LoadError{path, "", "actions", R"(expects {"ACTION": ["method", ...], ...})"};
    }
    for (const auto& [action, methods] : actions->items()) {
        // A layer entry called "Up" could otherwise mean either the action or the direction.
        if (directionNamed(action)) {
            return LoadError{path, "", "actions." + action, "is the name of a walking direction"};
        }
        std::vector<std::string>& names = actions_[action];
        if (!methods.is_array() || methods.empty()) {
            return LoadError{path, "", "actions." + action, "expects a list of method names"};
        }
        for (const nlohmann::json& method : methods) {
            if (!method.is_string() || method.get_ref<const std::string&>().empty()) {
                return LoadError{path, "", "actions." + action, "expects a list of method names"};
            }
            names.push_back(method.get<std::string>());
        }
    }
    const auto keys = doc->find("keys");
    if (keys == doc->end() || !keys->is_object()) {
        return LoadError{path, "", "keys", R"(expects {"KEY": "ACTION", ...})"};
    }
    std::string why;
    for (const auto& [name, action] : keys->items()) {
        const std::optional<Key> key = bindableKey(name, why);
        if (!key) {
            return LoadError{path, "", "keys." + name, why};
        }
        // The type test must come first, as get_ref throws on a value that is not a string.
        if (!action.is_string() || !actions_.contains(action.get_ref<const std::string&>())) {
            return LoadError{path, "", "keys." + name, "expects the name of one of the actions"};
        }
        tableKeys_[*key] = action.get<std::string>();
    }
    // Unlike actions and keys, this section and rebindable may be absent. A key may stand in both
    // keys and walk, which is why bindingsOn looks in both.
    if (const auto walk = doc->find("walk"); walk != doc->end()) {
        if (!walk->is_object()) {
            return LoadError{path, "", "walk",
                             R"(expects {"KEY": "Up" | "Down" | "Left" | "Right", ...})"};
        }
        for (const auto& [name, direction] : walk->items()) {
            const std::optional<Key> key = bindableKey(name, why);
            if (!key) {
                return LoadError{path, "", "walk." + name, why};
            }
            const std::optional<WalkDirection> named =
                direction.is_string() ? directionNamed(direction.get_ref<const std::string&>())
                                      : std::nullopt;
            if (!named) {
                return LoadError{path, "", "walk." + name,
                                 R"(expects "Up", "Down", "Left" or "Right")"};
            }
            tableWalk_[*key] = *named;
        }
    }
    if (const auto rebindable = doc->find("rebindable"); rebindable != doc->end()) {
        if (!rebindable->is_object()) {
            return LoadError{path, "", "rebindable", R"(expects {"ACTION": "KEY", ...})"};
        }
        for (const auto& [action, keyName] : rebindable->items()) {
            const std::optional<Key> key = keyName.is_string()
                                               ? keyNamed(keyName.get_ref<const std::string&>())
                                               : std::nullopt;
            const std::optional<WalkDirection> direction = directionNamed(action);
            // The named key must already carry the binding in the matching section: "Up": "W"
            // needs W to walk Up, and "jump": "J" fails if J triggers "use". An action may have
            // several keys in the table; this picks the one that moves, and the others stay put.
            const bool bound =
                key && (direction ? tableWalk_.contains(*key) && tableWalk_[*key] == *direction
                                  : tableKeys_.contains(*key) && tableKeys_[*key] == action);
            if (!bound) {
                return LoadError{path, "", "rebindable." + action,
                                 "expects a key that the table binds to it"};
            }
            rebindable_[action] = *key;
        }
    }
    return std::nullopt;
}

// The pointer leads into keys_, which apply replaces, so it must not be kept across a rebind, a
// reset or a load.
const std::string* KeyTable::actionFor(Key key) const {
    const auto found = keys_.find(key);
    return found == keys_.end() ? nullptr : &found->second;
}

std::optional<WalkDirection> KeyTable::walkFor(Key key) const {
    const auto found = walk_.find(key);
    return found == walk_.end() ? std::nullopt : std::optional(found->second);
}

const std::vector<std::string>& KeyTable::methodsFor(std::string_view action) const {
    static const std::vector<std::string> none;
    const auto found = actions_.find(action);
    return found == actions_.end() ? none : found->second;
}

bool KeyTable::isRebindable(std::string_view action) const {
    return rebindable_.contains(action);
}

std::optional<Key> KeyTable::defaultKeyFor(std::string_view action) const {
    const auto found = rebindable_.find(action);
    return found == rebindable_.end() ? std::nullopt : std::optional(found->second);
}

// Gives nothing for a binding that is not rebindable, even if the table has a key for it.
std::optional<Key> KeyTable::keyFor(std::string_view action) const {
    const auto moved = layer_.find(action);
    return moved != layer_.end() ? std::optional(moved->second) : defaultKeyFor(action);
}

// Expects a layer without clashes: the second loop overwrites whatever the target key still holds
// in the same map. With jump on Space and use on E, the layer {jump: E, use: Space} first erases
// Space and E, then writes E as jump and Space as use.
KeyTable::Effective KeyTable::effective(const Layer& layer) const {
    Effective result{tableKeys_, tableWalk_};
    // Every moved binding leaves its own key first, so bindings that swap keys find them free.
    for (const auto& [name, key] : layer) {
        const Key from = rebindable_.at(name);
        if (directionNamed(name)) {
            result.walk.erase(from);
        } else {
            result.keys.erase(from);
        }
    }
    for (const auto& [name, key] : layer) {
        if (const std::optional<WalkDirection> direction = directionNamed(name)) {
            result.walk[key] = *direction;
        } else {
            result.keys[key] = name;
        }
    }
    return result;
}

std::vector<std::string> KeyTable::bindingsOn(Key key, const Layer& layer) const {
    // A binding of the table stays on its key unless the layer moves it away.
    const auto staysOn = [&](const std::string& name) {
        // Only the key listed in rebindable_ is left by a move. If Space and J both trigger jump
        // and jump moves from Space to K, it still stays on J.
        const auto moved = layer.find(name);
        return moved == layer.end() || rebindable_.at(name) != key;
    };
    std::vector<std::string> names;
    if (const auto found = tableKeys_.find(key);
        found != tableKeys_.end() && staysOn(found->second)) {
        names.push_back(found->second);
    }
    if (const auto found = tableWalk_.find(key); found != tableWalk_.end()) {
        const std::string direction(nameOfDirection(found->second));
        if (staysOn(direction)) {
            names.push_back(direction);
        }
    }
    for (const auto& [name, to] : layer) {
        if (to == key) {
            names.push_back(name);
        }
    }
    return names;
}

// Looks only at moved bindings; two bindings that the table itself puts on one key are not
// reported.
std::vector<std::string> KeyTable::clashes(const Layer& layer) const {
    std::vector<std::string> clashing;
    for (const auto& [name, key] : layer) {
        std::vector<std::string> on = bindingsOn(key, layer);
        // Erases every copy of the name. When jump moves onto J, a second key it has in the table,
        // bindingsOn lists it twice, and a copy left over would make it clash with itself.
        std::erase(on, name);
        if (!on.empty() || isFullscreenKey(key) || isPadButton(key)) {
            clashing.push_back(name);
        }
    }
    return clashing;
}

KeyTable::Rebinding KeyTable::rebind(std::string_view action, Key key) {
    using Outcome = Rebinding::Outcome;
    if (!isRebindable(action)) {
        return {Outcome::NotRebindable, {}};
    }
    if (isFullscreenKey(key) || isPadButton(key)) {
        return {Outcome::Fixed, {}};
    }
    // keyFor has a value here because isRebindable has just found the action.
    const Key current = *keyFor(action);
    if (key == current) {
        return {Outcome::Unchanged, {}};
    }
    std::vector<std::string> on = bindingsOn(key, layer_);
    std::erase(on, std::string(action));
    Layer next = layer_;
    next[std::string(action)] = key;
    Rebinding done{Outcome::Bound, {}};
    // A swap needs a sole other binding that can move and whose movable key is this one. If the
    // key is just an extra table key of that binding, moving it would not free the key.
    if (on.size() == 1 && isRebindable(on.front()) && keyFor(on.front()) == key) {
        next[on.front()] = current;
        done = {Outcome::Swapped, on.front()};
    } else if (!on.empty()) {
        // Names a binding that cannot give up the key if there is one, else the first. With use
        // and Left both movable on E, the answer is Taken with "use".
        const auto fixed = std::find_if(on.begin(), on.end(), [&](const std::string& name) {
            return !isRebindable(name) || keyFor(name) != key;
        });
        return {Outcome::Taken, fixed != on.end() ? *fixed : on.front()};
    }
    // Keeps in the layer only what differs from the table, so swapping two bindings and then
    // swapping them back leaves it empty.
    std::erase_if(next,
                  [&](const auto& entry) { return entry.second == rebindable_.at(entry.first); });
    // This also refuses a swap that would put the other binding on a gamepad button: with jump on
    // PadA and use on E, moving jump to E would send use to PadA.
    if (!clashes(next).empty()) {
        // A swap whose old key holds something else as well.
        return {Outcome::Taken, done.other};
    }
    // Reached only once all checks have passed, so a refused rebinding changes neither the keys
    // nor the store.
    layer_ = std::move(next);
    apply();
    store();
    return done;
}

void KeyTable::resetToTable() {
    layer_.clear();
    apply();
    std::map<std::string, std::optional<std::string>> texts;
    // Goes by the names in the store, not by rebindable_, so entries for bindings the table no
    // longer lets the player move are included.
    for (const std::string& stored : Settings::keysStartingWith(kStoredPrefix)) {
        texts[stored] = std::nullopt;
    }
    Settings::setStrings(texts);
}

// Reads the store without writing to it, so an entry that is left out here is not removed from it.
void KeyTable::loadPlayerLayer() {
    layer_.clear();
    const auto fault = [](const std::string& field, const std::string& why) {
        Log::error("Settings file " + Settings::filePath() + ": field \"" + field + "\" " + why +
                   "; the key table's binding stays");
    };
    for (const std::string& stored : Settings::keysStartingWith(kStoredPrefix)) {
        const std::string name = stored.substr(kStoredPrefix.size());
        const std::string keyName = Settings::getString(stored);
        const std::optional<Key> key = keyNamed(keyName);
        if (!isRebindable(name)) {
            std::string known;
            for (const auto& [action, unused] : rebindable_) {
                known += (known.empty() ? "" : ", ") + action;
            }
            fault(stored, "names no binding that can be moved (" + known + ")");
        } else if (!key) {
            fault(stored,
                  "holds \"" + keyName + "\", which is not a key (" + bindableKeyNames() + ")");
        } else if (*key != rebindable_.at(name)) {
            // A stored key equal to the table's is skipped without a message, as it moves nothing.
            layer_[name] = *key;
        }
    }
    // Bindings that clash are left out one at a time, as leaving one out gives its key back to
    // the table's binding, which may clash with another.
    for (std::vector<std::string> clashing = clashes(layer_); !clashing.empty();
         clashing = clashes(layer_)) {
        // Takes the last by name, and each round drops one entry, so the loop ends. Say the table
        // has jump on Space, use on E and map on M, and the store has jump on E, map on K and use
        // on K. First use is dropped and returns to E; then jump clashes with it and is dropped;
        // map stays on K.
        const std::string& name = clashing.back();
        fault(
            std::string(kStoredPrefix) + name,
            "puts it on " + std::string(nameOf(layer_.at(name))) + ", which another binding holds");
        layer_.erase(name);
    }
    apply();
}

// Must follow every change to the table's maps or layer_, because actionFor and walkFor read only
// the maps built here.
void KeyTable::apply() {
    Effective now = effective(layer_);
    keys_ = std::move(now.keys);
    walk_ = std::move(now.walk);
}

void KeyTable::store() const {
    // One write for the whole layer, so a swap is never stored half.
    std::map<std::string, std::optional<std::string>> texts;
    // Covers each rebindable binding, not just the moved ones: one back on its table key is passed
    // with no value, so its earlier choice is not left standing.
    for (const auto& [name, key] : rebindable_) {
        const auto moved = layer_.find(name);
        texts[std::string(kStoredPrefix) + name] =
            moved == layer_.end() ? std::nullopt
                                  : std::optional<std::string>(nameOf(moved->second));
    }
    Settings::setStrings(texts);
}

std::optional<Key> KeyTable::keyNamed(std::string_view name) {
    for (const auto& [known, key] : kKeyNames) {
        if (known == name) {
            return key;
        }
    }
    return std::nullopt;
}

// Includes the full-screen keys, which bindableKeyNames leaves out.
std::string KeyTable::knownKeyNames() {
    std::string names;
    for (const auto& [known, key] : kKeyNames) {
        names += (names.empty() ? "" : ", ") + std::string(known);
    }
    return names;
}

}  // namespace engine
