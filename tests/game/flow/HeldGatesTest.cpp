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

}  // namespace
}  // namespace game::testing
