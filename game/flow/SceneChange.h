#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Slider.h"

#include "game/services/InterstitialAdsLoadNextLevel.h"

namespace game {

// The chapter's exit, and its start: spawns the mage and the bird (in the saved skin) at their
// respawn points. A character walking into its trigger unlocks the chapter it leads to, saves the
// coin label's balance, asks for an advertisement without waiting and loads that chapter.
// Its exit target, the characters' templates and their respawn points are required: a scene
// without them does not load.
class SceneChange : public engine::Behaviour {
    ENGINE_COMPONENT(SceneChange);

public:
    engine::TemplateRef _playerPrefab;
    engine::TemplateRef _companionPrefab;
    std::string _sceneName;
    engine::Ref<engine::GameObject> _player;
    engine::Ref<engine::GameObject> _companion;
    engine::Ref<engine::GameObject> respawnPositionPlayer;
    engine::Ref<engine::GameObject> respawnPositionCompanion;
    engine::Ref<engine::GameObject> loadScreenCanvas;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::TextLabel> coinValueUI;
    engine::Ref<game::InterstitialAdsLoadNextLevel> _interstitialAdsLoadNextLevel;

    // Saves the progress and loads sceneName behind the load screen. Once the exit is under way
    // further calls are ignored, so a second character arriving does not save and load again.
    void LoadLevel(const std::string& sceneName);
    // Dresses the bird in the saved skin: the body material on child 0's renderer, the face
    // material on child 1's. Returns the same object.
    engine::GameObject* loadCompanionSkin(engine::GameObject* companion);
    // Dresses the bird in a skin: "BodyMaterial/<skin>" on child 0's renderer, "FaceMaterial/
    // <skin>" on child 1's.
    static void dressCompanion(engine::GameObject& companion, const std::string& skin);

    bool leaving() const { return leaving_; }
    void onTriggerEnter(engine::Collider& other) override;

protected:
    void start() override;

private:
    // After the save: the chapter-complete moment (when the exit has one), the advertisement and
    // the load of target behind the load screen.
    engine::Routine leave(std::string target);
    engine::GameObject* spawnAt(const engine::TemplateRef& prefab,
                                const engine::Ref<engine::GameObject>& point, const char* role);
    static void dress(engine::GameObject& companion, std::size_t child,
                      const std::string& materialPath);

    bool leaving_ = false;
};

}  // namespace game
