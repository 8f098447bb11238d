#include "game/core/MultiLanguage.h"

#include "engine/localization/LocalizationService.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/core/Constants.h"
#include "game/core/SaveSystem.h"

namespace game {

void MultiLanguage::describe(engine::TypeBuilder<MultiLanguage>&) {}

void MultiLanguage::awake() {
    const LoadResult save = SaveSystem::LoadGame();
    engine::LocalizationService& service = engine::LocalizationService::instance();
    service.readTables(kTablesFolder);
    // Without a readable save (the main menu guarantees one) the language stays as it was.
    if (!save.hasRecord() || !save.record().language) {
        return;
    }
    // A code outside the five leaves the current language as it was.
    if (const Language* language = Constants::languageWithCode(*save.record().language)) {
        service.setCurrentLanguage(std::string(language->displayName));
    }
}

}  // namespace game
