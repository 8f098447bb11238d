/*
 * Finds the scene's TutorialTips once at start and, when a body enters, passes it this object's
 * name as the tip's key; without a TutorialTips, entries do nothing.
 */
#include "game/story/EnableTip.h"

#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"

namespace game {

void EnableTip::describe(engine::TypeBuilder<EnableTip>& /*t*/) {}

void EnableTip::start() {
    _tutorialTips = engine::World::current().findComponent<TutorialTips>();
    if (!_tutorialTips) {
        engine::Log::error("EnableTip on \"" + gameObject()->name() +
                           "\": the scene has no TutorialTips; the tip cannot show");
    }
}

void EnableTip::onTriggerEnter(engine::Collider& /*other*/) {
    if (_tutorialTips) {
        _tutorialTips->setNewTip(gameObject()->name());
    }
}

}  // namespace game
