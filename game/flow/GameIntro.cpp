/*
 * Opens the intro panel when the loaded record still has its first-time flag, fills in the text
 * and saves the record with the flag cleared. The whole record is written back, so data has to be
 * the one just loaded, not the default it starts with.
 */
#include "game/flow/GameIntro.h"

#include "engine/localization/LocalizationService.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/core/Constants.h"
#include "game/core/SaveSystem.h"

namespace game {

void GameIntro::describe(engine::TypeBuilder<GameIntro>& t) {
    ENGINE_FIELD(t, canvasIntroGame);
    ENGINE_FIELD(t, introText);
    ENGINE_METHOD(t, writeIntro);
}

void GameIntro::start() {
    LoadResult loaded = SaveSystem::LoadGame();
    // Without a readable save (a chapter started on its own) there is no flag to clear, and no
    // file is written from here.
    if (!loaded.hasRecord()) {
        return;
    }
    data = loaded.takeRecord();
    if (!data.firstTimeInGame) {
        return;
    }
    if (canvasIntroGame) {
        canvasIntroGame->setActive(true);
    }
    writeIntro();
    // Cleared and saved as the panel opens, not when it closes, so quitting while reading does not
    // bring the intro back.
    data.firstTimeInGame = false;
    SaveSystem::SaveGame(data);
}

void GameIntro::writeIntro() {
    if (!introText) {
        return;
    }
    const std::string& language = engine::LocalizationService::instance().currentLanguage();
    // English is the starting value, so a language matching none of the branches keeps it.
    std::string_view text = Constants::ENGLISH_INTRO;
    if (language == Constants::PORTUGUESE) {
        text = Constants::PORTUGUESE_INTRO;
    } else if (language == Constants::SPANISH) {
        text = Constants::SPANISH_INTRO;
    } else if (language == Constants::CHINESE) {
        text = Constants::CHINESE_INTRO;
    } else if (language == Constants::JAPANESE) {
        text = Constants::JAPANESE_INTRO;
    }
    introText->setText(std::string(text));
}

}  // namespace game
