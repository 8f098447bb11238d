#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include "game/GameComponents.h"
#include "game/characters/AnimatorManager.h"
#include "game/characters/BirdFlySound.h"
#include "game/characters/CameraFollowPlayer.h"
#include "game/characters/CompanionFly.h"
#include "game/characters/FootStep.h"
#include "game/characters/MovementController.h"
#include "game/characters/PinchZoom.h"
#include "game/characters/RotateMap.h"
#include "game/characters/SwitchMovementController.h"

#include "tests/engine/scene/WorldFixture.h"

namespace game::testing {

// The "Characters" scene: ground, the joystick, the camera rig, the mage, the bird and the
// interface with the switch, the jump button, the face views and a set of puzzle buttons.
class CharacterFixture : public engine::testing::WorldFixture {
protected:
    static constexpr float kFrame = 0.02f;  // one physics tick per frame

    engine::ContextSettings settings() override {
        engine::ContextSettings settings = WorldFixture::settings();
        settings.registerTypes = game::registerGameComponents;
        settings.resetState = game::resetGameState;
        return settings;
    }
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Input::setScreenSize(1280, 720);
        open(sceneName());
    }
    virtual std::string sceneName() const { return "Characters"; }

    // The object at a path of names from a root, active or not.
    static engine::GameObject& object(const std::string& path) {
        const std::size_t slash = path.find('/');
        engine::GameObject* root = engine::GameObject::find(path.substr(0, slash));
        EXPECT_NE(root, nullptr) << path;
        if (slash == std::string::npos) {
            return *root;
        }
        engine::Transform* found = root->transform().find(path.substr(slash + 1));
        EXPECT_NE(found, nullptr) << path;
        return *found->gameObject();
    }
    template <class T>
    static T& component(const std::string& path) {
        T* found = object(path).getComponent<T>();
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    static MovementController& controller(const std::string& character) {
        return component<MovementController>(character);
    }
    static float vertical(const std::string& character) {
        return component<engine::Animator>(character).getFloat("Vertical");
    }

    void stick(float h, float v) { engine::Input::setHeldStick(engine::Vector2{h, v}); }
    void release() { engine::Input::setHeldStick(std::nullopt); }
    void seconds(float duration) {
        frames(static_cast<int>(std::lround(duration / kFrame)), kFrame);
    }

    // The facing of an object on the ground: degrees clockwise from +z seen from above, 0..360.
    static float heading(const engine::Vector3& direction) {
        const float degrees = std::atan2(direction.x, direction.z) * 57.29578f;
        return degrees < 0.0f ? degrees + 360.0f : degrees;
    }
    static float headingOf(const std::string& path) {
        return heading(object(path).transform().forward());
    }
    // The smaller angle between two headings.
    static float headingGap(float a, float b) {
        const float gap = std::fmod(std::fabs(a - b), 360.0f);
        return gap > 180.0f ? 360.0f - gap : gap;
    }
};

}  // namespace game::testing
