/*
 * Shows a panel telling the player that the game could not be saved, and hides it after _seconds.
 * report() reuses the notice already in the world or places one from the template, then calls
 * show(); update() counts the time in shownFor_, where a negative value means that no countdown is
 * running.
 */
#include "game/core/SaveFailureNotice.h"

#include <string>

#include "engine/assets/SceneBuilder.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include "game/core/FieldChecks.h"
#include "game/core/ManageFonts.h"

namespace game {

void SaveFailureNotice::describe(engine::TypeBuilder<SaveFailureNotice>& t) {
    ENGINE_FIELD(t, _seconds, checks::positive);
    ENGINE_FIELD(t, panel);
}

void SaveFailureNotice::report() {
    if (!engine::World::exists()) {
        return;
    }
    engine::World& world = engine::World::current();
    SaveFailureNotice* notice = world.findComponent<SaveFailureNotice>();
    if (notice == nullptr) {
        std::string error;
        const engine::TemplateRef source = engine::TemplateLibrary::get(kTemplate, error);
        engine::GameObject* placed = source ? engine::instantiate(source) : nullptr;
        notice = placed != nullptr ? placed->getComponent<SaveFailureNotice>() : nullptr;
        if (notice == nullptr) {
            engine::Log::error(
                "Cannot tell the player that the game could not be saved: the "
                "template " +
                std::string(kTemplate) + " gives no SaveFailureNotice" +
                (error.empty() ? "" : " (" + error + ")"));
            return;
        }
        // placed cannot be null here, since the notice was taken from it. Keeping it alive lets
        // later reports find it instead of placing another.
        placed->setName(std::string(kTemplate));
        world.keepAlive(*placed);
    }
    notice->show();
}

void SaveFailureNotice::show() {
    if (!panel) {
        return;
    }
    panel->setActive(true);
    // Starts the count again, so a new failure while the panel is up keeps it visible for the full
    // _seconds.
    shownFor_ = 0.0f;
    // A notice placed after the scene's fonts were chosen gets the face of the language too.
    if (ManageFonts* fonts = engine::World::current().findComponent<ManageFonts>()) {
        fonts->ChangeFonts();
    }
}

void SaveFailureNotice::update() {
    if (shownFor_ < 0.0f || !panel) {
        return;
    }
    shownFor_ += engine::Time::deltaTime();
    if (shownFor_ >= _seconds) {
        panel->setActive(false);
        shownFor_ = -1.0f;
    }
}

}  // namespace game
