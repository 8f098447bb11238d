/*
 * Turns the text of a localisation file into a table of texts by key and language, or into one
 * error message. parse runs its checks in a fixed order: encoding, JSON syntax, language list,
 * then entries, because each entry is checked against the languages already read. The two helpers
 * return an empty string on success and a reason otherwise; parse puts the file name in front of
 * that reason and drops the half-built table. A table that is returned therefore holds a text for
 * every listed language under every key.
 */
#include "engine/localization/LocalizationTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/platform/JsonText.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

using Json = nlohmann::json;

std::string readLanguages(const Json& document, std::vector<std::string>& languages) {
    // The document is const, and operator[] on a const Json needs a key that exists, so contains
    // has to be tested first.
    if (!document.contains("languages") || !document["languages"].is_array() ||
        document["languages"].empty()) {
        return "expects \"languages\": a list of language names";
    }
    for (const Json& language : document["languages"]) {
        if (!language.is_string() || language.get<std::string>().empty()) {
            return "\"languages\" holds an entry that is not a language name";
        }
        // The languages kept so far double as the duplicate check, so the list keeps the file's
        // order and holds each name once.
        if (std::find(languages.begin(), languages.end(), language.get<std::string>()) !=
            languages.end()) {
            return "\"languages\" names " + language.get<std::string>() + " twice";
        }
        languages.push_back(language.get<std::string>());
    }
    return {};
}

// Fills out with one key's texts and requires their languages to match the list exactly. The first
// loop turns away unlisted languages, the second finds missing ones. With English and Portuguese
// listed, {"English": "Play"} passes the first loop and fails the second with "has no Portuguese
// text". An empty text still counts as present.
std::string readEntry(const std::string& key, const Json& texts,
                      const std::vector<std::string>& languages,
                      std::map<std::string, std::string>& out) {
    if (!texts.is_object()) {
        return "key \"" + key + "\" expects an object of texts by language";
    }
    for (const auto& [language, text] : texts.items()) {
        if (std::find(languages.begin(), languages.end(), language) == languages.end()) {
            return "key \"" + key + "\" has a text for " + language +
                   ", which \"languages\" does not list";
        }
        if (!text.is_string()) {
            return "key \"" + key + "\", language " + language + ": expects a text";
        }
        out[language] = text.get<std::string>();
    }
    for (const std::string& language : languages) {
        if (out.find(language) == out.end()) {
            return "key \"" + key + "\" has no " + language + " text";
        }
    }
    return {};
}

}  // namespace

std::optional<LocalizationTable> LocalizationTable::parse(const std::string& name,
                                                          std::string_view text,
                                                          const std::string& file,
                                                          std::string& error) {
    // The JSON reader accepts any bytes inside strings; labels need well-formed UTF-8.
    if (std::size_t bad = 0; !Utf8::decode(text, &bad)) {
        error = file + ": the text is not UTF-8 (byte " + std::to_string(bad) + ")";
        return std::nullopt;
    }
    std::string syntax;
    const std::optional<Json> read = JsonText::parse(text, syntax);
    if (!read || !read->is_object()) {
        // The syntax message is used when there was no parse result; a valid document of another
        // kind, such as an array, gets the first message.
        error = file + (read ? ": is not a JSON object" : ": is not valid JSON (" + syntax + ")");
        return std::nullopt;
    }
    const Json& document = *read;
    LocalizationTable table;
    table.name_ = name;
    if (std::string why = readLanguages(document, table.languages_); !why.empty()) {
        error = file + ": " + why;
        return std::nullopt;
    }
    if (!document.contains("entries") || !document["entries"].is_object()) {
        error = file + ": expects \"entries\": an object of keys";
        return std::nullopt;
    }
    for (const auto& [key, texts] : document["entries"].items()) {
        std::map<std::string, std::string> byLanguage;
        if (std::string why = readEntry(key, texts, table.languages_, byLanguage); !why.empty()) {
            error = file + ": " + why;
            return std::nullopt;
        }
        table.entries_.emplace(key, std::move(byLanguage));
    }
    return table;
}

// The pointer refers to a string inside the table, so it must not be used after the table is
// destroyed.
const std::string* LocalizationTable::text(std::string_view key, std::string_view language) const {
    const auto entry = entries_.find(key);
    if (entry == entries_.end()) {
        return nullptr;
    }
    // The outer map compares with std::less<> and can search by string_view; the inner map uses
    // the default comparison and needs a real std::string.
    const auto found = entry->second.find(std::string(language));
    return found == entry->second.end() ? nullptr : &found->second;
}

}  // namespace engine
