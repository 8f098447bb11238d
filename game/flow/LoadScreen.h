#pragma once

#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Slider.h"

namespace game {

// Loading a scene behind a load screen, shared by the main menu, the chapter select, the chapter
// exits and the final cutscene. The owner starts it as one of its routines:
//
//     startRoutine(LoadScreen::loadBehind("Tutorial 01", loadScreenCanvas, slider));
//
// It starts the background load, shows the screen, then each frame moves the slider with the
// load's progress until the load is done (which replaces the scene, and the routine with it).
class LoadScreen {
public:
    LoadScreen() = delete;

    // A background load reports at most 0.9 until it is done; the bar fills over that range.
    static constexpr float kLoadedProgress = 0.9f;

    static engine::Routine loadBehind(std::string sceneName, engine::Ref<engine::GameObject> screen,
                                      engine::Ref<engine::Slider> slider);
    // The slider value for a load progress: progress / 0.9, clamped to 0..1.
    static float sliderValue(float progress);
};

}  // namespace game
