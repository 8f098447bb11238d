#include <gtest/gtest.h>

#include "engine/effects/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/PixelImage.h"

#include "tests/desktop/DesktopFixture.h"

namespace engine::testing {
namespace {

// The fixture scene looks along +z through an orthographic camera of size 5: 72 pixels to the
// unit, the origin at the centre of the picture.
constexpr int kPixelsPerUnit = 720 / 10;

class SceneDrawingTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        RenderSettings::reset();
        renderer = &addRenderer();
        open("DesktopScene");
    }
    void TearDown() override {
        RenderSettings::reset();
        DesktopFixture::TearDown();
    }
    PixelImage draw() {
        frames(1);
        return PixelImage::readFramebuffer(kWidth, kHeight);
    }
    // The pixel at world (x, y) in the picture.
    static Color at(const PixelImage& image, float x, float y) {
        return image.at(kWidth / 2 + static_cast<int>(x * kPixelsPerUnit),
                        kHeight / 2 - static_cast<int>(y * kPixelsPerUnit));
    }

    GlRenderer* renderer = nullptr;
};

TEST_F(SceneDrawingTest, LitMeshesShowTheirMaterialsOverTheCameraBackground) {
    const PixelImage image = draw();
    const Color crate = at(image, 0.0f, 0.0f);
    EXPECT_GT(crate.r, 0.95f);
    EXPECT_LT(crate.g, 0.05f);
    const Color background = at(image, 2.0f, 3.0f);
    EXPECT_NEAR(background.b, 0.2f, 0.01f);
    EXPECT_LT(background.r, 0.01f);
    // The composite lamp: a red post under a green globe.
    EXPECT_GT(at(image, -4.0f, -1.0f).r, 0.5f);
    EXPECT_GT(at(image, -4.0f, 0.5f).g, 0.5f);
}

TEST_F(SceneDrawingTest, TexturedMaterialShowsItsPictureOnTheFaceTowardsTheCamera) {
    std::string error;
    const MaterialRef quarters = Material::load("Desktop/Quarters", error);
    ASSERT_NE(quarters, nullptr) << error;
    world->find("Crate")->getComponent<MeshRenderer>()->setMaterial(quarters);
    const PixelImage image = draw();
    // The crate spans -1..1; its front face shows the whole picture, top row first.
    const Color topLeft = at(image, -0.5f, 0.5f);
    const Color bottomRight = at(image, 0.5f, -0.5f);
    EXPECT_GT(topLeft.r, 0.9f);
    EXPECT_LT(topLeft.g + topLeft.b, 0.1f);
    EXPECT_GT(bottomRight.r + bottomRight.g + bottomRight.b, 2.7f);
    EXPECT_GT(at(image, -0.5f, -0.5f).b, 0.9f);
}

TEST_F(SceneDrawingTest, WithoutTheSunOnlyTheAmbientLightRemains) {
    world->find("Sun")->getComponent<Light>()->setEnabled(false);
    const Color crate = at(draw(), 0.0f, 0.0f);
    EXPECT_NEAR(crate.r, RenderSettings::kDefaultAmbientLight.r, 0.02f);
}

TEST_F(SceneDrawingTest, FogFadesDistantMeshesIntoTheFogColour) {
    RenderSettings::setFog(true);
    RenderSettings::setFogColor(Color{0.0f, 0.0f, 1.0f});
    const PixelImage image = draw();
    const Color near = at(image, 0.0f, 0.0f);
    const Color far = at(image, 4.0f, -3.0f);
    EXPECT_GT(near.r, 0.8f);
    EXPECT_LT(far.r, 0.3f);
    EXPECT_GT(far.b, 0.6f);
}

TEST_F(SceneDrawingTest, CopiesOfAShapeShareOneDrawCallAndParticlesAnother) {
    draw();
    // The two crates (one box batch), the lamp's post and its globe; each once more into the sun's
    // shadow map.
    EXPECT_EQ(renderer->lastFrame().drawCalls, 6);
    EXPECT_EQ(renderer->lastFrame().shadowDrawCalls, 3);
    world->find("Sparks")->getComponent<ParticleSystem>()->emit(5);
    const PixelImage image = draw();
    EXPECT_EQ(renderer->lastFrame().drawCalls, 7);
    const Color spark = at(image, 0.0f, 3.5f);
    EXPECT_GT(spark.r, 0.5f);
    EXPECT_GT(spark.g, 0.5f);
}

// Copies out of the camera's view cost nothing; the one in view is drawn as before, and a copy
// moved into view is drawn again.
TEST_F(SceneDrawingTest, CopiesOutOfViewAreLeftOut) {
    draw();
    const int before = renderer->lastFrame().triangles;
    GameObject* far = world->createObject("FarCrate");
    far->addComponent<MeshRenderer>()->setMesh("box");
    far->transform().setPosition({60.0f, 0.0f, 0.0f});
    draw();
    EXPECT_EQ(renderer->lastFrame().triangles, before);
    far->transform().setPosition({3.0f, -3.0f, 0.0f});
    draw();
    EXPECT_EQ(renderer->lastFrame().triangles, before + 2 * 12) << "in the picture and its shadow";
    EXPECT_GT(renderer->lastFrame().drawCalls, 0);
}

// A box behind the crate, reaching out past its right edge, that shows when hidden: green where
// the crate hides it, its own lit white where nothing does (its far faces, behind its near one,
// take no silhouette), the crate's red with the flag off; in the window and in an off-screen
// picture alike.
TEST_F(SceneDrawingTest, PartHiddenBehindASolidShowsAsItsSilhouette) {
    GameObject* hidden = world->createObject("Hidden");
    auto* mesh = hidden->addComponent<MeshRenderer>();
    mesh->setMesh("box");
    mesh->setSilhouetteColor({0.0f, 1.0f, 0.0f, 0.6f});
    hidden->transform().setPosition({1.0f, 0.0f, 3.0f});
    hidden->transform().setLocalScale({3.0f, 1.0f, 1.0f});
    for (const bool offScreen : {false, true}) {
        for (const bool shows : {true, false}) {
            SCOPED_TRACE(std::string(offScreen ? "off-screen, " : "window, ") +
                         (shows ? "shows when hidden" : "flag off"));
            mesh->setShowWhenHidden(shows);
            const PixelImage image = offScreen ? renderer->renderScene(kWidth, kHeight) : draw();
            const Color behind = at(image, 0.5f, 0.0f);
            EXPECT_NEAR(behind.g, shows ? 0.6f : 0.0f, 0.05f);
            EXPECT_NEAR(behind.r, shows ? 0.4f : 1.0f, 0.05f);
            EXPECT_NEAR(behind.a, 1.0f, 0.01f);
            const Color own = at(image, 2.0f, 0.0f);
            EXPECT_GT(own.r, 0.9f);
            EXPECT_NEAR(own.r, own.g, 0.01f) << "no green over its own visible face";
            const Color crate = at(image, -0.8f, 0.0f);
            EXPECT_GT(crate.r, 0.95f) << "the crate elsewhere is as before";
            EXPECT_NEAR(crate.g, 0.0f, 0.01f);
        }
    }
}

TEST_F(SceneDrawingTest, FaultyCompositeModelIsReportedWithItsFileAndLeftOut) {
    world->find("Lamp")->getComponent<MeshRenderer>()->setMesh("Desktop/Broken");
    const PixelImage image = draw();
    bool reported = false;
    for (const Log::Line& line : Log::lines()) {
        reported = reported || (line.text.find("models/Desktop/Broken.json") != std::string::npos &&
                                line.text.find("part 0") != std::string::npos);
    }
    EXPECT_TRUE(reported);
    EXPECT_NEAR(at(image, -4.0f, 0.5f).b, 0.2f, 0.01f) << "nothing is drawn for it";
    EXPECT_EQ(renderer->lastFrame().drawCalls - renderer->lastFrame().shadowDrawCalls, 1);
}

}  // namespace
}  // namespace engine::testing
