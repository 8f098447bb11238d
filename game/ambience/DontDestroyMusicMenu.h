#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Keeps the menu music playing while the player moves among "Menu", "SelectStage" and
// "Companion Store", and removes it on the first physics tick any other scene is active.
class DontDestroyMusicMenu : public engine::Behaviour {
    ENGINE_COMPONENT(DontDestroyMusicMenu);

public:
    // The copy that is kept alive, or none.
    static engine::Ref<DontDestroyMusicMenu> instance;

    std::string sceneName;

    void DontDestroy(const std::string& scene);

protected:
    void awake() override;
    void fixedUpdate() override;

private:
    void check();
};

}  // namespace game
