#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"

namespace game {

// An exit that unlocks and loads the scene it leads to, leaving the saved coins as they are and
// showing no advertisement.
class FinalSceneChange : public engine::Behaviour {
    ENGINE_COMPONENT(FinalSceneChange);

public:
    std::string _sceneName;
    engine::Ref<engine::GameObject> loadScreenCanvas;
    engine::Ref<engine::Slider> slider;

    // Once under way further calls are ignored, as for SceneChange.
    void LoadLevel(const std::string& sceneName);
    void onTriggerEnter(engine::Collider& other) override;

private:
    // After the save: the chapter-complete moment (when the exit has one), then the load.
    engine::Routine leave(std::string target);

    bool leaving_ = false;
};

}  // namespace game
