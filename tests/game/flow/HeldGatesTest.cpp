#include <string>

#include <gtest/gtest.h>

#include "tests/game/flow/ChapterFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

// "Chapter 15" and "Chapter 18" bar the way with a stone gate that its plate keeps down: the gate
// is open only while something stands on the plate, so the mage needs the crate to hold it while
// walking through. A mage who steps on and off the plate finds the gate back in place.
class HeldGatesTest : public ChapterFixture {
protected:
    std::string prepareContent() override { return TANDEM_CONTENT_DIR; }

    bool gateShown() const { return object("Gate")->activeSelf(); }
    Vector3 plate() const { return object("GatePlate")->transform().position(); }
};

TEST_F(HeldGatesTest, TheGateIsOpenOnlyWhileItsPlateIsPressed) {
    for (const char* chapter : {"Chapter 15", "Chapter 18"}) {
        SCOPED_TRACE(chapter);
        save({"Tutorial 01", chapter}, 0);
        startChapter(chapter);
        const Vector3 aside = plate() + Vector3(-2.0f, 0.0f, -1.5f);
        ASSERT_TRUE(gateShown());

        place(player(), plate(), 10);
        EXPECT_FALSE(gateShown()) << "the mage on the plate opens it";
        place(player(), aside, 10);
        EXPECT_TRUE(gateShown()) << "and it closes once the mage steps off";

        place(object("Crate"), plate() + Vector3(0.0f, 0.4f, 0.0f), 30);
        EXPECT_FALSE(gateShown()) << "the crate on the plate opens it";
        place(player(), plate() + Vector3(0.0f, 0.0f, 0.8f), 10);
        place(player(), aside, 10);
        EXPECT_FALSE(gateShown()) << "the crate keeps it open after the mage steps on and off";

        place(object("Crate"), aside + Vector3(-1.5f, 0.4f, 0.0f), 10);
        EXPECT_TRUE(gateShown()) << "the crate taken off closes it";
    }
}

// The crate plates of Chapters 21 to 27 hold their bridges up the same way: the mage stepping on
// and off raises the bridge and lets it sink back, so the crate is what keeps it up.
TEST_F(HeldGatesTest, ACratePlateHoldsItsBridgeUpOnlyWhilePressed) {
    const struct {
        const char* chapter;
        const char* plate;
        const char* bridge;
    } plates[] = {{"Chapter 21", "Plate1", "Bridge1"}, {"Chapter 21", "Plate2", "Bridge2"},
                  {"Chapter 23", "Plate1", "Bridge1"}, {"Chapter 25", "Plate1", "Bridge1"},
                  {"Chapter 26", "Plate1", "Bridge1"}, {"Chapter 27", "Plate1", "Bridge1"}};
    for (const auto& [chapter, plate, bridge] : plates) {
        SCOPED_TRACE(std::string(chapter) + " " + plate);
        save({"Tutorial 01", chapter}, 0);
        startChapter(chapter);
        const engine::Transform& deck = object(bridge)->transform();
        const float home = deck.position().y;
        const Vector3 on = object(plate)->transform().position();
        place(player(), on, 300);
        EXPECT_GT(deck.position().y, home + 2.0f) << "the mage on the plate raises it";
        place(player(), on + Vector3(0.0f, 0.0f, -2.5f), 300);
        EXPECT_LT(deck.position().y, home + 0.5f) << "and it sinks back once she steps off";
    }
}

}  // namespace
}  // namespace game::testing
