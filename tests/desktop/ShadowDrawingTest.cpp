#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/PixelImage.h"

#include "tests/desktop/DesktopFixture.h"

namespace engine::testing {
namespace {

// The fixture scene looks straight down on a green ground through an orthographic camera of size
// 5 (72 pixels to the unit, +z up the picture). A red block hangs one unit above the ground and
// the sun shines down at 60 degrees towards +z, so the block's shadow falls on the ground from
// z = 0.08 to z = 1.65, beside the block as the camera sees it.
constexpr int kGroundPixelsPerUnit = 72;

class ShadowDrawingTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        RenderSettings::reset();
        renderer = &addRenderer();
        open("DesktopShadows");
    }
    void TearDown() override {
        RenderSettings::reset();
        DesktopFixture::TearDown();
    }
    // The green of the ground at (x, 0, z).
    float groundAt(float x, float z) {
        frames(1);
        const PixelImage image = PixelImage::readFramebuffer(kWidth, kHeight);
        return image
            .at(kWidth / 2 + static_cast<int>(x * kGroundPixelsPerUnit),
                kHeight / 2 - static_cast<int>(z * kGroundPixelsPerUnit))
            .g;
    }
    MeshRenderer& rendererOf(const char* name) {
        return *world->find(name)->getComponent<MeshRenderer>();
    }

    GlRenderer* renderer = nullptr;
};

TEST_F(ShadowDrawingTest, TheSunsShadowFallsWhereACasterHidesItAndOnlyThere) {
    const float lit = groundAt(0.0f, -1.2f);
    EXPECT_GT(lit, 0.9f);
    EXPECT_NEAR(groundAt(1.5f, 1.2f), lit, 0.02f) << "beside the shadow";
    // In the shadow only the ambient light is left.
    EXPECT_NEAR(groundAt(0.0f, 1.2f), RenderSettings::kDefaultAmbientLight.g, 0.03f);
    EXPECT_GT(renderer->lastFrame().shadowDrawCalls, 0);
}

TEST_F(ShadowDrawingTest, RenderersChooseWhetherTheyCastAndReceiveShadows) {
    const struct {
        bool blockCasts;
        bool groundReceives;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        rendererOf("Block").setCastShadows(c.blockCasts);
        rendererOf("Ground").setReceiveShadows(c.groundReceives);
        EXPECT_GT(groundAt(0.0f, 1.2f), 0.9f)
            << "casts " << c.blockCasts << ", receives " << c.groundReceives;
    }
}

}  // namespace
}  // namespace engine::testing
