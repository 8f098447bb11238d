#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

// The keep-alive steps shared by the music and the day-night objects: one copy lives on across
// scene loads, later copies remove themselves before they run.
class KeepAlive {
public:
    KeepAlive() = delete;

    static bool isMenuScene(std::string_view scene);

    // Keeps the object alive across scene loads; an object placed under another (a chapter
    // part) becomes a root first, where it keeps its place in the world.
    static void acrossLoads(engine::GameObject& object);
    // Destroys the object at once, so none of its components runs another step.
    static void remove(engine::GameObject& object);

    // The chapter step: outside "Menu" and "SelectStage", the first copy registers as instance
    // and is kept alive; any later copy destroys its own object.
    template <class T>
    static void chapterStep(engine::Ref<T>& instance, T& self) {
        if (scene() == "Menu" || scene() == "SelectStage") {
            return;
        }
        if (instance && instance.get() != &self) {
            remove(*self.gameObject());
            return;
        }
        instance = &self;
        acrossLoads(*self.gameObject());
    }

    // The chapter end: in a menu scene, however it was reached (a chapter's exit to "Menu", the
    // final cutscene), the chapter's kept-alive object removes itself, so its music or cycle never
    // plays on beside the menu's.
    template <class T>
    static void endInMenus(engine::Ref<T>& instance, T& self) {
        if (isMenuScene(scene()) && instance.get() == &self) {
            instance = nullptr;
            remove(*self.gameObject());
        }
    }

    // The active scene's name.
    static const std::string& scene();
};

}  // namespace game
