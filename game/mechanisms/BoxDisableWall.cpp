/*
 * Hides every listed wall when a body tagged "Box" enters, and shows the other collider whatever
 * the body was.
 */
#include "game/mechanisms/BoxDisableWall.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/mechanisms/Wiring.h"

namespace game {

void BoxDisableWall::describe(engine::TypeBuilder<BoxDisableWall>& t) {
    ENGINE_FIELD(t, walls);
    ENGINE_FIELD(t, anotherDisableWallCollider);
}

void BoxDisableWall::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& body = *other.gameObject();
    if (body.compareTag("Box")) {
        for (const engine::Ref<engine::GameObject>& wall : walls) {
            Wiring::setActive(wall, false);
        }
        // Without its tag this box fails the test above, so its coming back in does not hide the
        // walls again.
        body.setTag(std::string(engine::GameObject::kUntagged));
    }
    Wiring::setActive(anotherDisableWallCollider, true);
}

}  // namespace game
