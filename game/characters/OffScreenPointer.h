#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiRect.h"

namespace game {

class CameraFollowPlayer;

// Shows the way to something out of view on an upright screen, which shows less of a chapter
// across than a wide one: while the target (the exit, or the character not under control) lies
// outside the picture, the pointer's first child, its badge, shows at the screen's edge in the
// target's direction; while the target is in view, on a wide screen, and while another camera
// than the rig's shows the scene (a cutscene), the badge hides. The pointer is an interface
// element hanging from its canvas; its own rectangle is moved.
class OffScreenPointer : public engine::Behaviour {
    ENGINE_COMPONENT(OffScreenPointer);

public:
    // The object pointed at, found by name (the exit's "SceneChange"), or a character found by
    // tag, pointed at only while the camera follows the other one.
    std::string targetName;
    std::string targetTag;
    // Metres above the target's place that the pointer aims at (the exit's beacon, a head).
    float lift = 1.0f;
    // Reference pixels the badge keeps from the screen's sides, its top (the menu button and the
    // coins) and its bottom (the switch and hop buttons).
    float sideMargin = 70.0f;
    float topMargin = 200.0f;
    float bottomMargin = 260.0f;
    // An element the badge keeps below while it shows (the chapter's name banner at the top).
    engine::Ref<engine::GameObject> keepBelow;

    // Where a world point shows through an orthographic camera on a screen of this size, in
    // pixels from the bottom-left corner.
    static engine::Vector2 screenPoint(const engine::Camera& camera, const engine::Vector3& point,
                                       const engine::Vector2& screen);
    // The point where the line from the rectangle's centre towards point leaves the rectangle
    // (point itself when it lies inside).
    static engine::Vector2 towardsEdge(const engine::Vector2& point, const engine::Vector2& low,
                                       const engine::Vector2& high);

protected:
    void start() override;
    void update() override;

private:
    engine::GameObject* target();
    // Moves the pointer to the screen's edge towards the target; false while the badge hides.
    bool place();
    // The highest the badge's centre may lie, in screen pixels from the bottom.
    float topEdge(const engine::UiRect& rect, float screenHeight) const;

    engine::Ref<engine::GameObject> target_;
    engine::Ref<CameraFollowPlayer> rig_;
};

}  // namespace game
