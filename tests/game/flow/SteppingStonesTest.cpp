#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"

#include "tests/game/flow/ChapterFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

// "Tutorial 02" teaches the bird's hop over stepping stones: each gap on the way is too wide for
// either character to walk across, and narrow enough that a hop taken anywhere on the last third
// of a stone (and as near the shore's edge) lands on the next one.
class SteppingStonesTest : public ChapterFixture {
protected:
    std::string prepareContent() override { return TANDEM_CONTENT_DIR; }
    void SetUp() override {
        ChapterFixture::SetUp();
        save({"Tutorial 01", "Tutorial 02"}, 0);
        startChapter("Tutorial 02");
    }

    struct Box {
        Vector3 centre;
        Vector3 size;
    };
    Box block(const std::string& name) const {
        const engine::Transform& t = object("Ground/" + name)->transform();
        return {t.position(), t.lossyScale()};
    }
    // The point on top of `from`, `back` metres before its edge facing `to` along x or z, in the
    // middle of the span the two share across.
    static Vector3 takeOff(const Box& from, const Box& to, bool alongX, float back) {
        float Vector3::*axis = alongX ? &Vector3::x : &Vector3::z;
        float Vector3::*across = alongX ? &Vector3::z : &Vector3::x;
        Vector3 at = from.centre;
        const float low = std::max(from.centre.*across - from.size.*across / 2,
                                   to.centre.*across - to.size.*across / 2);
        const float high = std::min(from.centre.*across + from.size.*across / 2,
                                    to.centre.*across + to.size.*across / 2);
        at.*across = (low + high) / 2;
        const float sign = to.centre.*axis > from.centre.*axis ? 1.0f : -1.0f;
        at.*axis += sign * (from.size.*axis / 2 - back);
        at.y = from.centre.y + from.size.y / 2;
        return at;
    }
    static bool standsOn(const engine::GameObject& character, const Box& top) {
        const Vector3 at = character.transform().position();
        return std::abs(at.x - top.centre.x) <= top.size.x / 2 &&
               std::abs(at.z - top.centre.z) <= top.size.z / 2 &&
               std::abs(at.y - (top.centre.y + top.size.y / 2)) < 0.05f;
    }
    // Holds the stick so that the character heads along `direction` on the ground, as the player
    // sees it from the camera.
    void holdTowards(const Vector3& direction) {
        const engine::Transform& camera =
            object("Chapter/ChapterBase/CameraPivot/Main Camera")->transform();
        Vector3 right = camera.right();
        Vector3 forward = camera.forward();
        right.y = forward.y = 0;
        engine::Input::setHeldStick(engine::Vector2{Vector3::dot(direction, right.normalized()),
                                                    Vector3::dot(direction, forward.normalized())});
    }
    void click(const std::string& path) {
        ASSERT_TRUE(object(path)->getComponent<engine::Button>()->click()) << path;
    }
};

TEST_F(SteppingStonesTest, EveryGapTakesAHopFromTheLastThirdOfAStone) {
    struct Gap {
        const char* from;
        const char* to;
        bool alongX;
        float lastThird;  // of the stone the hop leaves from; the shore's the first stone's
    };
    const Gap gaps[] = {
        {"Shore", "StoneOne", false, block("StoneOne").size.z / 3},
        {"StoneOne", "StoneTwo", false, block("StoneOne").size.z / 3},
        {"StoneTwo", "Isle", true, block("StoneTwo").size.x / 3},
    };
    click("Chapter/ChapterBase/PlayerInterface/SwitcherController");
    frames(2);
    engine::GameObject* bird = companion();
    ASSERT_NE(bird, nullptr);
    for (const Gap& gap : gaps) {
        const Box from = block(gap.from);
        const Box to = block(gap.to);
        Vector3 direction = to.centre - from.centre;
        (gap.alongX ? direction.z : direction.x) = 0;
        direction = direction.normalized();
        for (const float back : {0.05f, gap.lastThird}) {
            SCOPED_TRACE(std::string(gap.from) + " to " + gap.to + ", " + std::to_string(back) +
                         " m before the edge");
            place(bird, takeOff(from, to, gap.alongX, back), 30);
            holdTowards(direction);
            click("Chapter/ChapterBase/PlayerInterface/CompanionJumpBtn");
            frames(66);  // about the length of a hop
            engine::Input::setHeldStick(std::nullopt);
            frames(30);
            EXPECT_TRUE(standsOn(*bird, to))
                << bird->transform().position().x << " " << bird->transform().position().y << " "
                << bird->transform().position().z;
            frames(40);  // the hop's cooldown
        }
    }
}

TEST_F(SteppingStonesTest, NeitherCharacterWalksAcrossAGap) {
    const Box shore = block("Shore");
    const Box stone = block("StoneOne");
    for (const bool asBird : {false, true}) {
        SCOPED_TRACE(asBird ? "the bird" : "the mage");
        if (asBird) {
            click("Chapter/ChapterBase/PlayerInterface/SwitcherController");
            frames(2);
        }
        engine::GameObject* walker = asBird ? companion() : player();
        place(walker, takeOff(shore, stone, false, 1.5f), 30);
        holdTowards({0, 0, 1});
        frames(60);
        engine::Input::setHeldStick(std::nullopt);
        frames(60);
        EXPECT_FALSE(standsOn(*walker, stone));
    }
}

// The hop is taught with a short first gap; the gaps after it are clearly longer, so a player
// feels the step up.
TEST_F(SteppingStonesTest, TheFirstGapIsClearlyTheShortest) {
    const auto gap = [this](const char* from, const char* to, float Vector3::*axis) {
        const Box a = block(from);
        const Box b = block(to);
        const float near =
            std::min(a.centre.*axis + a.size.*axis / 2, b.centre.*axis + b.size.*axis / 2);
        const float far =
            std::max(a.centre.*axis - a.size.*axis / 2, b.centre.*axis - b.size.*axis / 2);
        return far - near;
    };
    const float first = gap("Shore", "StoneOne", &Vector3::z);
    for (const float later :
         {gap("StoneOne", "StoneTwo", &Vector3::z), gap("StoneTwo", "Isle", &Vector3::x)}) {
        EXPECT_GE(later, first * 1.25f) << first << " m first, " << later << " m later";
    }
}

}  // namespace
}  // namespace game::testing
