#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

// The chapter's in-game menu: a panel that opens and closes without pausing the game, a toggle
// that mutes and unmutes the chapter music (its picture shows which), and the quit to the main
// menu, which ends the kept-alive music and day-night cycle. Nothing is saved.
class MenuInGame : public engine::Behaviour {
    ENGINE_COMPONENT(MenuInGame);

public:
    void openMenu();
    void closeMenu();
    void controlMusic();
    void quitGame();
    void showControls();

    engine::Ref<engine::GameObject> Menu;
    engine::Ref<engine::Button> btnMusicController;
    bool musicIsPlaying = true;
    std::string musicOnSprite;
    std::string musicOffSprite;
    engine::Ref<engine::AudioSource> audioSource;

protected:
    void start() override;

private:
    void showMusic(bool playing);
    void showToggle();
    bool leaving_ = false;
};

}  // namespace game
