#include "game/flow/MenuInGame.h"

#include "engine/assets/SceneManager.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

#include "game/ambience/DontDestroyDayCycle.h"
#include "game/ambience/DontDestroyGameMusic.h"
#include "game/ambience/KeepAlive.h"
#include "game/core/SceneLookup.h"
#include "game/flow/ChapterArrival.h"

namespace game {
namespace {

// Destroys at once the object that carries the kept-alive component T, if there is one.
template <class T>
void removeKeptAlive() {
    if (T* keeper = engine::World::current().findComponent<T>()) {
        KeepAlive::remove(*keeper->gameObject());
    }
}

}  // namespace

void MenuInGame::describe(engine::TypeBuilder<MenuInGame>& t) {
    ENGINE_FIELD(t, Menu);
    ENGINE_FIELD(t, btnMusicController);
    ENGINE_FIELD(t, musicIsPlaying);
    ENGINE_FIELD(t, musicOnSprite);
    ENGINE_FIELD(t, musicOffSprite);
    ENGINE_METHOD(t, openMenu);
    ENGINE_METHOD(t, closeMenu);
    ENGINE_METHOD(t, controlMusic);
    ENGINE_METHOD(t, quitGame);
    ENGINE_METHOD(t, showControls);
}

// The chapter music lives on across restarts and chapter changes, muted or not: the toggle shows
// what it finds.
void MenuInGame::start() {
    audioSource = SceneLookup::componentOn<engine::AudioSource>("GameMusicAudio");
    musicIsPlaying = !(audioSource && audioSource->mute());
    showToggle();
}

void MenuInGame::openMenu() {
    if (Menu) {
        Menu->setActive(true);
    }
}

void MenuInGame::closeMenu() {
    if (Menu) {
        Menu->setActive(false);
    }
}

void MenuInGame::controlMusic() {
    showMusic(!musicIsPlaying);
}

// Muted, the music plays on silently, so unmuting resumes it where it is.
void MenuInGame::showMusic(bool playing) {
    musicIsPlaying = playing;
    showToggle();
    if (audioSource) {
        audioSource->setMute(!playing);
    }
}

void MenuInGame::showToggle() {
    if (btnMusicController) {
        if (auto* image = btnMusicController->getComponent<engine::Image>()) {
            image->setSprite(musicIsPlaying ? musicOnSprite : musicOffSprite);
        }
    }
}

// The menu closes and the chapter's control hints come up again from the first.
void MenuInGame::showControls() {
    closeMenu();
    if (auto* arrival = engine::World::current().findComponent<ChapterArrival>()) {
        arrival->showControls();
    }
}

void MenuInGame::quitGame() {
    if (leaving_) {
        return;
    }
    // A chapter without one of the kept-alive objects skips it.
    removeKeptAlive<DontDestroyGameMusic>();
    removeKeptAlive<DontDestroyDayCycle>();
    leaving_ = engine::SceneManager::current().loadScene("Menu");
}

}  // namespace game
