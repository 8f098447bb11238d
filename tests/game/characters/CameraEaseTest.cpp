/*
 * Checks how the camera eases small changes of the rig's height and how the fall fade runs its
 * course. Each camera test moves the rig in a single step and measures how far the camera trails
 * the place it would have if rigidly attached. The fade test follows the canvas alpha from the
 * moment play() is called.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"

#include "game/characters/FallFade.h"

#include "tests/game/GameWorldFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

// A rig turned as the chapters' is, with the eased camera 40 m behind it.
class CameraEaseTest : public GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        adopt(R"([{"name": "Pivot", "rotation": [30, 45, 0], "children": [
            {"name": "Cam", "position": [0, 0, -40], "components": [{"type": "CameraEase"}]}]}])");
        // Lets the camera settle on the rig before a test moves it.
        frames(1);
    }
    engine::Transform& rig() { return object("Pivot")->transform(); }
    engine::Transform& camera() { return object("Pivot/Cam")->transform(); }
    // How far the camera shows below (negative) or above its place under the rig.
    float lag() { return camera().position().y - rig().transformPoint({0.0f, 0.0f, -40.0f}).y; }
};

TEST_F(CameraEaseTest, AHopIsEasedInHeightOnlyAndSettlesWithinAFractionOfASecond) {
    const engine::Quaternion turned = camera().rotation();
    rig().setPosition(rig().position() + Vector3(0.0f, 0.4f, 0.0f));
    frames(1);
    // More than half of the 0.4 m hop is still to be made up after one frame.
    EXPECT_LT(lag(), -0.2f) << "the view does not jump with the rig";
    // Sideways the camera sits on its rigid place at once; easing x or z as well would make the
    // view drift.
    EXPECT_NEAR(camera().position().x, rig().transformPoint({0.0f, 0.0f, -40.0f}).x, 1e-4f);
    EXPECT_NEAR(camera().position().z, rig().transformPoint({0.0f, 0.0f, -40.0f}).z, 1e-4f);
    frames(18);  // 0.3 s
    EXPECT_NEAR(lag(), 0.0f, 0.01f) << "back on the rig's pose";
    EXPECT_TRUE(camera().rotation() == turned) << "the yaw steering reads is untouched";
}

TEST_F(CameraEaseTest, ATallJumpIsFollowedAtOnce) {
    rig().setPosition(rig().position() + Vector3(0.0f, 6.0f, 0.0f));  // a respawn or a portal
    frames(1);
    // A 6 m step is beyond what gets eased, so nothing may be left to catch up after one frame.
    EXPECT_NEAR(lag(), 0.0f, 1e-4f);
}

TEST_F(CameraEaseTest, AFallFadesToBlackAndBack) {
    adopt(R"([{"name": "Fade", "components": [{"type": "Canvas"}, {"type": "UiRect"},
              {"type": "FallFade", "seconds": 0.6}]}])");
    frames(1);
    const engine::Canvas* canvas = component<engine::Canvas>("Fade");
    EXPECT_FLOAT_EQ(canvas->alpha(), 0.0f);
    component<FallFade>("Fade")->play();
    // No frame has run since play(), so the screen turns black within the call itself.
    EXPECT_FLOAT_EQ(canvas->alpha(), 1.0f);
    frames(12);  // 0.2 s: still black
    EXPECT_FLOAT_EQ(canvas->alpha(), 1.0f);
    // Of the 0.6 s, 0.4 s have now passed and the black is partly gone. The 20 frames that follow
    // bring the total past 0.7 s, after the end.
    frames(12);
    EXPECT_GT(canvas->alpha(), 0.0f);
    EXPECT_LT(canvas->alpha(), 1.0f);
    frames(20);
    EXPECT_FLOAT_EQ(canvas->alpha(), 0.0f);
}

}  // namespace
}  // namespace game::testing
