/*
 * Checks the data behind rendering by reading values back, without looking at a drawn picture.
 * Gradients are evaluated directly, materials are loaded from the test data folder, and lights,
 * renderers and cameras come from the scene "Models". The failure cases matter as much as the good
 * ones: a bad material has to produce a message that tells what is wrong, and a video player
 * without its clip has to stay stopped and log why.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Gradient.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VideoPlayer.h"

#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

// Whether a line of the log starts with text.
bool logHas(const std::string& text) {
    // Compares the beginning of a line alone, so callers can leave out details that follow.
    return std::any_of(Log::lines().begin(), Log::lines().end(),
                       [&](const Log::Line& line) { return line.text.starts_with(text); });
}

class RenderModelsTest : public WorldFixture {
protected:
    void SetUp() override { WorldFixture::SetUp(); }
};

// Needs no world, hence a plain TEST.
TEST(GradientTest, EvaluatesKeysAndBlendsBetweenThem) {
    // Keys given out of order; alpha keys apart from colour keys.
    const Gradient gradient(
        {{1.0f, Color(0, 0, 1)}, {0.0f, Color(1, 0, 0)}, {0.5f, Color(0, 1, 0)}},
        {{0.0f, 1.0f}, {1.0f, 0.0f}});
    // At t = 0.25 the colour is halfway between red at 0 and green at 0.5, which gives (0.5, 0.5,
    // 0), while alpha follows its own keys from 1 down to 0 and gives 0.75. Values of t outside 0
    // to 1 take the nearest end key.
    const struct {
        float t;
        Color expected;
    } cases[] = {
        {0.0f, Color(1, 0, 0, 1)},
        {0.5f, Color(0, 1, 0, 0.5f)},
        {1.0f, Color(0, 0, 1, 0)},
        {0.25f, Color(0.5f, 0.5f, 0, 0.75f)},
        {0.75f, Color(0, 0.5f, 0.5f, 0.25f)},
        {-1.0f, Color(1, 0, 0, 1)},
        {2.0f, Color(0, 0, 1, 0)},
    };
    for (const auto& c : cases) {
        const Color got = gradient.evaluate(c.t);
        EXPECT_TRUE(got == c.expected)
            << "t=" << c.t << " got " << got.r << "," << got.g << "," << got.b << "," << got.a;
    }
    // A gradient without keys is opaque white.
    EXPECT_TRUE(Gradient().evaluate(0.3f) == Color::white());
}

TEST_F(RenderModelsTest, MaterialsLoadByResourcePathAndErrorsNameTheFile) {
    std::string error;
    const MaterialRef skin = Material::load("BodyMaterial/skin01", error);
    ASSERT_TRUE(skin) << error;
    // The name is the last part of the resource path.
    EXPECT_EQ(skin->name(), "skin01");
    EXPECT_TRUE(skin->color() == Color(0.5f, 0.25f, 1.0f));
    EXPECT_EQ(skin->texture(), "Textures/Feathers");
    EXPECT_EQ(Material::load("BodyMaterial/skin01", error), skin);
    EXPECT_TRUE(skin->emission() == Color::black());
    const MaterialRef glow = Material::load("Glow", error);
    ASSERT_TRUE(glow) << error;
    EXPECT_TRUE(glow->emission() == Color(1.0f, 0.3f, 0.2f));
    EXPECT_FLOAT_EQ(glow->color().a, 0.4f);

    const std::string folder = std::string(TANDEM_TEST_DATA) + "/materials/";
    const struct {
        const char* path;
        // A part of the message, not the whole. Where a file is involved it starts with the full
        // path, so that the message leads to the file.
        std::string expected;
    } cases[] = {
        {"BodyMaterial/skin99", folder + "BodyMaterial/skin99.json cannot be read"},
        {"Broken", folder + "Broken.json: has an unknown key \"colour\""},
        {"BrokenGlow", folder + "BrokenGlow.json: \"emission\" "},
        {"/etc/passwd", "must stay inside its folder"},
    };
    for (const auto& c : cases) {
        // Without this a message left from the case before could satisfy the check.
        error.clear();
        EXPECT_FALSE(Material::load(c.path, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.path << ": " << error;
    }
}

TEST_F(RenderModelsTest, SceneDataSetsLightingRenderersAndTheMainCamera) {
    open("Models");
    EXPECT_TRUE(RenderSettings::ambientLight() == Color(0.1f, 0.2f, 0.3f));
    EXPECT_TRUE(RenderSettings::fogColor() == Color(0.4f, 0.5f, 0.6f));

    const Light* sun = world->find("Sun")->getComponent<Light>();
    EXPECT_EQ(sun->type(), LightType::Directional);
    EXPECT_TRUE(sun->color() == Color(1.0f, 0.9f, 0.8f));

    MeshRenderer* body = world->find("Bird/Body")->getComponent<MeshRenderer>();
    EXPECT_EQ(body->mesh(), "capsule");
    ASSERT_TRUE(body->material());
    EXPECT_EQ(body->material()->path(), "BodyMaterial/skin01");
    // A renderer may be without a material; null takes it away.
    body->setMaterial(nullptr);
    EXPECT_FALSE(body->material());

    // The first camera is not tagged; the second is, and is the main one until it goes.
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameObject()->name(), "Main Camera");
    EXPECT_TRUE(main->orthographic());
    EXPECT_FLOAT_EQ(main->orthographicSize(), 8.0f);
    // Disabling the tagged camera is enough to lose the main one: the untagged camera is still
    // there but does not take its place, so callers have to expect null.
    main->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderModelsTest, VideoPlayerWithoutAReadableClipDoesNotPlay) {
    VideoPlayer* player = world->createObject("Tips")->addComponent<VideoPlayer>();
    player->play();
    EXPECT_FALSE(player->isPlaying());  // nothing to play
    player->setClip("Videos/Box");
    // True as soon as a clip is named; it does not tell whether the clip can be read.
    EXPECT_TRUE(player->hasClip());
    player->play();
    // Gives the player two frames in which to find that the clip is missing.
    frames(2, 0.25f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(logHas("VideoPlayer on \"Tips\": no video clip \"Videos/Box\""));
    player->clearClip();
    EXPECT_FALSE(player->hasClip());
    // Clearing the clip also clears the failure it caused, so the player is back to its initial
    // state.
    EXPECT_TRUE(player->failure().empty());
}

}  // namespace
}  // namespace engine::testing
