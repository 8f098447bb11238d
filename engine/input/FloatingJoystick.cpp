/*
 * Turns touches into a stick direction. Every reader of the stick's state goes through refresh(),
 * which lets go of a lifted finger, follows a held one or takes a new one, at most once per frame
 * count. The finger, centre and offset it leaves behind are what direction(), center() and
 * handlePosition() answer from. The held stick from Input counts only while no finger is held.
 */
#include "engine/input/FloatingJoystick.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

Vector2 clampMagnitude(const Vector2& v, float maxLength) {
    const float length = v.magnitude();
    // Keeps the direction and shortens the length: (3, 4) with a limit of 1 becomes (0.6, 0.8).
    // The second test avoids dividing by zero when the limit is negative.
    return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
}

const Touch* touchOf(int fingerId) {
    for (const Touch& touch : Input::touches()) {
        if (touch.fingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

}  // namespace

void FloatingJoystick::describe(TypeBuilder<FloatingJoystick>& t) {
    ENGINE_FIELD(t, areaMin_);
    ENGINE_FIELD(t, areaMax_);
    ENGINE_FIELD(t, radius_);
}

Vector2 FloatingJoystick::direction() const {
    if (!isLive()) {
        return Vector2::zero();
    }
    refresh();
    if (finger_) {
        // Both values are in screen pixels: with radius_ 100 and an interface scale of 1.5, an
        // offset of 75 reads as 0.5.
        return radius() > 0.0f ? offset_ / radius() : Vector2::zero();
    }
    const std::optional<Vector2> held = Input::heldStick();
    // Two keys held as (1, 1) come out at about (0.71, 0.71), so a diagonal is no stronger than a
    // straight push.
    return held ? clampMagnitude(*held, 1.0f) : Vector2::zero();
}

bool FloatingJoystick::isSteered() const {
    refresh();
    return isLive() && finger_.has_value();
}

Vector2 FloatingJoystick::center() const {
    refresh();
    return center_;
}

Vector2 FloatingJoystick::handlePosition() const {
    refresh();
    return center_ + offset_;
}

float FloatingJoystick::radius() const {
    const UiRect* rect = getComponent<UiRect>();
    return radius_ * (rect != nullptr ? rect->scale() : 1.0f);
}

Vector2 FloatingJoystick::areaMinPixels() const {
    return {areaMin_.x * static_cast<float>(Input::screenWidth()),
            areaMin_.y * static_cast<float>(Input::screenHeight())};
}

Vector2 FloatingJoystick::areaMaxPixels() const {
    return {areaMax_.x * static_cast<float>(Input::screenWidth()),
            areaMax_.y * static_cast<float>(Input::screenHeight())};
}

bool FloatingJoystick::inArea(const Vector2& position) const {
    const Vector2 low = areaMinPixels();
    const Vector2 high = areaMaxPixels();
    return position.x >= low.x && position.x <= high.x && position.y >= low.y &&
           position.y <= high.y;
}

void FloatingJoystick::refresh() const {
    if (refreshedFrame_ == Time::frameCount()) {
        return;
    }
    refreshedFrame_ = Time::frameCount();
    if (finger_) {
        const Touch* touch = touchOf(*finger_);
        if (touch == nullptr || touch->phase == TouchPhase::Ended ||
            touch->phase == TouchPhase::Canceled) {
            finger_.reset();
            offset_ = Vector2::zero();
        } else {
            // The centre stays where the finger went down; only the handle follows. A negative
            // radius is taken as 0, which pins the handle to the centre.
            offset_ = clampMagnitude(touch->position - center_, std::max(0.0f, radius()));
        }
    }
    // Two fingers that come down together are a pinch (the mouse wheel makes one too), not a
    // walk: the stick takes neither, so the view zooms instead of the character walking off.
    const auto beganNow =
        std::count_if(Input::touches().begin(), Input::touches().end(),
                      [](const Touch& t) { return t.phase == TouchPhase::Began; });
    // The count covers the whole screen, not just the area. A finger released just above frees the
    // stick for a new one in the same frame.
    if (!finger_ && beganNow == 1) {
        for (const Touch& touch : Input::touches()) {
            if (touch.phase == TouchPhase::Began && inArea(touch.position)) {
                finger_ = touch.fingerId;
                center_ = touch.position;
                offset_ = Vector2::zero();
                break;
            }
        }
    }
}

// After this only a touch in its Began phase can take the stick, so a finger that stays down does
// not resume steering.
void FloatingJoystick::onDisable() {
    finger_.reset();
    offset_ = Vector2::zero();
}

}  // namespace engine
