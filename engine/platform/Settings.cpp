#include "engine/platform/Settings.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

using Value = std::variant<std::string, int>;

struct Store {
    std::optional<std::string> loadedFrom;  // the file the values came from
    std::map<std::string, Value, std::less<>> values;
};

Store& store() {
    static Store instance;
    return instance;
}

void readFile(Store& s, const std::string& path) {
    s.values.clear();
    s.loadedFrom = path;
    const std::optional<std::string> text = FileSystem::readAll(path);
    if (!text) {
        return;
    }
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        const auto kept = FileSystem::keepAside(path, "unreadable");
        Log::error("Settings file " + path + " is unreadable; starting with empty settings" +
                   (kept ? " (kept as " + *kept + ")" : ""));
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            s.values[key] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            s.values[key] = value.get<int>();
        } else {
            Log::error("Settings file " + path + ": key \"" + key + "\" is neither text nor a whole number; ignored");
        }
    }
}

Store& loaded() {
    Store& s = store();
    const std::string path = Settings::filePath();
    if (s.loadedFrom != path) {
        readFile(s, path);
    }
    return s;
}

void writeFile(const Store& s) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : s.values) {
        std::visit([&, k = key](const auto& v) { doc[k] = v; }, value);
    }
    if (auto failure = FileSystem::writeAtomically(*s.loadedFrom, doc.dump(2) + "\n")) {
        Log::error("Settings not saved: " + *failure);
    }
}

}  // namespace

std::string Settings::filePath() { return Platform::persistentDataPath() + "/" + std::string(kFileName); }

std::string Settings::getString(std::string_view key) {
    const Store& s = loaded();
    const auto it = s.values.find(key);
    if (it == s.values.end()) {
        return {};
    }
    const std::string* text = std::get_if<std::string>(&it->second);
    return text != nullptr ? *text : std::string{};
}

int Settings::getInt(std::string_view key, int fallback) {
    const Store& s = loaded();
    const auto it = s.values.find(key);
    if (it == s.values.end()) {
        return fallback;
    }
    const int* number = std::get_if<int>(&it->second);
    return number != nullptr ? *number : fallback;
}

bool Settings::hasKey(std::string_view key) { return loaded().values.contains(key); }

void Settings::setString(std::string_view key, std::string value) {
    Store& s = loaded();
    s.values[std::string(key)] = std::move(value);
    writeFile(s);
}

void Settings::setInt(std::string_view key, int value) {
    Store& s = loaded();
    s.values[std::string(key)] = value;
    writeFile(s);
}

void Settings::deleteKey(std::string_view key) {
    Store& s = loaded();
    if (const auto it = s.values.find(key); it != s.values.end()) {
        s.values.erase(it);
        writeFile(s);
    }
}

void Settings::deleteAll() {
    Store& s = loaded();
    s.values.clear();
    writeFile(s);
}

void Settings::reload() { store().loadedFrom.reset(); }

}  // namespace engine
