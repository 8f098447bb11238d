#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The key-value settings store: strings and integers by key, kept in "settings.json" in the
// persistent data folder. Every change is written at once, crash-safely.
class Settings {
public:
    static constexpr std::string_view kFileName = "settings.json";

    // An absent string reads as empty, an absent integer as fallback (0 by default). A value of
    // another kind in the file (a fraction, a number beyond 32 bits, a list) is logged, reads as
    // absent and is written back as it was.
    static std::string getString(std::string_view key);
    static int getInt(std::string_view key, int fallback = 0);
    static bool hasKey(std::string_view key);
    // The keys the store holds that start with the prefix, in order.
    static std::vector<std::string> keysStartingWith(std::string_view prefix);
    static void setString(std::string_view key, std::string value);
    static void setInt(std::string_view key, int value);
    static void deleteKey(std::string_view key);
    // Sets each key's text, or deletes the key for nothing, and writes the file once, so that
    // values that belong together are never stored half.
    static void setStrings(const std::map<std::string, std::optional<std::string>>& texts);
    static void deleteAll();

    // Forgets what was read, so the next access reads the file of the current data folder.
    static void reload();
    static std::string filePath();
};

}  // namespace engine
