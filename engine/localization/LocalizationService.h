#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/LocalizationTable.h"

namespace engine {

class LocalizedText;
class LocalizedDropdown;

// The game's localised texts and its current language, for the whole run (it survives scene
// loads). Tables are read from a resource folder of the content, "<content>/FOLDER/TABLE.json".
// Labels bound to a key (LocalizedText, LocalizedDropdown) are filled when they first become
// active, when tables are read and whenever the language changes; inactive ones too, so a window
// opened later already shows the current language.
class LocalizationService {
public:
    static constexpr std::string_view kStartLanguage = "English";

    static LocalizationService& instance();

    // Reads every table of the folder, replacing those read before. A table file with a fault is
    // logged (naming the file, key and language) and left out; the others are still read.
    // Returns false if any file could not be used or the folder is missing.
    bool readTables(std::string_view resourceFolder);
    bool hasTables() const { return tablesRead_; }
    const std::vector<LocalizationTable>& tables() const { return tables_; }
    const LocalizationTable* table(std::string_view name) const;

    // The language by display name ("English", "Japanese").
    const std::string& currentLanguage() const { return currentLanguage_; }
    void setCurrentLanguage(std::string displayName);

    // The key's text in the current language. A missing table, key or text logs a line naming
    // them and gives null.
    const std::string* lookup(std::string_view table, std::string_view key) const;

    // Fills one bound label from the tables; one whose key is missing stays as it was. Does
    // nothing before any tables were read (reading them fills every bound label).
    void localize(LocalizedText& text) const;
    void localize(LocalizedDropdown& dropdown) const;
    // Fills every bound label of the loaded scenes, inactive ones included.
    void localizeAll() const;

    // Back to the state at launch: no tables, the start language (for tests).
    void reset();

private:
    LocalizationService() = default;

    std::vector<LocalizationTable> tables_;
    bool tablesRead_ = false;
    std::string currentLanguage_{kStartLanguage};
};

}  // namespace engine
