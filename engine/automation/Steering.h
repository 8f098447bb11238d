#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

// How a script's steering commands hold the stick: towards a point as seen from the camera. Only
// the stick is moved; the character walks as the player's input makes it walk.
class Steering {
public:
    Steering() = delete;

    // The stick that walks a character at `from`, facing `facing`, towards the ground point `to`,
    // seen from a camera turned by yawDegrees about the vertical: the stick's up is the camera's
    // forward on the ground. It eases off over the last metre and while the character still faces
    // away, so that the turn does not carry it past its goal.
    static Vector2 stickTowards(const Vector3& from, const Vector3& facing, const Vector3& to,
                                float yawDegrees);

    // Holds the stick that walks the character towards the ground point aim, as seen from the
    // main camera, for the coming frame; letGo() lets the stick spring back.
    static void holdStickTowards(const GameObject& character, const Vector3& aim);
    static void letGo();

    // Distance on the ground, heights ignored.
    static float groundDistance(const Vector3& a, const Vector3& b);
    // A distance as the script's messages say it: "1.25 m".
    static std::string metres(float value);
};

}  // namespace engine
