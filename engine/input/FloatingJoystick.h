#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// The on-screen stick of the object named "Floating Joystick". It appears where a finger goes
// down inside its area, and its handle follows that finger up to radius pixels from where it
// appeared. It reads the handle's offset over the radius (each axis in -1..1) and 0 once the
// finger lifts. While no finger steers it, it reads the held stick (keys, gamepad, script).
// Values are worked out once per frame, on the first read or tick, so every reader in a frame
// sees the same ones whatever the tick order.
class FloatingJoystick : public Behaviour {
    ENGINE_COMPONENT(FloatingJoystick);

public:
    float horizontal() const { return direction().x; }
    float vertical() const { return direction().y; }
    Vector2 direction() const;

    // Whether a finger steers it (the stick is shown), where it appeared and where its handle is,
    // in screen pixels.
    bool isSteered() const;
    Vector2 center() const;
    Vector2 handlePosition() const;
    // How far, in screen pixels, the handle may move from the centre: the radius in data, in
    // reference pixels, scaled with the interface.
    float radius() const;

    // The area in screen pixels, from the fractions of the screen given in data.
    Vector2 areaMinPixels() const;
    Vector2 areaMaxPixels() const;

protected:
    void update() override { refresh(); }
    void onDisable() override;

private:
    void refresh() const;
    bool inArea(const Vector2& position) const;

    // Data: the area as fractions of the screen (origin bottom-left) and the radius in reference
    // pixels.
    Vector2 areaMin_{0.0f, 0.0f};
    Vector2 areaMax_{0.5f, 0.5f};
    float radius_ = 100.0f;

    // This frame's state, worked out by refresh().
    mutable std::optional<int> finger_;
    mutable Vector2 center_;
    mutable Vector2 offset_;
    mutable std::uint64_t refreshedFrame_ = 0;
};

}  // namespace engine
