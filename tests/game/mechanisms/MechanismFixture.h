#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/platform/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include "tests/game/GameWorldFixture.h"

namespace game::testing {

// Small scenes of mechanisms, stepped one physics tick per frame.
class MechanismFixture : public GameWorldFixture {
protected:
    static constexpr float kStep = 0.02f;

    // Builds a whole scene document (objects and templates) and places its objects.
    void adoptScene(const std::string& document) {
        engine::SceneBuilder::Result built =
            engine::SceneBuilder::buildScene(engine::Json::parse(document), "Test.json");
        ASSERT_TRUE(built.ok()) << built.error->text();
        world->adopt(std::move(built.roots));
    }
    void steps(int count) { frames(count, kStep); }
    void seconds(float duration) { steps(static_cast<int>(duration / kStep + 0.5f)); }

    // A kinematic body with a small box, for standing in trigger volumes: a test moves it by
    // its transform.
    static std::string body(const std::string& name, const std::string& tag,
                            const engine::Vector3& at) {
        return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" +
               numbers(at) +
               R"(], "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]})";
    }
    // A wide ground, the joystick and the camera the characters' movement looks up, as the
    // first objects of a scene's list.
    static std::string groundAndControls() {
        return R"({"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
          {"name": "Floating Joystick", "components": [{"type": "FloatingJoystick"}]},
          {"name": "Main Camera", "components": [{"type": "Camera"}]},)";
    }
    static std::string numbers(const engine::Vector3& v) {
        return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z);
    }

    void moveTo(const std::string& path, const engine::Vector3& position) {
        object(path)->transform().setPosition(position);
    }
    bool enabled(const std::string& pathAndIndex, std::size_t index = 0) const {
        auto all = object(pathAndIndex)->getComponents<engine::Behaviour>();
        return index < all.size() && all[index]->enabled();
    }
    static int loggedContaining(const std::string& part) {
        int count = 0;
        for (const engine::Log::Line& line : engine::Log::lines()) {
            count += line.text.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

}  // namespace game::testing
