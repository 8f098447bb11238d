#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"

#include "game/mechanisms/EnableAndDisableButton.h"
#include "game/mechanisms/LaserUIController.h"

#include "tests/game/mechanisms/LaserFixture.h"

namespace game::testing {
namespace {

// The game's own laser templates, placed as a chapter places them.
class LaserTemplatesTest : public LaserFixture {
protected:
    void turn(int presses) {
        for (int i = 0; i < presses; ++i) {
            part<LaserUIController>("LaserGroup").RotateLaser();
            steps(150);
        }
    }
};

// The emitter turned to 90 reaches the relay, whose beam (turned to 0) reaches the gem; turned
// on, its beam leaves the relay and the relay does not hold on to its own beam.
TEST_F(LaserTemplatesTest, AnEmitterLightsARelayThatLightsAGem) {
    adopt(R"([{"template": "LaserGroup"}, {"template": "Relay", "position": [6, 0, 0]},
              {"template": "Gem", "position": [6, 0, 5]}, {"name": "Bridge", "components": [{"type": "Light", "enabled": false}]}])");
    part<GemEnable>("Gem")._script = {&part<engine::Behaviour>("Bridge")};
    steps(2);
    EXPECT_FALSE(shown("Relay/Head/LaserHitBox"));
    turn(1);
    EXPECT_TRUE(shown("Relay/Head/LaserHitBox"));
    EXPECT_TRUE(shown("Gem/Light"));
    EXPECT_TRUE(enabled("Bridge"));
    turn(1);
    EXPECT_FALSE(shown("Relay/Head/LaserHitBox"));
    EXPECT_FALSE(shown("Gem/Light"));
    EXPECT_FALSE(enabled("Bridge"));
}

// No beam crosses the zone at any heading, at rest or turning: leaving it would hide the button.
TEST_F(LaserTemplatesTest, TheBeamNeverCrossesTheRotateZone) {
    adopt(R"([{"template": "LaserGroup"},
              {"name": "Btn", "active": false, "components": [{"type": "Button"}]},
              {"name": "Mage", "tag": "Player", "position": [-1.5, 0.9, -1.5], "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "CapsuleCollider", "radius": 0.35, "height": 1.8}]}])");
    part<EnableAndDisableButton>("LaserGroup/RotateZone").button = &at("Btn");
    steps(2);
    ASSERT_TRUE(shown("Btn"));
    for (int press = 0; press < 4; ++press) {
        ASSERT_TRUE(part<engine::Button>("Btn").click());
        steps(150);
        EXPECT_TRUE(shown("Btn")) << "press " << press + 1;
    }
    EXPECT_EQ(part<LaserControl>("LaserGroup/Emitter").rotationDegree, 90.0f);
}

}  // namespace
}  // namespace game::testing
