/*
 * Runs the main menu: it prepares the save file on creation, then answers the buttons.
 * loadOrRecover() is the shared way to get a record that may be written back; its nullopt means a
 * damaged file is still in place, so ensureSaveFile() and saveConfigs() both skip their write
 * then. The buttons that change scene share leaving_, which blocks further presses once a load has
 * been asked for. The language passes from the dropdown text through Constants to the localization
 * service, the save and the fonts.
 */
#include "game/flow/MenuGameController.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/assets/SceneManager.h"
#include "engine/localization/LocalizationService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"

#include "game/core/Constants.h"
#include "game/core/FieldChecks.h"
#include "game/core/ManageFonts.h"
#include "game/core/SaveSystem.h"
#include "game/flow/LoadScreen.h"
#include "game/puzzles/ChallengeResultLine.h"

namespace game {

namespace {

// Moves a save file that gave no record out of the way instead of losing it under the default
// record; false (logged) when it cannot be moved.
bool keepDamagedSave(const LoadResult& loaded) {
    // The two cases differ only in the log text: a read error has a reason to quote, a file
    // without a record has none.
    const bool unreadable = loaded.status() == LoadResult::Status::ReadError;
    const std::string what =
        unreadable ? "the unreadable save file" : "the save file that holds no game record";
    const std::string why = unreadable ? " (" + loaded.errorText() + ")" : "";
    std::string whyNot;
    if (const std::optional<std::string> kept = SaveSystem::keepAside("unreadable", whyNot)) {
        engine::Log::warning("Kept " + what + " as " + *kept + why);
        return true;
    }
    engine::Log::error("Could not keep " + what + " " + SaveSystem::savePath() + why + " aside: " +
                       whyNot + "; it is left as it was, and nothing is saved over it");
    return false;
}

}  // namespace

void MenuGameController::describe(engine::TypeBuilder<MenuGameController>& t) {
    ENGINE_FIELD(t, _stageNameScene, checks::sceneName);
    ENGINE_FIELD(t, _shopNameScene, checks::sceneName);
    ENGINE_FIELD(t, menuConfig);
    ENGINE_FIELD(t, languageDropDown);
    ENGINE_FIELD(t, creditsWindow);
    ENGINE_FIELD(t, loadScreenCanvas);
    ENGINE_FIELD(t, slider);
    ENGINE_METHOD(t, onClickStartGame);
    ENGINE_METHOD(t, onClickShop);
    ENGINE_METHOD(t, onClickConfigs);
    ENGINE_METHOD(t, closeMenuConfig);
    ENGINE_METHOD(t, saveConfigs);
    ENGINE_METHOD(t, openCreditWindow);
    ENGINE_METHOD(t, closeCreditWindow);
    ENGINE_METHOD(t, onClickRank);
    ENGINE_METHOD(t, onClickQuit);
}

void MenuGameController::awake() {
    // The result can be dropped: when a damaged file could not be kept, ensureSaveFile() has
    // already left it alone.
    ensureSaveFile();
}

void MenuGameController::start() {
    showCurrentLanguage();
}

std::optional<GameData> MenuGameController::loadOrRecover() {
    LoadResult loaded = SaveSystem::LoadGame();
    if (loaded.hasRecord()) {
        return loaded.takeRecord();
    }
    if (loaded.status() == LoadResult::Status::ReadError) {
        engine::Log::error("Falha ao carregar arquivo");
    }
    std::error_code error;
    // Three ways on from here: no file gives the default record, a file moved aside gives the
    // default record too, and a file that could not be moved gives nullopt. The existence test
    // comes first so that a plain first run does not try to keep a file that is not there. The
    // error_code overload reports through its argument instead of throwing.
    if (std::filesystem::exists(SaveSystem::savePath(), error) && !keepDamagedSave(loaded)) {
        return std::nullopt;
    }
    return GameData::defaultRecord();
}

std::optional<GameData> MenuGameController::ensureSaveFile() {
    std::optional<GameData> record = loadOrRecover();
    // Writing without this test would replace the very file that loadOrRecover() failed to keep
    // aside.
    if (record) {
        SaveSystem::SaveGame(*record);
    }
    return record;
}

void MenuGameController::onClickStartGame() {
    if (leaving_) {
        return;
    }
    // Only read here; with no readable save the game starts as on a first run.
    const GameData record = SaveSystem::LoadGame().takeRecordOr(GameData::defaultRecord());
    engine::Log::info(record.firstTimeInGame ? "True" : "False");
    // Set before the routine starts, because the background load runs over several frames in which
    // the button can be pressed again.
    leaving_ = true;
    if (record.firstTimeInGame) {
        startRoutine(LoadScreen::loadBehind(kFirstChapter, loadScreenCanvas, slider));
    } else {
        // Takes the result of the call, so a load that reports false leaves the buttons working.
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
    showCurrentLanguage();
}

void MenuGameController::showCurrentLanguage() {
    engine::Dropdown* dropdown = languageDropDown.get();
    if (dropdown == nullptr) {
        return;
    }
    // The window opens on the language in use, whatever was chosen and discarded before, so that
    // saving without a choice keeps it.
    const std::string& current = engine::LocalizationService::instance().currentLanguage();
    const std::vector<std::string>& options = dropdown->options();
    // Each option's text is resolved to a Language and compared by displayName, the form the
    // localization service is given in saveConfigs(). Options that name no known language are
    // passed over, and with no match at all the dropdown keeps its selection.
    for (std::size_t i = 0; i < options.size(); ++i) {
        const Language* language = Constants::languageNamed(options[i]);
        if (language != nullptr && language->displayName == current) {
            dropdown->setValueWithoutNotify(static_cast<int>(i));
            return;
        }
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
    // An unknown option ends here, before anything is applied: language, save and fonts stay as
    // they were and the window stays open.
    if (language == nullptr) {
        return;
    }
    if (language->code == Constants::CH || language->code == Constants::JP) {
        engine::Log::info(option);
    }
    // Re-read just before writing, so nothing saved meanwhile by another menu component is lost.
    std::optional<GameData> record = loadOrRecover();
    // The language is switched even when there is no record to write; in that case the choice is
    // simply not stored.
    engine::LocalizationService::instance().setCurrentLanguage(std::string(language->displayName));
    if (record) {
        // The save holds the language's code, while the service above is given its display name.
        // Mixing the two up would break the lookup by displayName in showCurrentLanguage().
        record->language = std::string(language->code);
        SaveSystem::SaveGame(*record);
    }
    // Done after the switch and the save, so the new language is already in use when the fonts
    // change. A menu without ManageFonts skips this step.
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
    // The rankings need an online service the game does not have; the press says so.
    ChallengeResultLine::refuse("menu.rankingsOffline");
}

void MenuGameController::onClickQuit() {
    // Ignored once a scene load has been asked for.
    if (!leaving_) {
        engine::Log::info("Quit");
        engine::Platform::requestQuit();
    }
}

}  // namespace game
