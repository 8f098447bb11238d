// Feeds arbitrary text to the localisation table reader as a table file. Besides the sanitizers'
// own checks: a fault names the file, and a table that reads names only languages it lists.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/localization/LocalizationTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<engine::LocalizationTable> table =
        engine::LocalizationTable::parse("Fuzz", text, "fuzz.json", error);
    if (!table) {
        if (error.rfind("fuzz.json", 0) != 0) {
            std::abort();
        }
        return 0;
    }
    for (const auto& [key, texts] : table->entries()) {
        for (const auto& [language, value] : texts) {
            const auto& languages = table->languages();
            if (std::find(languages.begin(), languages.end(), language) == languages.end() ||
                table->text(key, language) == nullptr) {
                std::abort();
            }
        }
    }
    return 0;
}
