#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// How a script's steering commands hold the stick: towards a point as seen from the camera, and
// around and behind a box to shove it towards a target. Only the stick is moved; the character
// walks as the player's input makes it walk.
class Steering {
public:
    Steering() = delete;

    // The stick that walks a character at `from`, facing `facing`, towards the ground point `to`,
    // seen from a camera turned by yawDegrees about the vertical: the stick's up is the camera's
    // forward on the ground. It eases off over the last metre and while the character still faces
    // away, so that the turn does not carry it past its goal.
    static Vector2 stickTowards(const Vector3& from, const Vector3& facing, const Vector3& to,
                                float yawDegrees);

    // The ground point a character at `character` heads for to shove the box at `box` towards
    // `target`: first round the box to the spot behind it on the line to the target, then into
    // the box along that line. `pushing` says which of the two it is doing, and keeps it doing
    // that until the character falls out of line.
    static Vector3 pushAim(const Vector3& character, const Vector3& box, const Vector3& target,
                           bool& pushing);

    // Distance on the ground, heights ignored.
    static float groundDistance(const Vector3& a, const Vector3& b);
};

}  // namespace engine
