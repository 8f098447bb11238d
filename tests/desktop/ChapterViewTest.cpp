#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShadowFrustum.h"
#include "engine/scene/GameObject.h"

#include "game/GameComponents.h"
#include "game/core/SaveSystem.h"

#include "tests/desktop/DesktopFixture.h"

namespace engine::testing {
namespace {

// The game's first chapter, its characters measured through the chapter's own camera as a
// screen of each shape would show them.
class ChapterViewTest : public DesktopFixture {
protected:
    ContextSettings settings() override {
        ContextSettings settings;
        settings.contentPath = TANDEM_CONTENT_DIR;
        settings.generatedContentPath = TANDEM_GENERATED_CONTENT_DIR;
        settings.registerTypes = game::registerGameComponents;
        settings.resetState = game::resetGameState;
        return settings;
    }
    void SetUp() override {
        DesktopFixture::SetUp();
        renderer = &addRenderer();
        game::StringList chapters;
        chapters.push_back("Tutorial 01");
        ASSERT_TRUE(game::SaveSystem::SaveGame(chapters, 0, "skin01", {"skin01"}, false, "en"));
        open("Tutorial 01");
        frames(2);
    }

    // How many pixels tall the character shows, everything it draws from its feet to the top of
    // its head (or hat), on a screen of this size.
    float pixelsTall(const char* tag, int width, int height) {
        Input::setScreenSize(width, height);
        const GameObject* character = GameObject::findWithTag(tag);
        const Camera* camera = Camera::main();
        EXPECT_NE(character, nullptr) << tag;
        EXPECT_NE(camera, nullptr);
        if (character == nullptr || camera == nullptr) {
            return 0.0f;
        }
        const Vector3 up = camera->transform().up();
        float low = 1e30f;
        float high = -1e30f;
        for (const MeshRenderer* part : character->getComponentsInChildren<MeshRenderer>()) {
            const Bounds box = renderer->boundsOf(*part->gameObject());
            for (int i = 0; i < 8 && !box.empty(); ++i) {
                low = std::min(low, Vector3::dot(box.corner(i), up));
                high = std::max(high, Vector3::dot(box.corner(i), up));
            }
        }
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        return (high - low) / (2.0f * camera->orthographicHalfHeight(aspect)) *
               static_cast<float>(height);
    }

    GlRenderer* renderer = nullptr;
};

TEST_F(ChapterViewTest, AnUprightScreenShowsTheCharactersAtLeast80PixelsTall) {
    const float mage = pixelsTall("Player", 1280, 720);
    const float bird = pixelsTall("Companion", 1280, 720);
    EXPECT_GT(mage, 100.0f);
    EXPECT_GT(bird, 60.0f);
    EXPECT_GE(pixelsTall("Player", 720, 1280), 80.0f);
    EXPECT_GE(pixelsTall("Companion", 720, 1280), 80.0f);
    // The view scales with the screen's shorter side, and an upright one comes a little
    // closer: it shows 14 m across where a wide one shows 16 m from top to bottom.
    const struct {
        int width, height;
        float scale;  // against 1280x720
    } screens[] = {{1920, 1080, 1.5f},
                   {2560, 1080, 1.5f},
                   {720, 1280, 8.0f / 7.0f},
                   {1080, 1920, 1.5f * 8.0f / 7.0f},
                   {1080, 2400, 1.5f * 8.0f / 7.0f}};
    for (const auto& screen : screens) {
        const std::string at = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        EXPECT_NEAR(pixelsTall("Player", screen.width, screen.height), mage * screen.scale, 1.0f)
            << at;
        EXPECT_NEAR(pixelsTall("Companion", screen.width, screen.height), bird * screen.scale, 1.0f)
            << at;
    }
}

}  // namespace
}  // namespace engine::testing
