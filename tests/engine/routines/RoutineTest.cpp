/*
 * Checks when coroutine routines run, wait and stop as the world steps frames. A small behaviour
 * notes each step with the current frame number in a list owned by the fixture, and the tests
 * compare that list with the expected frames. Routines start inside the startRoutine call and
 * later resume from the world's frame step, so nothing moves on until frames are run.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

// Writes what its routines do, with the frame number, into a shared list.
class Stepper : public Behaviour {
public:
    // Has to be set before a routine starts, since note dereferences it without a check; the
    // fixture's make does this.
    std::vector<std::string>* out = nullptr;

    void note(const std::string& what) {
        out->push_back(std::to_string(Time::frameCount()) + " " + what);
    }

    // Each tick is followed by a wait, so "done" comes one frame after the last tick: counting(2)
    // started at frame 0 ticks at 0 and 1 and is done at 2.
    Routine counting(int times) {
        for (int i = 0; i < times; ++i) {
            note("tick " + std::to_string(i));
            co_await WaitForFrame{};
        }
        note("done");
    }
    Routine waitingSeconds(float seconds) {
        note("wait");
        co_await WaitForSeconds{seconds};
        note("waited");
    }
    Routine inner() {
        note("inner begins");
        co_await WaitForFrame{};
        note("inner ends");
    }
    Routine outer() {
        note("outer begins");
        // Awaiting another routine runs it in place: its first part runs in the same frame, and
        // when it ends the outer one goes on in that frame too, without a further wait.
        co_await inner();
        note("outer ends");
    }
};

class RoutineTest : public WorldFixture {
protected:
    Stepper* make(const std::string& name) {
        GameObject* object = world->createObject(name);
        auto* stepper = object->addComponent<Stepper>();
        stepper->out = &lines;
        return stepper;
    }
    std::vector<std::string> lines;
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitThenOncePerFrame) {
    Stepper* s = make("S");
    s->startRoutine(s->counting(2));
    EXPECT_EQ(lines, (std::vector<std::string>{"0 tick 0"}));
    // One frame more than the routine needs, to show that nothing is noted after "done".
    frames(3);
    EXPECT_EQ(lines, (std::vector<std::string>{"0 tick 0", "1 tick 1", "2 done"}));
    EXPECT_EQ(world->routines().activeCount(), 0u);
}

TEST_F(RoutineTest, SecondsWaitResumesOnTheFirstFrameThatReachesIt) {
    Stepper* s = make("S");
    s->startRoutine(s->waitingSeconds(0.1f));
    frames(3, 0.03f);  // game time 0.03, 0.06, 0.09
    EXPECT_EQ(lines, (std::vector<std::string>{"0 wait"}));
    frames(1, 0.03f);
    EXPECT_EQ(lines.back(), "4 waited") << "frame 4 is the first at or past 0.1 s";
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsInsideTheOuterOne) {
    Stepper* s = make("S");
    s->startRoutine(s->outer());
    frames(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"0 outer begins", "0 inner begins", "1 inner ends",
                                               "1 outer ends"}));
}

TEST_F(RoutineTest, DeactivatingStopsRoutinesButDisablingDoesNot) {
    Stepper* disabled = make("Disabled");
    Stepper* deactivated = make("Deactivated");
    disabled->startRoutine(disabled->counting(3));
    deactivated->startRoutine(deactivated->counting(3));
    // Drops the two "tick 0" lines noted at the start, leaving only what happens after the changes
    // below.
    lines.clear();

    disabled->setEnabled(false);
    deactivated->gameObject()->setActive(false);
    frames(3);
    // Activating the object again must not revive its routine. The lines carry no object name, so
    // a revived one would show as extra lines in the list.
    deactivated->gameObject()->setActive(true);
    frames(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"1 tick 1", "2 tick 2", "3 done"}));
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutinesAndHandlesReadNull) {
    Stepper* s = make("S");
    s->startRoutine(s->counting(5));
    // After the destroy the plain pointer must not be used, so the test asks the handle, which
    // reads as null once its object is gone.
    Ref<Stepper> handle(s);
    world->destroyImmediate(*s->gameObject());
    EXPECT_FALSE(handle);
    frames(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"0 tick 0"}));
}

TEST_F(RoutineTest, ARoutineCannotStartOnAnInactiveObject) {
    Stepper* s = make("S");
    s->gameObject()->setActive(false);
    // Calling counting only creates the routine. The empty list below shows that its body does not
    // begin until startRoutine accepts it.
    EXPECT_FALSE(s->startRoutine(s->counting(1)));
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(Log::contains("A routine cannot start on the inactive object S"));
}

// A wait, and a delayed destroy, end on the frame whose game time reaches them, however many
// frames of a duration given in decimals (or of a display rate) lie before and during them.
TEST_F(RoutineTest, WaitsAndDelaysEndOnTheFrameThatReachesThem) {
    struct Case {
        float frame;
        int startAfter;  // frames before the wait begins
        float seconds;
        std::uint64_t endsOn;
    };
    // The last number is an absolute frame count. Ten frames of 0.02 s and a wait of 0.1 s end on
    // 10 + 5 = 15; with frames of 0.03 s the third reaches only 0.09 s, so a wait of 0.1 s ends on
    // the fourth. The case of 3000 frames shows up rounding error that builds up when a step such
    // as 0.02, which has no exact binary form, is added many times.
    const Case cases[] = {{0.02f, 0, 2.0f, 100},       {0.02f, 0, 60.0f, 3000},
                          {0.02f, 10, 0.1f, 15},       {1.0f / 60.0f, 0, 1.0f, 60},
                          {1.0f / 60.0f, 7, 0.5f, 37}, {0.03f, 0, 0.1f, 4},
                          {0.1f, 2, 0.1f, 3}};
    for (const Case& c : cases) {
        // Each case needs the frame count to begin again from 0, as its expected end is counted
        // from there.
        restart();
        lines.clear();
        frames(c.startAfter, c.frame);
        Stepper* s = make("S");
        s->startRoutine(s->waitingSeconds(c.seconds));
        GameObject* doomed = world->createObject("Doomed");
        const Ref<GameObject> doomedRef(doomed);
        world->destroy(*doomed, c.seconds);
        // Zero means not gone yet, which cannot clash with a real result because the count is at
        // least 1 after a step.
        std::uint64_t goneAfter = 0;
        // Goes on past the expected frame, so an end that comes one frame late is recorded with
        // its own number and reported as such.
        while (Time::frameCount() < c.endsOn + 2) {
            world->step(c.frame);
            if (!doomedRef && goneAfter == 0) {
                goneAfter = Time::frameCount();
            }
        }
        const std::string what = std::to_string(c.seconds) + " s after " +
                                 std::to_string(c.startAfter) + " frames of " +
                                 std::to_string(c.frame) + " s";
        EXPECT_EQ(lines.back(), std::to_string(c.endsOn) + " waited") << what;
        EXPECT_EQ(goneAfter, c.endsOn) << what;
    }
}

}  // namespace
}  // namespace engine::testing
