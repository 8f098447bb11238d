#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"

#include "game/characters/OffScreenPointer.h"
#include "game/characters/SwitchMovementController.h"

#include "tests/game/flow/ChapterFixture.h"

namespace game::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

TEST(OffScreenPointerGeometry, APointOutsideTheFrameGoesToItsEdgeTowardsThePoint) {
    const Vector2 low{70, 260};
    const Vector2 high{650, 1080};  // centre (360, 670)
    const struct {
        Vector2 point, expected;
    } cases[] = {
        {{400, 700}, {400, 700}},         // inside: stays
        {{2000, 670}, {650, 670}},        // straight right
        {{360, -3000}, {360, 260}},       // straight down
        {{1520, 1830}, {650, 960}},       // up and right, the side reached first
        {{-220, 5670}, {312.44f, 1080}},  // far up and a little left, the top reached first
    };
    for (const auto& c : cases) {
        const Vector2 onEdge = OffScreenPointer::towardsEdge(c.point, low, high);
        EXPECT_NEAR(onEdge.x, c.expected.x, 0.01f) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(onEdge.y, c.expected.y, 0.01f) << c.point.x << "," << c.point.y;
    }
}

// The first tutorial on an upright phone: the exit's pointer, and each character's while the
// camera is on the other one.
class OffScreenPointerTest : public ChapterFixture {
protected:
    std::string prepareContent() override { return TANDEM_CONTENT_DIR; }
    void SetUp() override {
        ChapterFixture::SetUp();
        engine::Input::setScreenSize(720, 1280);
        save({"Tutorial 01"}, 0);
        startChapter("Tutorial 01");
    }
    static constexpr const char* kInterface = "Chapter/ChapterBase/PlayerInterface";
    bool shown(const std::string& pointer) const {
        return object(std::string(kInterface) + "/" + pointer + "/Badge")->activeSelf();
    }
    Vector2 at(const std::string& pointer) const {
        return component<engine::UiRect>(std::string(kInterface) + "/" + pointer)->screenCentre();
    }
    // A place this many metres to the right of the mage as the camera sees it.
    static Vector3 besideTheMage(float metres) {
        const Vector3 right = engine::Camera::main()->transform().right();
        return engine::GameObject::findWithTag("Player")->transform().position() +
               Vector3(right.x, 0.0f, right.z).normalized() * metres;
    }
    // A place this many metres beyond the mage, towards the top of the screen.
    static Vector3 beyondTheMage(float metres) {
        const Vector3 ahead = engine::Camera::main()->transform().forward();
        return engine::GameObject::findWithTag("Player")->transform().position() +
               Vector3(ahead.x, 0.0f, ahead.z).normalized() * metres;
    }
};

TEST_F(OffScreenPointerTest, TheExitsPointerShowsAtTheEdgeWhileTheExitIsOutOfView) {
    engine::GameObject* exit = engine::GameObject::find("SceneChange");
    ASSERT_NE(exit, nullptr);
    exit->transform().setPosition(besideTheMage(40.0f));
    frames(1);
    EXPECT_TRUE(shown("ExitPointer"));
    EXPECT_NEAR(at("ExitPointer").x, 720.0f - 70.0f, 1.0f) << "at the right edge";
    EXPECT_GT(at("ExitPointer").y, 260.0f);
    EXPECT_LT(at("ExitPointer").y, 1280.0f - 200.0f);

    exit->transform().setPosition(besideTheMage(-40.0f));
    frames(1);
    EXPECT_NEAR(at("ExitPointer").x, 70.0f, 1.0f) << "follows it to the left";

    exit->transform().setPosition(besideTheMage(2.0f));
    frames(1);
    EXPECT_FALSE(shown("ExitPointer")) << "in view";

    exit->transform().setPosition(besideTheMage(40.0f));
    engine::Input::setScreenSize(1280, 720);
    frames(1);
    EXPECT_FALSE(shown("ExitPointer")) << "a wide screen has none";

    engine::Input::setScreenSize(720, 1280);
    frames(1);
    EXPECT_TRUE(shown("ExitPointer"));
    // A cutscene's camera takes over: the way is not the player's to find then.
    engine::GameObject* cutscene = world->createObject("CutsceneCamera");
    cutscene->setTag(engine::Camera::kMainCameraTag);
    cutscene->addComponent<engine::Camera>()->setOrthographic(true);
    engine::GameObject::find("Main Camera")->setActive(false);
    frames(1);
    EXPECT_FALSE(shown("ExitPointer")) << "under a cutscene's camera";
}

// The chapter's name banner lies across the top on arrival: a badge pointing up stays below it
// while it shows, and may rise to the top margin once it has gone.
TEST_F(OffScreenPointerTest, ABadgeKeepsBelowTheChapterNameWhileItShows) {
    engine::GameObject::find("SceneChange")->transform().setPosition(beyondTheMage(60.0f));
    frames(1);
    const auto* banner =
        component<engine::UiRect>(std::string(kInterface) + "/ChapterArrival/ChapterTitle");
    ASSERT_TRUE(banner->gameObject()->activeInHierarchy());
    ASSERT_TRUE(shown("ExitPointer"));
    const auto* badge = component<engine::UiRect>(std::string(kInterface) + "/ExitPointer");
    const float bannerBottom = banner->screenCentre().y - banner->screenSize().y * 0.5f;
    EXPECT_LT(at("ExitPointer").y + badge->screenSize().y * 0.5f, bannerBottom);
    const float belowBanner = at("ExitPointer").y;

    frames(4 * 60);
    ASSERT_FALSE(banner->gameObject()->activeInHierarchy());
    EXPECT_GT(at("ExitPointer").y, belowBanner) << "up to the top margin";
    EXPECT_LT(at("ExitPointer").y, 1280.0f - 199.0f);
}

TEST_F(OffScreenPointerTest, ACharactersPointerShowsWhileTheCameraIsOnTheOtherOne) {
    EXPECT_FALSE(shown("MagePointer"));
    EXPECT_FALSE(shown("BirdPointer"));
    engine::GameObject* bird = engine::GameObject::findWithTag("Companion");
    bird->transform().setPosition(besideTheMage(-30.0f));
    frames(1);
    EXPECT_TRUE(shown("BirdPointer"));
    EXPECT_FALSE(shown("MagePointer")) << "the camera is on the mage";
    EXPECT_NEAR(at("BirdPointer").x, 70.0f, 1.0f) << "to the left";

    part<SwitchMovementController>(std::string(kInterface) + "/SwitcherController")
        .switchController();
    frames(2);
    EXPECT_TRUE(shown("MagePointer"));
    EXPECT_FALSE(shown("BirdPointer"));
    EXPECT_NEAR(at("MagePointer").x, 720.0f - 70.0f, 1.0f) << "the mage is to the right";
}

}  // namespace
}  // namespace game::testing
