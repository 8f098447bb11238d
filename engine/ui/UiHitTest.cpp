/*
 * Finds the topmost interface object under a screen point by walking the root canvases, and each
 * canvas's tree, in reverse drawing order. The first target that contains the point ends the walk,
 * and the button lookup starts from that object.
 */
#include "engine/ui/UiHitTest.h"

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

// One live match is enough: an image needs its raycast flag, a button does not.
bool isTarget(const GameObject& object) {
    for (const Image* image : object.getComponents<Image>()) {
        if (image->isLive() && image->raycastTarget()) {
            return true;
        }
    }
    for (const Button* button : object.getComponents<Button>()) {
        if (button->isLive()) {
            return true;
        }
    }
    return false;
}

// The topmost target in the canvas's tree under the point: later objects are drawn on top.
GameObject* topmostIn(GameObject& object, const Vector2& point) {
    if (!object.activeInHierarchy()) {
        return nullptr;
    }
    const Transform& t = object.transform();
    // Children are tried before their parent and the last child first. A parent's rectangle does
    // not limit the search, so a child reaching outside it can still be hit.
    for (std::size_t i = t.childCount(); i-- > 0;) {
        if (GameObject* hit = topmostIn(*t.child(i)->gameObject(), point)) {
            return hit;
        }
    }
    const UiRect* rect = object.getComponent<UiRect>();
    return rect != nullptr && isTarget(object) && rect->contains(point) ? &object : nullptr;
}

}  // namespace

GameObject* UiHitTest::topmostAt(const Vector2& screenPoint) {
    // Top layer first: the last one drawn.
    const std::vector<Canvas*> canvases = Canvas::rootsInDrawingOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (GameObject* hit = topmostIn(*(*it)->gameObject(), screenPoint)) {
            return hit;
        }
    }
    return nullptr;
}

Button* UiHitTest::buttonAt(const Vector2& screenPoint) {
    GameObject* hit = topmostAt(screenPoint);
    Button* button = hit != nullptr ? hit->getComponentInParent<Button>() : nullptr;
    // If the nearest button refuses input the result is null; neither buttons further up nor
    // objects underneath are tried.
    return button != nullptr && button->acceptsInput() ? button : nullptr;
}

}  // namespace engine
