#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"

#include "game/mechanisms/PlateLook.h"
#include "game/mechanisms/PressButton.h"

#include "tests/game/mechanisms/MechanismFixture.h"

namespace game::testing {
namespace {

constexpr engine::Vector3 kAway{10, 0, 0};
constexpr engine::Vector3 kOnPlate{0, 0, 0};

// A plate at the origin driving the first of Target's two components (off at first), the second
// (on at first) and the object Shown (hidden at first).
class PressButtonTest : public MechanismFixture {
protected:
    void SetUp() override {
        MechanismFixture::SetUp();
        // The plates lie 5 apart and their boxes reach 1 from the centre, so a small body standing
        // on one is clear of the other. otherButton starts as null and hasAnotherButton is not set
        // here, so neither plate waits for the other until pair() is called.
        adopt(R"([
          {"name": "Target", "components": [{"type": "RotateObject", "enabled": false}, {"type": "RotateObject"}]},
          {"name": "Shown", "active": false},
          )" + plate("Plate", {0, 0, 0}, R"("otherButton": null)") +
              "," + plate("Other", {0, 0, 5}, R"("otherButton": null)") + "," +
              body("Mage", "Player", kAway) + "," + body("Bird", "Companion", {-10, 0, 0}) + "," +
              body("Crate", "Box", {20, 0, 0}) + "]");
        steps(1);
    }
    static std::string plate(const std::string& name, const engine::Vector3& at,
                             const std::string& extra) {
        // A name without an index picks the first RotateObject on Target and [1] picks the second,
        // matching what first() and second() read. The text in extra lands right after a comma, so
        // it must hold at least one field.
        return R"({"name": ")" + name + R"(", "position": [)" + numbers(at) + R"(], "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [2, 1, 2]},
            {"type": "PressButton", "anyScriptToActivated": "Target#RotateObject",
             "secondScriptToActivated": "Target#RotateObject[1]", "objectForActiveDesactive": "Shown", )" +
               extra + "}]}";
    }
    PressButton& button(const std::string& name = "Plate") { return part<PressButton>(name); }
    bool first() const { return enabled("Target", 0); }
    bool second() const { return enabled("Target", 1); }
    bool shown() const { return object("Shown")->activeSelf(); }
    float height(const std::string& name = "Plate") const {
        return object(name)->transform().position().y;
    }
    void pair() {
        for (const char* name : {"Plate", "Other"}) {
            button(name).hasAnotherButton = true;
        }
        button("Plate").otherButton = object("Other");
        button("Other").otherButton = object("Plate");
    }
};

TEST_F(PressButtonTest, ThePlateHoldsUntilTheLastPressingBodyLeaves) {
    struct Row {
        const char* body;
        engine::Vector3 to;
        bool pressed;
    };
    // The mage steps on, a box is pushed on, the mage steps off (the box keeps it pressed), the
    // box leaves (the plate is empty: it lets go); then the box comes back and the mage pushes it
    // off again, leaving first.
    const Row rows[] = {
        {"Mage", kOnPlate, true},     {"Crate", {0.5f, 0, 0}, true}, {"Mage", kAway, true},
        {"Crate", {20, 0, 0}, false}, {"Crate", {0.5f, 0, 0}, true}, {"Mage", kOnPlate, true},
        {"Crate", {20, 0, 0}, true},  {"Mage", kAway, false},
    };
    for (const Row& row : rows) {
        moveTo(row.body, row.to);
        steps(2);
        EXPECT_EQ(first(), row.pressed) << row.body;
        EXPECT_EQ(second(), !row.pressed) << row.body;
        EXPECT_EQ(shown(), row.pressed) << row.body;
        EXPECT_EQ(button().objectEntertag == "Untagged", !row.pressed) << row.body;
    }
    steps(5);
    EXPECT_GT(height(), 0.0f) << "rises once empty";
}

// A body that goes while on the plate never reports leaving; the plate lets go all the same,
// and a box that lost its tag on the way still counts as leaving.
TEST_F(PressButtonTest, BodiesThatVanishOrLoseTheirTagStillLetGo) {
    moveTo("Crate", {0.5f, 0, 0});
    steps(2);
    object("Crate")->setActive(false);
    steps(2);
    EXPECT_FALSE(first());
    EXPECT_TRUE(second());

    object("Crate")->setActive(true);
    steps(2);
    ASSERT_TRUE(first());
    object("Crate")->setTag("Untagged");
    moveTo("Crate", {20, 0, 0});
    steps(2);
    EXPECT_FALSE(first());
    EXPECT_TRUE(second());
}

TEST_F(PressButtonTest, TheMageSteppingOnAndOffSwitchesBothComponentsBack) {
    moveTo("Mage", kOnPlate);
    steps(1);
    EXPECT_NEAR(height(), -0.02f, 1e-6f) << "sinks one step's travel on entering";
    // Ten more steps tell a single sink from one that repeats: eleven sinks of 0.02 would leave
    // the plate at -0.22.
    steps(10);
    EXPECT_TRUE(first());
    EXPECT_FALSE(second());
    EXPECT_TRUE(button().buttonIsPressed);
    EXPECT_NEAR(height(), -0.02f, 1e-6f) << "sinks once";

    moveTo("Mage", kAway);
    steps(1);
    EXPECT_FALSE(first());
    EXPECT_TRUE(second());
    EXPECT_FALSE(shown());
    EXPECT_EQ(button().objectEntertag, "Untagged");
    steps(10);
    EXPECT_FALSE(button().buttonIsPressed);
    // The plate may come to rest slightly high instead of exactly at 0. Rising 0.02 a step from
    // -0.02 it first reaches about 0, and one more step can carry it to about 0.02, hence the
    // upper bound.
    EXPECT_GT(height(), 0.0f) << "rises until above its rest";
    EXPECT_LE(height(), 0.02f + 1e-6f) << "and stops within a step's travel of it";
}

TEST_F(PressButtonTest, APlateSunkOnceSinksNoFurtherForASecondBody) {
    moveTo("Mage", kOnPlate);
    steps(3);
    // The bird enters while the mage still stands on the plate, so the plate is already down; a
    // second sink would read -0.04.
    moveTo("Bird", {0.5f, 0, 0.5f});
    steps(3);
    EXPECT_NEAR(height(), -0.02f, 1e-6f);
}

TEST_F(PressButtonTest, OtherBodiesNeitherPressNorRelease) {
    moveTo("Mage", kOnPlate);
    steps(2);
    for (const char* tag : {"Coin", "Untagged", "Laser"}) {
        engine::GameObject* other = object("Crate");
        // The tag changes while the crate is far away, so its entry and its exit both happen under
        // the new tag.
        other->setTag(tag);
        moveTo("Crate", {0.5f, 0, 0});
        steps(2);
        moveTo("Crate", {20, 0, 0});
        steps(2);
        EXPECT_TRUE(first()) << tag;
        EXPECT_TRUE(shown()) << tag;
        EXPECT_EQ(button().objectEntertag, "Player") << tag;
        EXPECT_NEAR(height(), -0.02f, 1e-6f) << tag;
    }
    moveTo("Mage", kAway);
    engine::GameObject* coin = object("Crate");
    coin->setTag("Coin");
    moveTo("Crate", kOnPlate);
    // The mage's exit and the coin's entry fall in the same step, so a coin that counted would
    // keep the plate down.
    steps(5);
    EXPECT_FALSE(first());
    EXPECT_FALSE(button().buttonIsPressed);
}

TEST_F(PressButtonTest, PairedPlatesActOnlyWhileBothArePressed) {
    pair();
    moveTo("Mage", kOnPlate);
    steps(5);
    EXPECT_FALSE(first()) << "one plate of a pair enables nothing";
    EXPECT_FALSE(shown());
    EXPECT_FALSE(second()) << "but it disables the second component on every step";

    moveTo("Bird", {0, 0, 5});
    steps(2);
    EXPECT_TRUE(first());
    EXPECT_TRUE(shown());
    EXPECT_EQ(button("Other").objectEntertag, "Companion");
}

// A paired plate whose partner is missing or is no plate acts as if the partner were never
// pressed, and says so once.
TEST_F(PressButtonTest, APairWithoutItsOtherPlateNeverActs) {
    struct Case {
        const char* plate;
        engine::Vector3 at;
        const char* partner;
    };
    // The empty name stands for a null partner, while "Shown" is a real object that carries no
    // PressButton.
    for (const Case& c : {Case{"Plate", kOnPlate, ""}, Case{"Other", {0, 0, 5}, "Shown"}}) {
        engine::Log::clear();
        button(c.plate).hasAnotherButton = true;
        button(c.plate).otherButton = *c.partner != '\0' ? object(c.partner) : nullptr;
        moveTo("Mage", c.at);
        // Twenty steps on the plate show that the message is not repeated per step; the log was
        // cleared above, so the count belongs to this case alone.
        steps(20);
        EXPECT_FALSE(first()) << c.plate;
        EXPECT_FALSE(second()) << c.plate;
        EXPECT_FALSE(shown()) << c.plate;
        EXPECT_EQ(loggedContaining("otherButton is not set or has no PressButton"), 1) << c.plate;
        moveTo("Mage", kAway);
        steps(20);
    }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The plate of the chapters shows its state: pressed, its top sits lower in the pressed tint;
// left, it comes back as it was.
class PlateLookTest : public MechanismFixture {};

TEST_F(PlateLookTest, APressedPlateShowsItsTopLowerAndTinted) {
    adopt(R"([{"template": "Plate"},
      {"name": "Mage", "tag": "Player", "position": [10, 0, 0], "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]}])");
    steps(1);
    engine::GameObject* top = object("Plate/Top");
    const engine::Vector3 resting = top->transform().localPosition();
    const engine::Color restingTint = top->getComponent<engine::MeshRenderer>()->tint();
    const engine::Color pressedTint = part<PlateLook>("Plate").pressedTint;
    // If the two tints were equal, the tint checks below would pass without the plate changing
    // anything.
    ASSERT_NE(restingTint, pressedTint);

    moveTo("Mage", {0, 0.3f, 0});
    steps(3);
    // The local position leaves out any movement of the plate itself, so 0.07 is the top's own
    // travel relative to its parent.
    EXPECT_NEAR(top->transform().localPosition().y, resting.y - 0.07f, 1e-5f);
    EXPECT_EQ(top->getComponent<engine::MeshRenderer>()->tint(), pressedTint);

    moveTo("Mage", {10, 0, 0});
    steps(5);
    EXPECT_NEAR(top->transform().localPosition().y, resting.y, 1e-5f);
    EXPECT_EQ(top->getComponent<engine::MeshRenderer>()->tint(), restingTint);
}

}  // namespace
}  // namespace game::testing
