#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"

#include "game/characters/MovementController.h"
#include "game/flow/ExitPointer.h"
#include "game/flow/FloatingMarker.h"

#include "tests/game/flow/ChapterFixture.h"

namespace game::testing {
namespace {

class FloatingMarkerTest : public ChapterFixture {
protected:
    std::string prepareContent() override { return TANDEM_CONTENT_DIR; }
};

// The exit and both portals of the first chapter carry a drawn marker from their templates, which
// bobs about its place within its height and turns, without drifting over time.
TEST_F(FloatingMarkerTest, TheExitAndThePortalsCarryAMarkerThatBobsAboutItsPlaceAndTurns) {
    save({"Tutorial 01"}, 0);
    startChapter("Tutorial 01");
    for (const char* path : {"Chapter/SceneChange/Marker", "PointA/Marker", "PointB/Marker"}) {
        SCOPED_TRACE(path);
        ASSERT_NE(component<engine::MeshRenderer>(path), nullptr);
        ASSERT_TRUE(component<engine::MeshRenderer>(path)->material());
        const FloatingMarker& marker = part<FloatingMarker>(path);
        EXPECT_GT(marker.height, 0.0f);
        EXPECT_GT(marker.turnSpeed, 0.0f);
    }
    engine::Transform& marker = object("Chapter/SceneChange/Marker")->transform();
    const FloatingMarker& bob = part<FloatingMarker>("Chapter/SceneChange/Marker");
    const engine::Vector3 place{0, 4.4f, 0};
    const engine::Quaternion start = marker.localRotation();
    frames(15);
    EXPECT_NE(marker.localRotation(), start) << "it turns";
    float lowest = place.y;
    float highest = place.y;
    const int periods = 20;  // long enough for a drift to show
    for (int i = 0; i < static_cast<int>(periods * bob.period * 60.0f); ++i) {
        frames(1);
        const engine::Vector3 at = marker.localPosition();
        EXPECT_FLOAT_EQ(at.x, place.x);
        EXPECT_FLOAT_EQ(at.z, place.z);
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
    }
    EXPECT_NEAR(highest, place.y + bob.height, 0.02f);
    EXPECT_NEAR(lowest, place.y - bob.height, 0.02f);
}

// An exit far off gets an arrow on the ground beside the character under control, pointing at it;
// near enough to be in view, or hidden with its exit, it has none.
TEST_F(FloatingMarkerTest, AFarExitIsPointedAtFromBesideTheCharacterUnderControl) {
    save({"Tutorial 01"}, 0);
    startChapter();
    engine::GameObject* exit = world->createObject("FarExit");
    exit->transform().setPosition({-30.0f, 0.0f, 40.0f});
    engine::GameObject* arrow = world->createObject("Pointer");
    arrow->transform().setParent(&exit->transform());
    arrow->addComponent<engine::MeshRenderer>();
    const ExitPointer& pointer = *arrow->addComponent<ExitPointer>();
    const auto shown = [arrow] { return arrow->getComponent<engine::MeshRenderer>()->enabled(); };

    const engine::Vector3 feet = player()->transform().position();
    frames(2);
    ASSERT_TRUE(shown());
    const engine::Vector3 way = (exit->transform().position() - feet).normalized();
    const engine::Vector3 at = arrow->transform().position();
    EXPECT_NEAR((at - feet).magnitude(), pointer.distance, 0.1f);
    EXPECT_GT(engine::Vector3::dot(arrow->transform().forward(), way), 0.999f);

    place(player(), exit->transform().position() + engine::Vector3(0.0f, 0.0f, -10.0f));
    EXPECT_FALSE(shown()) << "within " << pointer.showBeyond << " m";
    place(player(), feet);
    EXPECT_TRUE(shown());
    exit->setActive(false);
    frames(1);
    EXPECT_FALSE(arrow->activeInHierarchy());
}

}  // namespace
}  // namespace game::testing
