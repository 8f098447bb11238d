/*
 * Checks the Animator from outside: its parameters, state changes, clip events, property curves
 * and the motion of child parts, seen through its public calls, the object's other components and
 * the log. Some tests make the animator in code or from JSON text, others open a prepared scene,
 * and frames() then moves the world on. Where a step length is given, the steps add up to known
 * clip times, so changing a length or a count changes the expected values too.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Motion.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/time/Time.h"

#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

// Receives clip events by name, as the game's sound components do.
class StepCounter : public Behaviour {
public:
    // Clip events are matched against these registered names, not the C++ ones, so "Step" and
    // "Say" must agree with the clips' data.
    static void describe(TypeBuilder<StepCounter>& t) {
        t.method("Step", &StepCounter::step).method("Say", &StepCounter::say);
    }
    // The frame number goes into the entry, so one comparison checks which events came, in what
    // order and on which frame.
    void step() { calls.push_back("Step@" + std::to_string(Time::frameCount())); }
    void say(const std::string& text) {
        calls.push_back(text + "@" + std::to_string(Time::frameCount()));
    }
    std::vector<std::string> calls;
};

class AnimatorTest : public WorldFixture {
protected:
    // The type is registered before any test opens a scene, because scene data cannot name an
    // unknown type.
    void SetUp() override {
        WorldFixture::SetUp();
        ComponentRegistry::instance().add<StepCounter>("StepCounter");
    }
    // The object must already be in the world, since the result of find() is dereferenced
    // unchecked. An object without an Animator gives null.
    Animator* animatorOf(const char* name) { return world->find(name)->getComponent<Animator>(); }
};

TEST_F(AnimatorTest, DampedFloatSettlesOnTheTargetWithoutOvershoot) {
    Animator* animator = world->createObject("Mage")->addComponent<Animator>();
    animator->addParameter(AnimatorParameterType::Float, "Vertical");
    float previous = 0.0f;
    for (int i = 0; i < 10; ++i) {
        // The last two arguments are the damping time and the time step: ten steps of 0.02 s make
        // 0.2 s against a damping time of 0.1 s. Each step must come closer to 1 without passing
        // it.
        animator->setFloat("Vertical", 1.0f, 0.1f, 0.02f);
        EXPECT_GT(animator->getFloat("Vertical"), previous);
        EXPECT_LE(animator->getFloat("Vertical"), 1.0f);
        previous = animator->getFloat("Vertical");
    }
    EXPECT_GT(previous, 0.9f);  // about twice the damping time has passed
    // Two more seconds, twenty damping times, bring the value to the target within float
    // precision. The calls go by parameter id here, which must reach the same parameter as the
    // name does.
    for (int i = 0; i < 100; ++i) {
        animator->setFloat(Animator::parameterId("Vertical"), 1.0f, 0.1f, 0.02f);
    }
    EXPECT_FLOAT_EQ(animator->getFloat("Vertical"), 1.0f);
    animator->setFloat("Vertical", 0.0f);  // undamped: at once
    EXPECT_FLOAT_EQ(animator->getFloat("Vertical"), 0.0f);
}

TEST_F(AnimatorTest, UnknownParametersAndLayersAreReportedNotCreated) {
    Animator* animator = world->createObject("Mage")->addComponent<Animator>();
    animator->setFloat("Horizontal", 1.0f);
    EXPECT_FALSE(animator->hasParameter("Horizontal"));
    EXPECT_TRUE(Log::contains("Animator on \"Mage\": setFloat: no float parameter \"Horizontal\""));
    // An animator made in code has layer 0 alone, at full weight, so index 1 is already out of
    // range.
    animator->setLayerWeight(1, 1.0f);
    EXPECT_TRUE(Log::contains("Animator on \"Mage\": setLayerWeight: no layer 1"));
    EXPECT_FLOAT_EQ(animator->getLayerWeight(0), 1.0f);
}

TEST_F(AnimatorTest, TriggerMovesTheStateOnceAndIsConsumed) {
    open("Animation");
    Animator* panel = animatorOf("IntroPanel");
    EXPECT_EQ(panel->currentState(), "Hidden");
    // Frames without the trigger must leave the state alone; otherwise the change below would
    // prove nothing.
    frames(2);
    EXPECT_EQ(panel->currentState(), "Hidden");
    panel->setTrigger("FadeIn");
    // getBool() reads a trigger too, which is how the test sees whether it has been consumed.
    EXPECT_TRUE(panel->getBool("FadeIn"));
    frames(1);
    EXPECT_EQ(panel->currentState(), "Shown");
    EXPECT_FALSE(panel->getBool("FadeIn"));
    // A trigger set where no transition uses it stays set until reset.
    panel->setTrigger("FadeIn");
    frames(2);
    EXPECT_TRUE(panel->getBool("FadeIn"));
    panel->resetTrigger("FadeIn");
    EXPECT_FALSE(panel->getBool("FadeIn"));
    EXPECT_FLOAT_EQ(panel->getLayerWeight(1), 0.0f);
}

TEST_F(AnimatorTest, ClipEventsCallMethodsByNameWhenTheClipPassesTheirTime) {
    open("Animation");
    auto* counter = world->find("Walker")->getComponent<StepCounter>();
    // "Walk" loops every second, saying "hello" at 0 and stepping at 0.5; frames of 0.25 s end
    // right on the events.
    frames(8, 0.25f);
    // Eight frames cover two loops. Frame 1 starts at 0 and says "hello"; frame 2 ends on 0.5 and
    // steps; frame 4 ends on 1.0, the start of the next loop, and says "hello" again. An event
    // right at a frame's end belongs to that frame and is not repeated by the next: frame 5 has no
    // entry.
    const std::vector<std::string> expected = {"hello@1", "Step@2", "hello@4", "Step@6", "hello@8"};
    EXPECT_EQ(counter->calls, expected);

    // A disabled animator stands still and calls nothing.
    animatorOf("Walker")->setEnabled(false);
    // The earlier calls are dropped, so anything found below came while the animator was disabled.
    counter->calls.clear();
    frames(4, 0.25f);
    EXPECT_TRUE(counter->calls.empty());
}

TEST_F(AnimatorTest, ClipEndCanLeaveTheStateAndBrokenNamesAreLogged) {
    open("Animation");
    Animator* panel = animatorOf("IntroPanel");
    // play() enters the state directly, without a transition or a trigger.
    panel->play("FadingOut");
    frames(2, 0.25f);  // the 0.4 s clip ends during the second frame
    EXPECT_EQ(panel->currentState(), "FadingOut");
    // The clip's end is acted on one frame later: the second frame ends at 0.5 s, past the 0.4 s,
    // still in "FadingOut", and this third one leaves it.
    frames(1, 0.25f);
    EXPECT_EQ(panel->currentState(), "Hidden");
    EXPECT_TRUE(
        Log::contains("Animator on \"IntroPanel\": clip \"FadeOut\" calls \"closeIntro\", "
                      "which no component of the object has"));
}

TEST_F(AnimatorTest, ClipPropertiesDriveNumberFieldsOfTheObjectsComponents) {
    SceneBuilder::Result built = SceneBuilder::buildScene(Json::parse(R"({"objects": [
      {"name": "Music", "components": [
        {"type": "AudioSource", "volume": 0.8},
        {"type": "Animator", "parameters": [{"name": "fadeOut", "type": "bool"}],
         "clips": [{"name": "FadeIn", "length": 2,
                    "properties": [{"field": "AudioSource.volume", "keys": [[0, 0], [2, 0.8]]}]},
                   {"name": "Broken", "length": 1,
                    "properties": [{"field": "AudioSource.pitch", "keys": [[0, 1]]}]}],
         "states": [{"name": "Playing"}, {"name": "FadeIn", "clip": "FadeIn"}],
         "transitions": [
           {"to": "FadeIn", "conditions": [{"parameter": "fadeOut", "mode": "if"}]},
           {"from": "FadeIn", "to": "Playing",
            "conditions": [{"parameter": "fadeOut", "mode": "ifNot"}]}]}]}]})"),
                                                          "Fade.json");
    ASSERT_TRUE(built.ok()) << built.error->text();
    world->adopt(std::move(built.roots));
    // No state plays "Broken" and no frame has run yet, so the bad field is reported without the
    // clip ever being used.
    EXPECT_TRUE(Log::contains(
        "Animator on \"Music\": clip \"Broken\" drives \"AudioSource.pitch\", which no component "
        "of the object has"));
    Animator* animator = animatorOf("Music");
    auto* source = world->find("Music")->getComponent<AudioSource>();
    // "Playing" has no clip, so the volume keeps the 0.8 its component was given.
    frames(3, 0.25f);
    EXPECT_FLOAT_EQ(source->volume(), 0.8f) << "a state without the curve leaves the field";

    animator->setBool("fadeOut", true);
    frames(4, 0.25f);  // the state changes on the first frame, which plays its first 0.25 s
    // One second into keys running from 0 at 0 s to 0.8 at 2 s gives 0.8 * 1 / 2 = 0.4.
    EXPECT_NEAR(source->volume(), 0.4f, 1e-5f);
    // Now 3 s into a 2 s clip. Were it to loop, it would stand at 1 s again and the volume at 0.4.
    frames(8, 0.25f);
    EXPECT_FLOAT_EQ(source->volume(), 0.8f) << "the last key holds";
    animator->setBool("fadeOut", false);
    frames(2, 0.25f);
    EXPECT_EQ(animator->currentState(), "Playing");
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);

    // A field without its component's name is refused when the scene is built, unlike the
    // well-formed but unknown "AudioSource.pitch" above, which is merely logged.
    EXPECT_FALSE(SceneBuilder::buildScene(Json::parse(R"({"objects": [{"name": "M", "components": [
        {"type": "Animator", "clips": [{"name": "C", "length": 1, "properties": [
          {"field": "volume", "keys": [[0, 1]]}]}]}]}]})"),
                                          "Bad.json")
                     .ok());
}

// The "Motion" scene's bird: its idle clip bobs the body up by 0.2 at half a second; its hop
// clip lifts the body and the face by 0.5 and swings the wing 60 degrees about z at a quarter.
TEST_F(AnimatorTest, ClipMotionPosesThePartsAndBlendsWhenTheStateChanges) {
    open("Motion");
    Animator* bird = animatorOf("Bird");
    // These refer to the live transforms, so each check below reads the pose after the latest
    // frame.
    const Transform& body = *world->find("Bird")->transform().find("Body");
    const Transform& face = *world->find("Bird")->transform().find("Face");
    const Transform& wing = *world->find("Bird")->transform().find("Body/Wing");
    const Quaternion wingRest = Quaternion::euler(0.0f, 90.0f, 0.0f);
    // Ten frames of 0.05 s reach half a second, the top of the bob: the body's 1.0 at rest plus
    // 0.2.
    frames(10, 0.05f);
    EXPECT_NEAR(body.localPosition().y, 1.2f, 1e-4f);
    EXPECT_NEAR(face.localPosition().y, 2.0f, 1e-4f) << "the idle clip leaves the face alone";

    bird->setFloat("Vertical", 1.0f);
    // A single frame changes the state but leaves the fade unfinished, so the body stands between
    // the idle pose at 1.2 and the hop's at 1.5.
    frames(1, 0.05f);
    ASSERT_EQ(bird->currentState(), "Hop");
    EXPECT_GT(body.localPosition().y, 1.2f + 1e-3f) << "on the way to the hop's pose";
    EXPECT_LT(body.localPosition().y, 1.5f - 1e-3f) << "not there at once";
    frames(4, 0.05f);  // a quarter into the hop, past the fade
    EXPECT_NEAR(body.localPosition().y, 1.5f, 1e-4f);
    EXPECT_NEAR(face.localPosition().y, 2.5f, 1e-4f);
    EXPECT_NEAR(body.localPosition().x, 0.0f, 1e-4f);
    // The clip's rotation is multiplied on the right of the rest pose, so the 60 degrees turn
    // about the wing's own z axis, not its parent's.
    EXPECT_NEAR(Quaternion::angle(wing.localRotation(), wingRest * Quaternion::euler(0, 0, 60)),
                0.0f, 0.1f);

    bird->setFloat("Vertical", 0.0f);
    frames(5, 0.05f);
    EXPECT_EQ(bird->currentState(), "Idle");
    EXPECT_NEAR(Quaternion::angle(wing.localRotation(), wingRest), 0.0f, 0.1f)
        << "a part the clip does not move goes back to the scene's pose";
    EXPECT_NEAR(face.localPosition().y, 2.0f, 1e-4f);
    EXPECT_TRUE(
        Log::contains("Animator on \"Bird\": motion \"Motion/Bob\" of clip \"Idle\" "
                      "moves \"Tail\", which is not there"));
}

TEST_F(AnimatorTest, FaultyMotionFilesAreRefusedNamingTheFileAndTheKey) {
    const std::string folder = std::string(TANDEM_TEST_DATA) + "/animations/";
    // Three ways to fail: a file whose keys are out of order, a file that is not there, and a path
    // that leaves the folder, which is refused for the path itself.
    const struct {
        const char* path;
        std::string expected;
    } cases[] = {
        {"Motion/Broken", folder + "Motion/Broken.json: curve 0 \"rotation\" key 2 comes before"},
        {"Motion/Missing", folder + "Motion/Missing.json cannot be read"},
        {"../scenes/Motion", "must stay inside its folder"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Motion::load(c.path, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.path << ": " << error;
    }
}

}  // namespace
}  // namespace engine::testing
