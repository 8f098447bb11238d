/*
 * Clicks the on-screen buttons to pass control between the mage and the bird, and checks the
 * controllers, the views and the puzzle buttons after each click. Handing control to the bird
 * saves the state of the puzzle buttons and hides them; handing it back restores what was saved.
 * Whether a button takes part depends on its name. The later tests give the bird control first and
 * then use its jump, which starts a cooldown of one second and slows the bird meanwhile.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"

#include "game/characters/CompanionFly.h"
#include "game/characters/SwitchMovementController.h"

#include "tests/game/characters/CharacterFixture.h"

namespace game::testing {
namespace {

TEST(SwitchWhiteList, AButtonTakesPartThroughTheFirstWordOfItsName) {
    // The name is cut at the first space, and that word has to be a piece of a listed entry, with
    // matching case. "Start Light" passes through "Start", and "BtnRotacionar 7" through
    // "BtnRotacionar", while "BtnRotacionar6" is part of no entry. A name that is empty or begins
    // with a space has an empty first word and takes no part.
    const std::pair<const char*, bool> cases[] = {
        {"StartLightBtn", true},
        {"BtnRotacionar3", true},
        {"BtnRotacionar 7", true},
        {"BonfireBtn (1)", true},
        {"StartRiddleBtn", true},
        {"Sta", true},  // a piece of an entry
        {"BtnRotacionar5 x", true},
        {"MenuBtn", false},
        {"Start Light", true},
        {"startlightbtn", false},
        {"", false},
        {" StartLightBtn", false},
        {"BtnRotacionar6", false},
    };
    for (const auto& [name, takesPart] : cases) {
        EXPECT_EQ(SwitchMovementController::takesPart(name), takesPart) << '"' << name << '"';
    }
}

class SwitchMovementControllerTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        frames(1, kFrame);
    }
    // A failed ASSERT here leaves just this helper, so the calling test would still run on to its
    // own checks.
    void clickSwitch() {
        ASSERT_TRUE(component<engine::Button>("PlayerInterface/SwitcherController").click());
    }
    void clickJump() { component<engine::Button>("PlayerInterface/CompanionJumpBtn").click(); }
    static bool shown(const std::string& path) { return object(path).activeSelf(); }
    // The order is fixed, so two snapshots can be compared as a whole. The last two buttons share
    // a name but have different parents.
    static std::vector<bool> puzzleButtons() {
        return {
            shown("PlayerInterface/StartLightBtn"),  shown("PlayerInterface/BtnRotacionar 2"),
            shown("PlayerInterface/BtnRotacionar3"), shown("PlayerInterface/Sta"),
            shown("PlayerInterface/BonfireBtn"),     shown("PlayerInterface/Hidden/BonfireBtn")};
    }
    // Checks both controllers, because one being enabled does not rule out that the other is too.
    static bool mageUnderControl() {
        return controller("Player").enabled() && !controller("Companion").enabled();
    }
    static bool birdUnderControl() {
        return controller("Companion").enabled() && !controller("Player").enabled();
    }
};

TEST_F(SwitchMovementControllerTest, StartsWithTheViewsOfTheMageUnderControl) {
    EXPECT_TRUE(mageUnderControl());
    EXPECT_FALSE(shown("PlayerInterface/CompanionJumpBtn"));
    EXPECT_TRUE(shown("PlayerInterface/CompanionFaceCam"));
    EXPECT_FALSE(shown("PlayerInterface/PlayerFaceCam"));
}

TEST_F(SwitchMovementControllerTest, HandsControlToTheBirdAndBackRestoringTheButtons) {
    const std::vector<bool> before = puzzleButtons();
    clickSwitch();
    EXPECT_TRUE(birdUnderControl());
    // All six must be hidden, whatever they were before; MenuBtn takes no part and has to stay
    // visible.
    EXPECT_EQ(puzzleButtons(), std::vector<bool>(6, false));
    EXPECT_TRUE(shown("PlayerInterface/MenuBtn"));
    EXPECT_TRUE(shown("PlayerInterface/CompanionJumpBtn"));
    EXPECT_FALSE(shown("PlayerInterface/CompanionFaceCam"));
    EXPECT_TRUE(shown("PlayerInterface/PlayerFaceCam"));

    clickSwitch();
    EXPECT_TRUE(mageUnderControl());
    EXPECT_EQ(puzzleButtons(), before);
    EXPECT_FALSE(shown("PlayerInterface/CompanionJumpBtn"));
    EXPECT_TRUE(shown("PlayerInterface/CompanionFaceCam"));
    EXPECT_FALSE(shown("PlayerInterface/PlayerFaceCam"));
}

TEST_F(SwitchMovementControllerTest, ButtonsOfTheSameNameEachComeBackAsTheyWere) {
    ASSERT_TRUE(shown("PlayerInterface/BonfireBtn"));
    ASSERT_FALSE(shown("PlayerInterface/Hidden/BonfireBtn"));
    // One of the two is visible and the other hidden, so states stored by name would give both the
    // same value on the way back.
    clickSwitch();
    clickSwitch();
    EXPECT_TRUE(shown("PlayerInterface/BonfireBtn"));
    EXPECT_FALSE(shown("PlayerInterface/Hidden/BonfireBtn"));
}

TEST_F(SwitchMovementControllerTest, ButtonsChangedWhileTheBirdIsUnderControlGetTheirSavedState) {
    clickSwitch();
    object("PlayerInterface/BtnRotacionar3").setActive(true);  // shown by some mechanism meanwhile
    clickSwitch();
    // The button was hidden when its state was saved, and that state wins over the change made in
    // between.
    EXPECT_FALSE(shown("PlayerInterface/BtnRotacionar3"));
    clickSwitch();  // a second hand-over saves the states anew
    // The button is already hidden at this point, so the call leaves no trace and the saved
    // visible state returns.
    object("PlayerInterface/StartLightBtn").setActive(false);
    clickSwitch();
    EXPECT_TRUE(shown("PlayerInterface/StartLightBtn"));
}

TEST_F(SwitchMovementControllerTest, ButtonsCreatedAfterTheFirstSwitchAreNotHidden) {
    clickSwitch();
    clickSwitch();
    // The name is one that takes part, so the button stays visible because the set of buttons is
    // settled at the first switch, not because of its name.
    engine::GameObject* late =
        world->createObject("StartRiddleBtn", &object("PlayerInterface").transform());
    late->addComponent<engine::Button>();
    clickSwitch();
    EXPECT_TRUE(late->activeSelf());
}

TEST_F(SwitchMovementControllerTest, SwitchingWhileTheStickIsHeldStopsTheMageAndMovesTheBird) {
    stick(0.0f, 1.0f);
    seconds(0.5f);
    ASSERT_GT(vertical("Player"), 0.5f);
    clickSwitch();
    // Checked without a frame in between: the switch itself has to reset the animation, as a
    // disabled controller would no longer let it decay.
    EXPECT_EQ(vertical("Player"), 0.0f);
    const engine::Vector3 mage = object("Player").transform().position();
    const engine::Vector3 bird = object("Companion").transform().position();
    // The stick is still held, so the bird has to respond in the very next frame without a new
    // press.
    frames(1, kFrame);
    EXPECT_FLOAT_EQ(controller("Companion")._movementAmount, 1.0f);
    EXPECT_GT((object("Companion").transform().position() - bird).magnitude(), 0.0f);
    seconds(0.5f);
    EXPECT_NEAR(object("Player").transform().position().x, mage.x, 1e-3f);
    EXPECT_NEAR(object("Player").transform().position().z, mage.z, 1e-3f);
    EXPECT_EQ(vertical("Player"), 0.0f);

    clickSwitch();
    EXPECT_EQ(vertical("Companion"), 0.0f);
}

TEST_F(SwitchMovementControllerTest, NothingChangesWhileBothCharactersAreFrozen) {
    // The bird's controller starts disabled, so this leaves neither character under control and
    // the click has nobody to take control from.
    controller("Player").setEnabled(false);
    const std::vector<bool> before = puzzleButtons();
    clickSwitch();
    EXPECT_FALSE(controller("Player").enabled());
    EXPECT_FALSE(controller("Companion").enabled());
    EXPECT_EQ(puzzleButtons(), before);
}

TEST_F(SwitchMovementControllerTest, AnInactiveCharacterIsNotUnderControl) {
    // The mage's controller is still enabled here; it is the inactive object that keeps the switch
    // from handing over.
    object("Player").setActive(false);
    clickSwitch();
    EXPECT_FALSE(controller("Companion").enabled());
}

// A chapter whose bird starts under control: the start-up step shows the bird's views, and the
// first hand-back has no saved states, so the buttons stay as the scene gave them.
class SwitchFromTheBirdTest : public CharacterFixture {};

TEST_F(SwitchFromTheBirdTest, FirstHandBackKeepsTheButtonsAsTheyAre) {
    // Control is swapped before the first frame, so the start-up step already finds the bird in
    // charge. That is why this fixture adds no frame of its own.
    controller("Player").setEnabled(false);
    controller("Companion").setEnabled(true);
    frames(1, kFrame);
    EXPECT_TRUE(object("PlayerInterface/CompanionJumpBtn").activeSelf());
    EXPECT_TRUE(object("PlayerInterface/PlayerFaceCam").activeSelf());
    component<engine::Button>("PlayerInterface/SwitcherController").click();
    EXPECT_TRUE(controller("Player").enabled());
    EXPECT_TRUE(object("PlayerInterface/StartLightBtn").activeSelf());
    EXPECT_FALSE(object("PlayerInterface/BtnRotacionar3").activeSelf());
    EXPECT_FALSE(object("PlayerInterface/CompanionJumpBtn").activeSelf());
}

class CompanionFlyTest : public SwitchMovementControllerTest {
protected:
    void SetUp() override {
        SwitchMovementControllerTest::SetUp();
        seconds(0.5f);  // the bird settles on the ground
        clickSwitch();
    }
    static float riseSpeed() { return component<engine::Rigidbody>("Companion").velocity().y; }
};

TEST_F(CompanionFlyTest, JumpKicksTheBirdUpAndSlowsItForASecond) {
    clickJump();
    frames(1, kFrame);
    const float kicked = riseSpeed();
    // The reading comes one frame after the kick, when gravity has already taken a little off,
    // hence the tolerance.
    EXPECT_NEAR(kicked, 5.0f, 0.25f);  // an impulse of 5 on a body of mass 1
    EXPECT_EQ(controller("Companion").moveSpeed, 1.5f);
    EXPECT_FALSE(component<CompanionFly>("PlayerInterface").canFly);

    seconds(0.5f);
    const float falling = riseSpeed();
    clickJump();  // within the second: ignored
    frames(1, kFrame);
    // An accepted jump would have raised the speed by about 5; a lower value than before shows
    // that gravity alone was at work.
    EXPECT_LT(riseSpeed(), falling);

    // Together with the two single frames and the half second above, this makes 1.02 seconds since
    // the first jump, just past the cooldown.
    seconds(0.48f);  // one second after the jump
    EXPECT_TRUE(component<CompanionFly>("PlayerInterface").canFly);
    EXPECT_EQ(controller("Companion").moveSpeed, 3.0f);
    const float before = riseSpeed();
    clickJump();
    frames(1, kFrame);
    // The bird may be falling when it jumps again, so the gain is measured against the speed just
    // before and not against zero.
    EXPECT_GT(riseSpeed(), before + 4.0f);
}

TEST_F(CompanionFlyTest, SpeedComesBackAsThreeWhateverItWasBefore) {
    // A speed other than 3 shows that the cooldown ends by setting a fixed value, not by restoring
    // the earlier one.
    controller("Companion").moveSpeed = 2.0f;
    clickJump();
    seconds(1.1f);
    EXPECT_EQ(controller("Companion").moveSpeed, 3.0f);
}

TEST_F(CompanionFlyTest, CooldownRunsOnAfterControlGoesBackToTheMage) {
    clickJump();
    // Control changes during the cooldown, which has to run to its end even though the bird's
    // controller is disabled.
    clickSwitch();
    EXPECT_FALSE(object("PlayerInterface/CompanionJumpBtn").activeSelf());
    seconds(1.1f);
    EXPECT_TRUE(component<CompanionFly>("PlayerInterface").canFly);
    EXPECT_EQ(controller("Companion").moveSpeed, 3.0f);
}

}  // namespace
}  // namespace game::testing
