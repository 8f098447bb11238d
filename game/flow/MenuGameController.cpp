#include "game/flow/MenuGameController.h"

#include "engine/assets/SceneManager.h"
#include "engine/localization/LocalizationService.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

#include "game/core/Constants.h"
#include "game/core/ManageFonts.h"
#include "game/core/SaveSystem.h"
#include "game/flow/LoadScreen.h"

namespace {

void save(const GameData& record) {
    SaveSystem::SaveGame(record.chapters, record.coins, record.companionSkin, record.skinsEnabled,
                         record.firstTimeInGame, record.language);
}

// Moves an unreadable save out of the way instead of losing it under the default record.
void keepUnreadableSave(const LoadResult& failure) {
    const std::string path = SaveSystem::savePath();
    if (const std::optional<std::string> kept = engine::FileSystem::keepAside(path, "unreadable")) {
        engine::Log::warning("Kept the unreadable save file as " + *kept + " (" +
                             failure.errorText() + ")");
    } else {
        engine::Log::error("Could not keep the unreadable save file " + path + " aside (" +
                           failure.errorText() + "); it is replaced");
    }
}

// The saved record, or the default one when none can be loaded. An unreadable file is logged
// and kept beside, since the caller is about to write over it.
GameData loadOrRecover() {
    LoadResult loaded = SaveSystem::LoadGame();
    if (loaded.status() == LoadResult::Status::ReadError) {
        engine::Log::error("Falha ao carregar arquivo");
        keepUnreadableSave(loaded);
    }
    return loaded.hasRecord() ? loaded.takeRecord() : GameData::defaultRecord();
}

}  // namespace

void MenuGameController::describe(engine::TypeBuilder<MenuGameController>& t) {
    t.field("_stageNameScene", &MenuGameController::_stageNameScene)
        .field("_shopNameScene", &MenuGameController::_shopNameScene)
        .field("menuConfig", &MenuGameController::menuConfig)
        .field("languageDropDown", &MenuGameController::languageDropDown)
        .field("creditsWindow", &MenuGameController::creditsWindow)
        .field("loadScreenCanvas", &MenuGameController::loadScreenCanvas)
        .field("slider", &MenuGameController::slider)
        .method("onClickStartGame", &MenuGameController::onClickStartGame)
        .method("onClickShop", &MenuGameController::onClickShop)
        .method("onClickConfigs", &MenuGameController::onClickConfigs)
        .method("closeMenuConfig", &MenuGameController::closeMenuConfig)
        .method("saveConfigs", &MenuGameController::saveConfigs)
        .method("openCreditWindow", &MenuGameController::openCreditWindow)
        .method("closeCreditWindow", &MenuGameController::closeCreditWindow)
        .method("onClickRank", &MenuGameController::onClickRank);
}

void MenuGameController::awake() {
    ensureSaveFile();
}

GameData MenuGameController::ensureSaveFile() {
    GameData record = loadOrRecover();
    save(record);
    return record;
}

void MenuGameController::onClickStartGame() {
    if (leaving_) {
        return;
    }
    // Only read here; with no readable save the game starts as on a first run.
    LoadResult loaded = SaveSystem::LoadGame();
    const GameData record = loaded.hasRecord() ? loaded.takeRecord() : GameData::defaultRecord();
    engine::Log::info(record.firstTimeInGame ? "True" : "False");
    leaving_ = true;
    if (record.firstTimeInGame) {
        startRoutine(LoadScreen::loadBehind(kFirstChapter, loadScreenCanvas, slider));
    } else {
        leaving_ = engine::SceneManager::current().loadScene(_stageNameScene);
    }
}

void MenuGameController::onClickShop() {
    if (!leaving_) {
        leaving_ = engine::SceneManager::current().loadScene(_shopNameScene);
    }
}

void MenuGameController::onClickConfigs() {
    if (menuConfig) {
        menuConfig->setActive(true);
    }
}

void MenuGameController::closeMenuConfig() {
    if (menuConfig) {
        menuConfig->setActive(false);
    }
}

void MenuGameController::saveConfigs() {
    if (!languageDropDown) {
        return;
    }
    const std::string option = languageDropDown->selectedText();
    engine::Log::info(option);
    const Language* language = Constants::languageNamed(option);
    if (language == nullptr) {
        return;
    }
    if (language->code == Constants::CH || language->code == Constants::JP) {
        engine::Log::info(option);
    }
    // Re-read just before writing, so nothing saved meanwhile by another menu component is lost.
    GameData record = loadOrRecover();
    engine::LocalizationService::instance().setCurrentLanguage(std::string(language->displayName));
    record.language = std::string(language->code);
    save(record);
    if (ManageFonts* fonts = engine::World::current().findComponent<ManageFonts>()) {
        fonts->ChangeFonts();
    }
    closeMenuConfig();
}

void MenuGameController::openCreditWindow() {
    if (creditsWindow && !creditsWindow->activeSelf()) {
        creditsWindow->setActive(true);
    }
}

void MenuGameController::closeCreditWindow() {
    if (creditsWindow && creditsWindow->activeSelf()) {
        creditsWindow->setActive(false);
    }
}

void MenuGameController::onClickRank() {
    engine::Log::info("Cliquei nos rankings");
}
