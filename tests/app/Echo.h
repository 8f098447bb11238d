#pragma once

#include <string>

#include "engine/assets/SceneManager.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Behaviour.h"

namespace tandem::testing {

// Logs what it is told, and every `every` frames a random draw, so runs can be compared; loads the
// scene it is asked to.
class Echo : public engine::Behaviour {
public:
    int every = 0;

    static void describe(engine::TypeBuilder<Echo>& t) {
        t.field("every", &Echo::every)
            .method("say", &Echo::say)
            .method("choose", &Echo::choose)
            .method("load", &Echo::load);
    }
    void say(const std::string& text) { engine::Log::info(text); }
    void load(const std::string& scene) { engine::SceneManager::current().loadScene(scene); }
    void choose() { engine::Log::info("chosen"); }

protected:
    void update() override {
        if (every > 0 && ++frames_ % every == 0) {
            engine::Log::info("draw " + std::to_string(engine::Random::range(0, 1000)));
        }
    }

private:
    int frames_ = 0;
};

inline void registerEcho() {
    engine::ComponentRegistry::instance().add<Echo>("Echo");
}

}  // namespace tandem::testing
