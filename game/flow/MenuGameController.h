#pragma once

#include <optional>
#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"

#include "game/core/GameData.h"

namespace game {

// The main menu. On creation it makes sure a readable save file exists (the default record on the
// first run), before any other component of the menu reads it; its buttons start the game, open
// the store, the settings window (where the language is chosen) and the credits window.
class MenuGameController : public engine::Behaviour {
    ENGINE_COMPONENT(MenuGameController);

public:
    // "Tutorial 01" behind the load screen until the intro has been seen, the chapter select after.
    void onClickStartGame();
    void onClickShop();
    // Opens the settings window showing the language in use.
    void onClickConfigs();
    void closeMenuConfig();
    // Applies and saves the language chosen in the dropdown, switches the fonts, closes the window.
    void saveConfigs();
    void openCreditWindow();
    void closeCreditWindow();
    void onClickRank();
    // Closes the game (the Quit button, shown on desktops only).
    void onClickQuit();

    // The first-run step: the saved record written back unchanged, or the default record when
    // none can be read. A save file that gave no record is kept beside first, so it can be
    // recovered. Returns the record to go on with; nullopt when such a file could not be kept, in
    // which case it is left as it was and the caller must not save over it either.
    static std::optional<GameData> ensureSaveFile();
    // The same without the write, for a caller that changes the record and saves it itself.
    static std::optional<GameData> loadOrRecover();

    std::string _stageNameScene;
    std::string _shopNameScene;
    engine::Ref<engine::GameObject> menuConfig;
    engine::Ref<engine::Dropdown> languageDropDown;
    engine::Ref<engine::GameObject> creditsWindow;
    engine::Ref<engine::GameObject> loadScreenCanvas;
    engine::Ref<engine::Slider> slider;

protected:
    void awake() override;
    void start() override;

private:
    // Selects, without telling anyone, the dropdown's option that names the current language.
    void showCurrentLanguage();

    static constexpr const char* kFirstChapter = "Tutorial 01";

    bool leaving_ = false;  // a scene load has been asked for; further presses would load twice
};

}  // namespace game
