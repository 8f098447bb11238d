#include "game/flow/LoadScreen.h"

#include <algorithm>

#include "engine/assets/SceneManager.h"

namespace game {

engine::Routine LoadScreen::loadBehind(std::string sceneName,
                                       engine::Ref<engine::GameObject> screen,
                                       engine::Ref<engine::Slider> slider) {
    const std::shared_ptr<engine::AsyncOperation> load =
        engine::SceneManager::current().loadSceneAsync(sceneName);
    // A load that could not start (an unknown scene, already logged) leaves the screen hidden
    // rather than showing a bar that never fills.
    if (load->failed) {
        co_return;
    }
    if (screen) {
        screen->setActive(true);
    }
    while (!load->isDone) {
        if (slider) {
            slider->setValue(sliderValue(load->progress));
        }
        co_await engine::WaitForFrame{};
    }
}

float LoadScreen::sliderValue(float progress) {
    return std::clamp(progress / kLoadedProgress, 0.0f, 1.0f);
}

}  // namespace game
