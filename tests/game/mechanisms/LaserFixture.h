#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

#include "game/mechanisms/DetectLaser.h"
#include "game/mechanisms/GemEnable.h"
#include "game/mechanisms/LaserControl.h"

#include "tests/game/GameWorldFixture.h"

namespace game::testing {

// Small scenes of laser groups, relays and gems, stepped one physics step per frame. Beams point
// along their emitter's forward axis; a test moves the other bodies by their transforms.
class LaserFixture : public GameWorldFixture {
protected:
    static constexpr float kStep = 0.02f;

    void steps(int count) { frames(count, kStep); }

    // A laser group "NAME" with its emitter "NAME/Emitter" turned to yaw and the emitter's beam
    // "NAME/Emitter/LaserHitBox" of the given length. emitterFields go into the LaserControl.
    static std::string laserGroup(const std::string& name, const engine::Vector3& at,
                                  float yaw = 0.0f, float length = 6.0f,
                                  const std::string& emitterFields = "",
                                  const std::string& clip = "Sfx/LaserTurn") {
        return R"({"name": ")" + name + R"(", "position": [)" + numbers(at) +
               R"(], "components": [{"type": "LaserUIController", "laserControl": ")" + name +
               R"(/Emitter#LaserControl"}], "children": [{"name": "Emitter", "rotation": [0, )" +
               std::to_string(yaw) + R"(, 0], "components": [{"type": "LaserControl")" +
               (emitterFields.empty() ? "" : ", " + emitterFields) +
               R"(}, {"type": "AudioSource", "clip": ")" + clip + R"("}], "children": [)" +
               beam("LaserHitBox", length) + "]}]}";
    }
    // A beam of this length along its object's forward axis, starting half a unit out.
    static std::string beam(const std::string& name, float length, bool active = true) {
        return R"({"name": ")" + name + R"(", "tag": "Laser", "active": )" +
               (active ? "true" : "false") +
               R"(, "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "BoxCollider", "isTrigger": true, "size": [0.2, 0.2, )" +
               std::to_string(length) + R"(], "center": [0, 0, )" +
               std::to_string(0.5f + length / 2.0f) + "]}]}";
    }
    // A relay "NAME" whose own beam "NAME/LaserHitBox" points along yaw and starts dark.
    static std::string relay(const std::string& name, const engine::Vector3& at, float yaw,
                             float length) {
        return R"({"name": ")" + name + R"(", "position": [)" + numbers(at) +
               R"(], "rotation": [0, )" + std::to_string(yaw) +
               R"(, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.6, 0.6, 0.6]}, {"type": "DetectLaser", "_myLaser": ")" +
               name + R"(/LaserHitBox"}], "children": [)" + beam("LaserHitBox", length, false) +
               "]}";
    }
    // A gem "NAME" with its light "NAME/Light"; gemFields go into the GemEnable.
    static std::string gem(const std::string& name, const engine::Vector3& at,
                           const std::string& gemFields) {
        return R"({"name": ")" + name + R"(", "position": [)" + numbers(at) +
               R"(], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.8, 0.8, 0.8]}, {"type": "Animator", "enabled": false}, {"type": "GemEnable", "_light": ")" +
               name + R"(/Light", )" + gemFields +
               R"(}], "children": [{"name": "Light", "active": false}]})";
    }
    // Something a gem switches: an object "NAME" with a component that starts disabled.
    static std::string target(const std::string& name) {
        return R"({"name": ")" + name +
               R"(", "components": [{"type": "Light", "enabled": false}]})";
    }
    // A kinematic body with a small box, tagged tag.
    static std::string body(const std::string& name, const std::string& tag,
                            const engine::Vector3& at, bool trigger = false) {
        return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" +
               numbers(at) +
               R"(], "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "BoxCollider", "isTrigger": )" +
               (trigger ? "true" : "false") + R"(, "size": [0.5, 0.5, 0.5]}]})";
    }
    static std::string numbers(const engine::Vector3& v) {
        return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z);
    }

    engine::GameObject& at(const std::string& path) const {
        engine::GameObject* found = object(path);
        if (found == nullptr) {
            throw std::runtime_error("no object " + path);
        }
        return *found;
    }
    bool shown(const std::string& path) const { return at(path).activeSelf(); }
    bool enabled(const std::string& path) const { return part<engine::Behaviour>(path).enabled(); }
    void moveTo(const std::string& path, const engine::Vector3& position) {
        at(path).transform().setPosition(position);
    }
};

}  // namespace game::testing
