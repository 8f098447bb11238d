/*
 * Loads text tables from JSON files, finds keys in the current language and puts the texts into
 * labels and dropdowns. Reading tables and changing the language both end in localizeAll(), which
 * passes each bound component in the current world to its localize() overload; those get their
 * texts from lookup(), which logs every miss. Until a first read has been attempted, tablesRead_
 * holds the filling back, so early bindings stay untouched and log nothing.
 */
#include "engine/localization/LocalizationService.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/localization/LocalizedDropdown.h"
#include "engine/localization/LocalizedText.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Dropdown.h"

namespace engine {

namespace {

// The table files of a folder, in name order so tables read the same way on every machine.
std::vector<std::filesystem::path> tableFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error_code overloads keep a missing or unreadable folder from throwing; the files found
    // so far are returned. Subfolders are not entered.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // Has its own error code, so an entry that cannot be examined is skipped without ending
        // the whole listing.
        std::error_code notAFile;
        if (it->is_regular_file(notAFile) && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<LocalizationTable> readTable(const std::filesystem::path& file) {
    const std::optional<std::string> text = FileSystem::readAll(file.string());
    std::string error;
    if (!text) {
        error = file.string() + ": cannot be read";
    } else if (auto table =
                   LocalizationTable::parse(file.stem().string(), *text, file.string(), error)) {
        return table;
    }
    // Both failures arrive here: an unreadable file with the message set above, a faulty one with
    // the message from parse().
    Log::error("Localization: " + error);
    return std::nullopt;
}

}  // namespace

LocalizationService& LocalizationService::instance() {
    static LocalizationService service;
    return service;
}

bool LocalizationService::readTables(std::string_view resourceFolder) {
    const std::filesystem::path folder =
        std::filesystem::path(Platform::contentPath()) / resourceFolder;
    // Pointers obtained earlier from table() are invalid from here on.
    tables_.clear();
    // Set even if the folder is missing or files fail, so that later lookups report their misses
    // instead of being skipped silently.
    tablesRead_ = true;
    bool allRead = true;
    if (std::error_code error; !std::filesystem::is_directory(folder, error)) {
        Log::error("Localization: no table folder " + folder.string());
        allRead = false;
    }
    for (const std::filesystem::path& file : tableFiles(folder)) {
        if (std::optional<LocalizationTable> table = readTable(file)) {
            tables_.push_back(std::move(*table));
        } else {
            allRead = false;
        }
    }
    localizeAll();
    return allRead;
}

const LocalizationTable* LocalizationService::table(std::string_view name) const {
    for (const LocalizationTable& table : tables_) {
        if (table.name() == name) {
            return &table;
        }
    }
    return nullptr;
}

void LocalizationService::setCurrentLanguage(std::string displayName) {
    // The name is not checked against the tables. For a language without texts, each lookup logs a
    // miss and the labels keep what they showed before.
    currentLanguage_ = std::move(displayName);
    localizeAll();
}

const std::string* LocalizationService::lookup(std::string_view tableName,
                                               std::string_view key) const {
    const LocalizationTable* found = table(tableName);
    if (found == nullptr) {
        Log::error("Localization: no table \"" + std::string(tableName) + "\" (looking up key \"" +
                   std::string(key) + "\")");
        return nullptr;
    }
    if (!found->hasKey(key)) {
        Log::error("Localization: no key \"" + std::string(key) + "\" in table \"" +
                   std::string(tableName) + "\"");
        return nullptr;
    }
    // Reached only when table and key both exist, so a null here means that just this language's
    // text is missing, and the log can say so.
    const std::string* text = found->text(key, currentLanguage_);
    if (text == nullptr) {
        Log::error("Localization: key \"" + std::string(key) + "\" of table \"" +
                   std::string(tableName) + "\" has no text in " + currentLanguage_);
    }
    return text;
}

void LocalizationService::localize(LocalizedText& bound) const {
    // A binding added in code has no key until it is bound.
    if (!tablesRead_ || bound.key_.empty()) {
        return;
    }
    // Marks that filling was attempted, not that it worked: it is set before the label and the key
    // are checked.
    bound.filled_ = true;
    Label* label = bound.getComponent<Label>();
    if (label == nullptr) {
        Log::error("Localization: object \"" + bound.name() + "\" binds key \"" + bound.key_ +
                   "\" but has no text label");
        return;
    }
    if (const std::string* text = lookup(bound.table_, bound.key_)) {
        std::string shown = *text;
        // Works on a copy, so the table keeps its placeholder for the next fill. Only the first
        // {0} is replaced: "Level {0}" with argument_ "3" shows "Level 3".
        if (const std::size_t at = shown.find("{0}"); at != std::string::npos) {
            shown.replace(at, 3, bound.argument_);
        }
        label->setText(std::move(shown));
    }
}

void LocalizationService::localize(LocalizedDropdown& bound) const {
    if (!tablesRead_) {
        return;
    }
    bound.filled_ = true;
    Dropdown* dropdown = bound.getComponent<Dropdown>();
    if (dropdown == nullptr) {
        Log::error("Localization: object \"" + bound.name() +
                   "\" binds dropdown options but has no dropdown");
        return;
    }
    std::vector<std::string> options;
    for (const std::string& key : bound.keys_) {
        const std::string* text = lookup(bound.table_, key);
        if (text == nullptr) {
            // All or nothing: one missing text leaves the dropdown's present options alone,
            // because a shortened list would shift the later options away from their positions in
            // keys_.
            return;
        }
        options.push_back(*text);
    }
    dropdown->setOptions(std::move(options));
}

void LocalizationService::localizeAll() const {
    // Tables and language can be set before a world exists; they are stored and there is simply
    // nothing to fill yet.
    if (!World::exists()) {
        return;
    }
    for (LocalizedText* text : World::current().findAllComponents<LocalizedText>()) {
        localize(*text);
    }
    for (LocalizedDropdown* dropdown : World::current().findAllComponents<LocalizedDropdown>()) {
        localize(*dropdown);
    }
}

// Labels already filled keep their text, as nothing is localised again here.
void LocalizationService::reset() {
    tables_.clear();
    tablesRead_ = false;
    currentLanguage_ = std::string(kStartLanguage);
}

}  // namespace engine
