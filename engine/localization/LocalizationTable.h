#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One table of localised texts: for each key, one text per language display name. The file
// (one per table, named after it) lists its languages once, and every entry must give all of
// them, so a forgotten translation is a load error rather than a blank label:
//
//   {"languages": ["English", "Portuguese"],
//    "entries": {"menu.start": {"English": "Play", "Portuguese": "Jogar"}}}
class LocalizationTable {
public:
    // Reads a table from file text; on a fault returns nothing and an error naming the file, and
    // the key and language where the fault lies.
    static std::optional<LocalizationTable> parse(const std::string& name, std::string_view text,
                                                  const std::string& file, std::string& error);

    const std::string& name() const { return name_; }
    const std::vector<std::string>& languages() const { return languages_; }
    bool hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }
    // The key's text in this language; null when the key or the language is missing.
    const std::string* text(std::string_view key, std::string_view language) const;
    // Every key with its texts by language, keys in order.
    const std::map<std::string, std::map<std::string, std::string>, std::less<>>& entries() const {
        return entries_;
    }

private:
    std::string name_;
    std::vector<std::string> languages_;
    std::map<std::string, std::map<std::string, std::string>, std::less<>> entries_;
};

}  // namespace engine
