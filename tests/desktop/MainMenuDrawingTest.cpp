#include <filesystem>
#include <string>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/assets/SceneBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/localization/LocalizationService.h"
#include "engine/reflect/LoadContext.h"
#include "engine/render/gl/PixelImage.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLabel.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyActions.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/UiRect.h"
#include "engine/window/DeviceInput.h"

#include "game/GameComponents.h"

#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/ScreenBoxes.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kButtons[] = {"MenuCanvas/StartBtn", "MenuCanvas/ShopBtn",
                                    "MenuCanvas/ConfigBtn", "MenuCanvas/CreditsBtn",
                                    "MenuCanvas/RankBtn"};

// The game's real main menu, fonts and tables in a window, with a save folder of the test's own;
// the mouse reaches it through SDL's event queue as in the window runner.
class MainMenuDrawingTest : public DesktopFixture {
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
        world->addSystem(std::make_unique<PointerDispatch>());
        renderer = &addRenderer();
        open("Menu");
        frames(2);
    }

    // The object at this path of names, active or not.
    GameObject& at(const std::string& path) {
        // Keeps the first match and walks on over the rest, so of two objects with one path the
        // later is ignored. A wrong path throws, which fails the test with the path in the message
        // instead of dereferencing null.
        GameObject* found = nullptr;
        world->forEachObject([&](GameObject& object) {
            if (found == nullptr && objectPath(object) == path) {
                found = &object;
            }
        });
        if (found == nullptr) {
            throw std::runtime_error("the menu has no object " + path);
        }
        return *found;
    }
    Color imageColour(const std::string& path) { return at(path).getComponent<Image>()->color(); }
    void click(const std::string& path) {
        clickAt(at(path).getComponent<UiRect>()->screenCentre());
    }

    // Every button shows its picture over its whole rectangle and its label inks every character
    // inside it.
    void expectButtonsDrawn(const PixelImage& image) {
        for (const char* path : kButtons) {
            const GameObject& button = at(path);
            const Color colour = imageColour(path);
            const Box box = boxOf(button, kHeight);
            // The right edge is exclusive: the last column is right - 1, so right - 4 lies three
            // pixels in from it, as left + 3 does from the first. The probe at left - 4 lies
            // outside and shows that the picture ends at its rectangle.
            EXPECT_TRUE(near(image.at(box.left + 3, box.top + 3), colour)) << path;
            EXPECT_TRUE(near(image.at(box.right - 4, box.top + 3), colour)) << path;
            EXPECT_FALSE(near(image.at(box.left - 4, box.top + 3), colour)) << path;

            const GameObject& label = at(std::string(path) + "/btText");
            const std::string& text = label.getComponent<TextLabel>()->text();
            // Counts characters, not bytes: the four kana of はじめる take 12 bytes but must ink four
            // glyphs. Text that is not valid UTF-8 counts as empty and fails the next check.
            const std::size_t characters = Utf8::decode(text).value_or(U"").size();
            // A fatal failure leaves only this helper, so the remaining buttons go unchecked while
            // the calling test goes on.
            ASSERT_GT(characters, 0u) << path;
            EXPECT_EQ(renderer->interfacePass().inkedGlyphs(label), static_cast<int>(characters))
                << path << " \"" << text << "\"";
            // The margin of 8 leaves the rim of the label's rectangle out of the count. A label of
            // four characters needs more than 120 differing pixels.
            EXPECT_GT(inkIn(image, boxOf(label, kHeight, 8), colour),
                      30 * static_cast<int>(characters))
                << path << " \"" << text << "\"";
        }
    }

    GlRenderer* renderer = nullptr;
};

TEST_F(MainMenuDrawingTest, TitleAndButtonsInkWhereTheSceneLaysThemOut) {
    // The focus ring goes from Play to the button below it, out of the title's way.
    KeyActions::press(Key::Down);
    frames(1);
    const PixelImage image = PixelImage::readFramebuffer(kWidth, kHeight);
    const Box shop = boxOf(at("MenuCanvas/ShopBtn"), kHeight);
    const Box play = boxOf(at("MenuCanvas/StartBtn"), kHeight);
    const Color ring{1.0f, 0.9f, 0.3f, 1.0f};
    EXPECT_TRUE(near(image.at(shop.left - 7, (shop.top + shop.bottom) / 2), ring));
    EXPECT_FALSE(near(image.at(play.left - 7, (play.top + play.bottom) / 2), ring));
    const Color sky = imageColour("MenuCanvas/Background");
    const GameObject& title = at("MenuCanvas/Title");
    EXPECT_EQ(renderer->interfacePass().inkedGlyphs(title), 6) << "Tandem";
    const Box inside = boxOf(title, kHeight);
    EXPECT_GT(inkIn(image, inside, sky), 6 * 400);
    // The title stays within its rectangle: the sky shows in bands just above and below it.
    EXPECT_EQ(inkIn(image, {inside.left, inside.top - 12, inside.right, inside.top}, sky), 0);
    EXPECT_EQ(inkIn(image, {inside.left, inside.bottom, inside.right, inside.bottom + 12}, sky), 0);
    expectButtonsDrawn(image);
    // The windows start closed: nothing shades the menu.
    EXPECT_TRUE(near(image.at(20, 20), sky));
}

TEST_F(MainMenuDrawingTest, MenuMusicLoopsFromTheFirstFrame) {
    const AudioSource& music = *at("MenuMusic").getComponent<AudioSource>();
    ASSERT_NE(music.clip(), nullptr);
    // A clip this long, only just started, cannot wrap during the half second measured below,
    // which would spoil the difference.
    EXPECT_GT(music.clip()->length(), 10.0f);
    EXPECT_TRUE(music.loop());
    EXPECT_TRUE(music.isPlaying());
    const float before = music.time();
    frames(30);
    EXPECT_NEAR(music.time() - before, 0.5f, 0.05f);
}

TEST_F(MainMenuDrawingTest, JapaneseChosenWithTheMouseInTheSettingsShowsOnEveryButton) {
    click("MenuCanvas/ConfigBtn");
    ASSERT_TRUE(at("MenuCanvas/MenuConfig").activeInHierarchy());
    Dropdown& dropdown = *at("MenuCanvas/MenuConfig/LanguageDropdown").getComponent<Dropdown>();
    // The window has only just opened; a frame must draw it before its glyphs are counted and its
    // pixels read.
    frames(1);
    EXPECT_EQ(renderer->interfacePass().inkedGlyphs(*dropdown.gameObject()), 7) << "English";
    // The window shades the menu behind it.
    EXPECT_FALSE(near(PixelImage::readFramebuffer(kWidth, kHeight).at(20, 20),
                      imageColour("MenuCanvas/Background")));

    click("MenuCanvas/MenuConfig/LanguageDropdown");
    ASSERT_EQ(world->system<PointerDispatch>()->openDropdown(), &dropdown);
    // The index is the option's place in the list; the text is checked next, so a reordered list
    // fails here and not at the labels.
    clickAt(PointerDispatch::optionRect(dropdown, 4).centre);
    ASSERT_EQ(dropdown.selectedText(), "Japanese");
    click("MenuCanvas/MenuConfig/SaveConfigBtn");
    // The window has to be gone before the buttons are compared, as its shade would change their
    // colours.
    ASSERT_FALSE(at("MenuCanvas/MenuConfig").activeInHierarchy());
    ASSERT_EQ(LocalizationService::instance().currentLanguage(), "Japanese");
    frames(1);

    EXPECT_EQ(at("MenuCanvas/StartBtn/btText").getComponent<TextLabel>()->text(), "はじめる");
    expectButtonsDrawn(PixelImage::readFramebuffer(kWidth, kHeight));
}

// A player who lands in a language they cannot read finds theirs: beside every entry of the
// open list its language's own name, whatever the language of the entries.
TEST_F(MainMenuDrawingTest, LanguageListNotesEachLanguagesOwnNameInEveryLanguage) {
    // English, Português, Español, 中文, 日本語
    constexpr int kNoteGlyphs = 7 + 9 + 7 + 2 + 3;
    Dropdown& dropdown = *at("MenuCanvas/MenuConfig/LanguageDropdown").getComponent<Dropdown>();
    click("MenuCanvas/ConfigBtn");
    click("MenuCanvas/MenuConfig/LanguageDropdown");
    frames(1);
    EXPECT_EQ(renderer->interfacePass().openListNoteGlyphs(), kNoteGlyphs);
    clickAt(PointerDispatch::optionRect(dropdown, 4).centre);
    click("MenuCanvas/MenuConfig/SaveConfigBtn");
    frames(1);
    EXPECT_EQ(renderer->interfacePass().openListNoteGlyphs(), 0) << "the list is closed";

    click("MenuCanvas/ConfigBtn");
    click("MenuCanvas/MenuConfig/LanguageDropdown");
    frames(1);
    EXPECT_EQ(dropdown.options()[0], "英語") << "the entries stay as the table gives them";
    EXPECT_EQ(renderer->interfacePass().openListNoteGlyphs(), kNoteGlyphs);
}

}  // namespace
}  // namespace engine::testing
