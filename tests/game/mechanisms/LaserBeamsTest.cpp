/*
 * Checks how beams light relays and gems, and how gems pass that on to the things they switch. A
 * beam is either cast by an emitter or stood in for by a body tagged "Laser" that the test moves
 * into a volume, which makes the step of entering and leaving exact. Results are read from the hit
 * boxes, the gems' lights and the enabled state of the targets, usually one or two fixed steps
 * after the change. The last fixture writes its own scenes and checks which chapter's gem is
 * recorded in the settings.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/assets/SceneManager.h"
#include "engine/platform/Settings.h"

#include "game/mechanisms/EnableGemAnimatorParticle.h"
#include "game/mechanisms/GemEnable.h"
#include "game/mechanisms/LaserUIController.h"

#include "tests/game/mechanisms/LaserFixture.h"

namespace game::testing {
namespace {

class LaserBeamsTest : public LaserFixture {
protected:
    // Reads the gem's own Light child. The "#Light" in the _script entries belongs to the targets,
    // such as Bridge, whose state enabled() gives.
    bool lit(const std::string& gem) const { return shown(gem + "/Light"); }
    bool animating(const std::string& gem) const { return part<engine::Animator>(gem).enabled(); }
};

// The emitter's beam runs along z into relay R1, whose beam runs along x into R2, whose beam
// runs back along z into the gem. Fixed steps tick in scene order, so a chain listed from its
// far end sees each link go dark one step after the link above it.
TEST_F(LaserBeamsTest, AChainOfRelaysGoesDarkLinkByLinkWhenItsBeamIsSwitchedOff) {
    struct Order {
        const char* name;
        bool fromFarEnd;
        std::vector<int> darkAfter;  // steps until R1's beam, R2's beam and the gem are dark
    };
    // From the far end, the gem and R2 have already ticked when R1 goes dark in step 1, so R2
    // follows in step 2 and the gem in step 3. From the emitter, each link ticks after the one
    // above it and sees the change within the same step.
    const Order orders[] = {{"from the far end", true, {1, 2, 3}},
                            {"from the emitter", false, {1, 1, 1}}};
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        std::vector<std::string> parts = {
            laserGroup("Laser", {0, 1, 0}, 0.0f, 3.6f), relay("R1", {0, 1, 4}, 90.0f, 3.6f),
            relay("R2", {4, 1, 4}, 180.0f, 2.4f),
            gem("Gem", {4, 1, 1}, R"("_script": ["Bridge#Light"])"), target("Bridge")};
        if (order.fromFarEnd) {
            parts = {parts[4], parts[3], parts[2], parts[1], parts[0]};
        }
        // A comma goes before each part but the first, which is recognised by the string still
        // being just the opening bracket.
        std::string scene = "[";
        for (const std::string& p : parts) {
            scene += (scene.size() > 1 ? "," : "") + p;
        }
        // Both orders use the same object names, so the scene of the first has to go before the
        // second is built.
        world->clearScene();
        adopt(scene + "]");
        // Gives the light time to run down the whole chain. The assertions then make sure that
        // every link was lit, as the counts below mean nothing otherwise.
        steps(6);
        ASSERT_TRUE(shown("R1/LaserHitBox"));
        ASSERT_TRUE(shown("R2/LaserHitBox"));
        ASSERT_TRUE(lit("Gem"));
        ASSERT_TRUE(enabled("Bridge"));

        at("Laser/Emitter/LaserHitBox").setActive(false);
        // Zero stands for "not dark yet". A link that stays lit keeps its 0 and fails the
        // comparison, since the expected steps start at 1.
        std::vector<int> darkAfter(3, 0);
        for (int step = 1; step <= 5; ++step) {
            steps(1);
            // The last link counts as dark when the gem's light and the bridge it switches are
            // both off.
            const bool dark[] = {!shown("R1/LaserHitBox"), !shown("R2/LaserHitBox"),
                                 !lit("Gem") && !enabled("Bridge")};
            for (std::size_t link = 0; link < 3; ++link) {
                // Keeps the first dark step; later steps find the link still dark and must not
                // overwrite it.
                if (dark[link] && darkAfter[link] == 0) {
                    darkAfter[link] = step;
                }
            }
        }
        EXPECT_EQ(darkAfter, order.darkAfter);
    }
}

TEST_F(LaserBeamsTest, ARelayFollowsTheBeamInAndOutOfItsVolume) {
    adopt("[" + relay("R1", {0, 1, 0}, 90.0f, 3.0f) + "," +
          body("Beam", "Laser", {0, 1, -5}, true) + "]");
    steps(1);
    moveTo("Beam", {0, 1, 0});
    steps(1);
    EXPECT_TRUE(shown("R1/LaserHitBox"));
    // The relay remembers which object lit it. Once the beam has left, that reference must be
    // empty again, as checked at the end.
    EXPECT_EQ(part<DetectLaser>("R1").checkIfHaveObject.get(), &at("Beam"));
    moveTo("Beam", {0, 1, -5});
    steps(1);
    EXPECT_FALSE(shown("R1/LaserHitBox"));
    EXPECT_FALSE(part<DetectLaser>("R1").checkIfHaveObject);
}

TEST_F(LaserBeamsTest, PairedGemsActOnlyThroughTheGemLitSecond) {
    // Each gem names the other as its partner and has a door of its own, so the doors tell which
    // of the two gems acted.
    adopt("[" +
          gem("GemA", {0, 1, 0},
              R"("_script": ["DoorA#Light"], "hasAnotherGem": true, "otherGem": "GemB")") +
          "," +
          gem("GemB", {3, 1, 0},
              R"("_script": ["DoorB#Light"], "hasAnotherGem": true, "otherGem": "GemA")") +
          "," + target("DoorA") + "," + target("DoorB") + "," +
          body("BeamA", "Laser", {0, 1, -5}, true) + "," +
          body("BeamB", "Laser", {3, 1, -5}, true) + "]");
    steps(1);
    moveTo("BeamA", {0, 1, 0});
    steps(2);
    EXPECT_TRUE(lit("GemA"));
    EXPECT_FALSE(enabled("DoorA"));
    EXPECT_FALSE(enabled("DoorB"));

    moveTo("BeamB", {3, 1, 0});
    steps(2);
    EXPECT_TRUE(lit("GemB"));
    // Both gems are lit now, but DoorA stays off: GemA was lit while its partner was dark, and it
    // does not catch up later.
    EXPECT_FALSE(enabled("DoorA"));
    EXPECT_TRUE(enabled("DoorB"));

    // Going dark disables the dark gem's own entry only.
    moveTo("BeamA", {0, 1, -5});
    steps(1);
    EXPECT_FALSE(lit("GemA"));
    EXPECT_TRUE(enabled("DoorB"));
    // GemB has stayed lit, so this time GemA is the second one and its own door opens.
    moveTo("BeamA", {0, 1, 0});
    steps(1);
    EXPECT_TRUE(enabled("DoorA"));

    // Both beams cut upstream, then only B lit again: A is dark, so the pair does not hold.
    part<engine::Behaviour>("DoorB").setEnabled(false);
    // The beams are switched off where they stand, so no gem sees its beam move out of the volume
    // and has to notice the loss itself.
    at("BeamA").setActive(false);
    at("BeamB").setActive(false);
    steps(2);
    at("BeamB").setActive(true);
    steps(2);
    EXPECT_TRUE(lit("GemB"));
    EXPECT_FALSE(enabled("DoorB"));
}

TEST_F(LaserBeamsTest, AGemSwitchesItsTwoEntriesAndWatchesItsBeam) {
    // The two entries work in opposite ways: the first is enabled while the gem is lit, the second
    // while it is dark.
    adopt("[" + gem("Gem", {0, 1, 0}, R"("_script": ["Bridge#Light", "Barrier#Light"])") + "," +
          target("Bridge") + "," + target("Barrier") + "," +
          body("Beam", "Laser", {0, 1, -5}, true) + "," + body("Mage", "Player", {0, 1, -8}) + "]");
    // Sets the second entry to the state that goes with a dark gem, so that lighting the gem has
    // something to switch off.
    part<engine::Behaviour>("Barrier").setEnabled(true);
    steps(1);
    moveTo("Beam", {0, 1, 0});
    steps(1);
    EXPECT_TRUE(lit("Gem"));
    EXPECT_TRUE(animating("Gem"));
    EXPECT_TRUE(enabled("Bridge"));
    EXPECT_FALSE(enabled("Barrier"));

    // A character walking through changes nothing.
    moveTo("Mage", {0, 1, 0});
    steps(1);
    moveTo("Mage", {0, 1, -8});
    steps(1);
    EXPECT_TRUE(animating("Gem"));
    EXPECT_TRUE(lit("Gem"));
    EXPECT_TRUE(enabled("Bridge"));

    // Switched off without leaving: dark and still on the next step, and again on every step
    // after.
    at("Beam").setActive(false);
    steps(1);
    EXPECT_FALSE(lit("Gem"));
    EXPECT_FALSE(animating("Gem"));
    EXPECT_FALSE(part<GemEnable>("Gem").gemTouch);
    EXPECT_FALSE(enabled("Bridge"));
    EXPECT_TRUE(enabled("Barrier"));
    // Enabling the bridge from outside does not last, because a dark gem sets its entries again on
    // the next step.
    part<engine::Behaviour>("Bridge").setEnabled(true);
    steps(1);
    EXPECT_FALSE(enabled("Bridge"));

    at("Beam").setActive(true);
    steps(2);
    EXPECT_TRUE(lit("Gem"));
    EXPECT_TRUE(enabled("Bridge"));
    EXPECT_FALSE(enabled("Barrier"));
}

// The emitter sweeps its beam from heading 0 to 90 across a gem at 45 and stops on a gem at 90.
TEST_F(LaserBeamsTest, ATurningEmitterSweepsItsBeamAcrossAGemAndOntoTheNext) {
    // Both gems are 4 units from the emitter: (2.83, 2.83) lies at heading 45 and (4, 0) at
    // heading 90, where the turn ends.
    adopt("[" + laserGroup("Laser", {0, 1, 0}, 0.0f, 5.0f) + "," +
          gem("Passed", {2.83f, 1, 2.83f}, R"("_script": ["PassedDoor#Light"])") + "," +
          gem("Reached", {4, 1, 0}, R"("_script": ["ReachedDoor#Light"])") + "," +
          target("PassedDoor") + "," + target("ReachedDoor") + "]");
    steps(1);
    part<LaserUIController>("Laser").RotateLaser();
    int litSteps = 0;
    // Runs until the emitter reports the end of its turn; the limit of 200 steps keeps a stuck
    // turn from hanging the test.
    for (int step = 0; step < 200 && part<LaserControl>("Laser/Emitter").canRotate; ++step) {
        steps(1);
        litSteps += lit("Passed") ? 1 : 0;
    }
    // One more step, so that the gems react to the beam's final heading.
    steps(1);
    EXPECT_GT(litSteps, 0);
    EXPECT_FALSE(lit("Passed"));
    EXPECT_TRUE(lit("Reached"));
}

// A content folder of its own with one small scene per name, each holding a gem display.
class GemDisplayTest : public LaserFixture {
protected:
    // The animator, the recording component and the glow all start switched off, so the test can
    // see that enabling the component is what turns them on. Each stream is a temporary that
    // closes at the end of its statement, so the files are complete when the folder's path is
    // returned.
    std::string prepareContent() override {
        const fs::path content = testFolder / "content";
        fs::create_directories(content / "scenes");
        std::string list;
        for (const char* name : kScenes) {
            list += std::string(list.empty() ? "" : ", ") + '"' + name + '"';
            std::ofstream(content / "scenes" / (std::string(name) + ".json"))
                << R"({"objects": [{"name": "Display", "components": [{"type": "Animator", "enabled": false}, {"type": "EnableGemAnimatorParticle", "enabled": false}], "children": [{"name": "Glow", "active": false}]}]})";
        }
        std::ofstream(content / "scenes" / "scenes.json") << R"({"scenes": [)" << list << "]}";
        return content.string();
    }
    void SetUp() override {
        LaserFixture::SetUp();
        engine::Settings::reload();
    }

    // Chapters 31 to 33 have a key in the test below. Chapters 30 and 07 have none there and show
    // that other chapters leave those three keys alone.
    static constexpr const char* kScenes[] = {"Chapter 30", "Chapter 31", "Chapter 32",
                                              "Chapter 33", "Chapter 07"};
};

TEST_F(GemDisplayTest, EnablingADisplayRecordsTheGemOfItsChapterOnly) {
    const std::vector<std::string> keys = {"GemChapter31Status", "GemChapter32Status",
                                           "GemChapter33Status"};
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        // Clears what the previous scene recorded, which would otherwise look like a record made
        // by the wrong chapter.
        engine::Settings::deleteAll();
        ASSERT_FALSE(engine::SceneManager::current().openNow(scene).has_value());
        steps(1);
        EXPECT_FALSE(shown("Display/Glow"));  // nothing before it is enabled
        part<EnableGemAnimatorParticle>("Display").setEnabled(true);
        steps(1);
        EXPECT_TRUE(shown("Display/Glow"));
        EXPECT_TRUE(part<engine::Animator>("Display").enabled());
        for (const std::string& key : keys) {
            // "Chapter " is eight characters long, so "Chapter 31" leaves "31" and matches
            // GemChapter31Status, while "Chapter 07" matches no key in the list.
            const bool ofThisChapter =
                key == "GemChapter" + std::string(scene).substr(8) + "Status";
            EXPECT_EQ(engine::Settings::getString(key), ofThisChapter ? "enabled" : "") << key;
        }
    }
}

}  // namespace
}  // namespace game::testing
