/*
 * Keeps text and integer settings in memory and saves them as one JSON object in the persistent
 * data folder. Lookups and changes go through loaded(), which reads the file on first use or when
 * its path has changed; a change then updates the map and rewrites the whole file. A file that
 * does not hold an object is moved aside if possible, so that the next write does not replace it.
 * The store is one static shared by all calls and has no lock, so threads must not use it at the
 * same time.
 */
#include "engine/platform/Settings.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

// A value the store holds: a text, a 32-bit integer, or anything else the file held (a number
// out of range, a fraction, a list, ...), kept as it was so the next write does not lose it.
using Value = std::variant<std::string, int, nlohmann::json>;

// std::less<> lets lookups take a string_view without building a string.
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
    // Set before anything can fail, so a missing or broken file counts as loaded: it is not read
    // again on each access, and writeFile has its path.
    s.loadedFrom = path;
    const std::optional<std::string> text = FileSystem::readAll(path);
    if (!text) {
        return;
    }
    std::string why;
    std::optional<nlohmann::json> doc = JsonText::parse(*text, why);
    if (!doc || !doc->is_object()) {
        std::string whyNot;
        const auto kept = FileSystem::keepAside(path, "unreadable", whyNot);
        Log::error(
            "Settings file " + path + " is unreadable (" + (doc ? "not a JSON object" : why) +
            "); starting with empty settings" +
            (kept ? " (kept as " + kept->path + ")" : " (could not keep it: " + whyNot + ")"));
        for (const std::string& removed : kept ? kept->removed : std::vector<std::string>{}) {
            Log::info("Removed the kept settings file " + removed + " (the oldest and the newest " +
                      std::to_string(FileSystem::kKeptCopies - 1) + " are kept)");
        }
        return;
    }
    for (auto& [key, value] : doc->items()) {
        if (value.is_string()) {
            s.values[key] = value.get<std::string>();
        } else if (value.is_number_integer() &&
                   (value.is_number_unsigned() ? std::in_range<int>(value.get<std::uint64_t>())
                                               : std::in_range<int>(value.get<std::int64_t>()))) {
            // The parser stores whole numbers without a minus sign as unsigned, so the range is
            // tested in the type that holds the value: 2147483647 gets here, 2147483648 is kept as
            // json below.
            s.values[key] = value.get<int>();
        } else {
            Log::error("Settings file " + path + ": key \"" + key + "\" holds " + value.dump() +
                       ", which is neither text nor a 32-bit whole number; kept as it is and read "
                       "as absent");
            s.values[key] = std::move(value);
        }
    }
}

// An empty loadedFrom differs from any path, which is how first use and reload() force a read.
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
    // Texts that are not UTF-8 are written with replacement characters rather than refused.
    const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    // Needs a store that came from loaded(), or loadedFrom would be empty. After a failure the
    // change stays in memory, and the next successful write saves it too, since the whole map is
    // written.
    if (auto failure = FileSystem::writeAtomically(*s.loadedFrom, text + "\n")) {
        Log::error("Settings not saved: " + *failure);
    }
}

}  // namespace

std::string Settings::filePath() {
    return Platform::persistentDataPath() + "/" + std::string(kFileName);
}

std::string Settings::getString(std::string_view key) {
    const Store& s = loaded();
    const auto it = s.values.find(key);
    if (it == s.values.end()) {
        return {};
    }
    // An integer or a value kept as json gives null here and reads as empty text, like a missing
    // key.
    const std::string* text = std::get_if<std::string>(&it->second);
    return text != nullptr ? *text : std::string{};
}

int Settings::getInt(std::string_view key, int fallback) {
    const Store& s = loaded();
    const auto it = s.values.find(key);
    if (it == s.values.end()) {
        return fallback;
    }
    // Texts are not converted: a stored "5" gives the fallback.
    const int* number = std::get_if<int>(&it->second);
    return number != nullptr ? *number : fallback;
}

bool Settings::hasKey(std::string_view key) {
    return loaded().values.contains(key);
}

std::vector<std::string> Settings::keysStartingWith(std::string_view prefix) {
    std::vector<std::string> keys;
    // The map is sorted, so the keys come out in ascending order; an empty prefix matches all of
    // them.
    for (const auto& [key, value] : loaded().values) {
        if (key.starts_with(prefix)) {
            keys.push_back(key);
        }
    }
    return keys;
}

void Settings::setString(std::string_view key, std::string value) {
    // Loading must come before the change, or the write would replace the file with this key
    // alone.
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
    // A key that is not there causes no write.
    if (const auto it = s.values.find(key); it != s.values.end()) {
        s.values.erase(it);
        writeFile(s);
    }
}

// Applies the whole batch with a single write, so the file never holds only part of it. Nullopt
// deletes its key, while an empty text is stored as a value.
void Settings::setStrings(const std::map<std::string, std::optional<std::string>>& texts) {
    Store& s = loaded();
    for (const auto& [key, text] : texts) {
        if (text) {
            s.values[key] = *text;
        } else if (const auto it = s.values.find(key); it != s.values.end()) {
            s.values.erase(it);
        }
    }
    writeFile(s);
}

void Settings::deleteAll() {
    Store& s = loaded();
    s.values.clear();
    writeFile(s);
}

void Settings::reload() {
    // The old values stay in the map until the next access reads the file again; changes that
    // could not be saved are lost then.
    store().loadedFrom.reset();
}

}  // namespace engine
