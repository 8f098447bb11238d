#include "engine/ui/KeyTable.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/platform/JsonText.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, Key>, 15> kKeyNames{{
    {"Enter", Key::Enter},
    {"Alt+Enter", Key::AltEnter},
    {"Escape", Key::Escape},
    {"Tab", Key::Tab},
    {"Q", Key::Q},
    {"Space", Key::Space},
    {"F11", Key::F11},
    {"D", Key::D},
    {"F", Key::F},
    {"J", Key::J},
    {"K", Key::K},
    {"PadA", Key::PadA},
    {"PadB", Key::PadB},
    {"PadX", Key::PadX},
    {"PadY", Key::PadY},
}};

}  // namespace

std::string_view KeyTable::nameOf(Key key) {
    for (const auto& [name, known] : kKeyNames) {
        if (known == key) {
            return name;
        }
    }
    return {};
}

namespace {

bool isFullscreenKey(Key key) {
    return key == Key::F11 || key == Key::AltEnter;
}

std::string bindableKeyNames() {
    std::string names;
    for (const auto& [known, key] : kKeyNames) {
        if (!isFullscreenKey(key)) {
            names += (names.empty() ? "" : ", ") + std::string(known);
        }
    }
    return names;
}

}  // namespace

KeyTable::KeyTable() : KeyTable(Platform::contentPath() + "/" + kFile) {}

KeyTable::KeyTable(const std::string& path) {
    tableError_ = read(path);
    if (tableError_) {
        actions_.clear();
        keys_.clear();
    }
}

std::optional<LoadError> KeyTable::read(const std::string& path) {
    LoadError unread;
    const std::optional<nlohmann::json> doc = JsonText::readFile(path, unread);
    if (!doc) {
        return unread;
    }
    if (!doc->is_object()) {
        return LoadError{path, "", "", R"(expects {"actions": {...}, "keys": {...}})"};
    }
    for (const auto& [name, value] : doc->items()) {
        if (name != "actions" && name != "keys") {
            return LoadError{path, "", name, R"(is not part of a key table ("actions", "keys"))"};
        }
    }
    const auto actions = doc->find("actions");
    if (actions == doc->end() || !actions->is_object()) {
        return LoadError{path, "", "actions", R"(expects {"ACTION": ["method", ...], ...})"};
    }
    for (const auto& [action, methods] : actions->items()) {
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
    for (const auto& [name, action] : keys->items()) {
        const std::optional<Key> key = keyNamed(name);
        if (!key) {
            return LoadError{path, "", "keys." + name, "is not a key (" + bindableKeyNames() + ")"};
        }
        if (isFullscreenKey(*key)) {
            return LoadError{path, "", "keys." + name, "always asks for full screen"};
        }
        if (!action.is_string() || !actions_.contains(action.get_ref<const std::string&>())) {
            return LoadError{path, "", "keys." + name, "expects the name of one of the actions"};
        }
        keys_[*key] = action.get<std::string>();
    }
    return std::nullopt;
}

const std::string* KeyTable::actionFor(Key key) const {
    const auto found = keys_.find(key);
    return found == keys_.end() ? nullptr : &found->second;
}

const std::vector<std::string>& KeyTable::methodsFor(std::string_view action) const {
    static const std::vector<std::string> none;
    const auto found = actions_.find(action);
    return found == actions_.end() ? none : found->second;
}

std::optional<Key> KeyTable::keyNamed(std::string_view name) {
    for (const auto& [known, key] : kKeyNames) {
        if (known == name) {
            return key;
        }
    }
    return std::nullopt;
}

std::string KeyTable::knownKeyNames() {
    std::string names;
    for (const auto& [known, key] : kKeyNames) {
        names += (names.empty() ? "" : ", ") + std::string(known);
    }
    return names;
}

}  // namespace engine
