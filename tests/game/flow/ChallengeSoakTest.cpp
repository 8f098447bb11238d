#include <cstdlib>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Log.h"

#include "tests/game/flow/ChapterFixture.h"

namespace game::testing {
namespace {

// Random input in each kind of challenge, under the sanitizers: taps and drags anywhere on the
// screen (the interface's buttons among them), the stick in any direction, held or let go. The
// chapter must live through it: no sanitizer fault, and both characters there while it lasts. A
// longer run sets TANDEM_SOAK_SECONDS (game seconds per chapter) and TANDEM_SOAK_SEED.
class ChallengeSoakTest : public ChapterFixture {
protected:
    std::string prepareContent() override { return TANDEM_CONTENT_DIR; }

    static double soakSeconds() {
        const char* seconds = std::getenv("TANDEM_SOAK_SECONDS");
        return seconds != nullptr ? std::atof(seconds) : 20.0;
    }
    static unsigned soakSeed() {
        const char* seed = std::getenv("TANDEM_SOAK_SEED");
        return seed != nullptr ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 27u;
    }

    // One frame of random input: a finger goes down, moves or lifts; the stick changes now and
    // then.
    void randomFrame(std::mt19937& random, bool& fingerDown) {
        std::uniform_real_distribution<float> x(0.0f,
                                                static_cast<float>(engine::Input::screenWidth()));
        std::uniform_real_distribution<float> y(0.0f,
                                                static_cast<float>(engine::Input::screenHeight()));
        std::uniform_int_distribution<int> choice(0, 9);
        const engine::Vector2 at(x(random), y(random));
        switch (choice(random)) {
            case 0:
            case 1:
                if (fingerDown) {
                    engine::Input::fingerUp(0, at);
                } else {
                    engine::Input::fingerDown(0, at);
                }
                fingerDown = !fingerDown;
                break;
            case 2:
                if (fingerDown) {
                    engine::Input::fingerMove(0, at);
                }
                break;
            case 3: {
                std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
                engine::Input::setHeldStick(engine::Vector2(axis(random), axis(random)));
                break;
            }
            case 4:
                engine::Input::setHeldStick(std::nullopt);
                break;
            default:
                break;
        }
    }
};

TEST_F(ChallengeSoakTest, RandomInputInEveryKindOfChallengeBreaksNothing) {
    // Each kind of challenge, and the zone where the mage starts it: the mage is put back there
    // every few seconds, so the taps find its buttons and windows open.
    const struct {
        const char* scene;
        const char* zone;  // null: wherever the chapter starts
    } challenges[] = {
        {"Chapter 11", "StartZone"},  {"Chapter 12", "RiddleStation"},
        {"Chapter 07", "RotateZone"}, {"Chapter 03", "BonfireZone"},
        {"Chapter 34", nullptr},
    };
    for (const auto& [scene, zone] : challenges) {
        SCOPED_TRACE(scene);
        restart();
        save({"Tutorial 01", scene}, 5);
        startChapter(scene);
        std::mt19937 random(soakSeed());
        bool fingerDown = false;
        const int frameCount = static_cast<int>(soakSeconds() * 60.0);
        ASSERT_TRUE(zone == nullptr || engine::GameObject::find(zone) != nullptr) << zone;
        for (int frame = 0; frame < frameCount; ++frame) {
            const bool inChapter = engine::SceneManager::current().activeSceneName() == scene;
            engine::GameObject* start = zone != nullptr && inChapter && frame % (5 * 60) == 0
                                            ? engine::GameObject::find(zone)
                                            : nullptr;
            if (start != nullptr && player() != nullptr) {
                player()->transform().setPosition(start->transform().position());
            }
            randomFrame(random, fingerDown);
            frames(1);
            // A tap may well lead out through the in-game menu; in the chapter both stay.
            if (engine::SceneManager::current().activeSceneName() == scene) {
                ASSERT_NE(player(), nullptr) << "frame " << frame;
                ASSERT_NE(companion(), nullptr) << "frame " << frame;
            }
        }
        engine::Input::setHeldStick(std::nullopt);
    }
}

}  // namespace
}  // namespace game::testing
