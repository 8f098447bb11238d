/*
 * Draws the DesktopInterface scene through GlRenderer, reads the framebuffer back and compares its
 * pixels with the rectangles that boxOf gives for the scene's objects. Glyph counts come from the
 * renderer's interface pass rather than from the pixels. Tests of the plain scene start with
 * drawFixtureScene; those that need another font or state add the renderer and open the scene
 * themselves. In both cases a change shows only after a further call to frames, and the
 * framebuffer has to be read again after that.
 */
#include <cstdint>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "engine/render/gl/PixelImage.h"
#include "engine/text/Font.h"
#include "engine/text/RichTextLabel.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/ScreenBoxes.h"

namespace engine::testing {
namespace {

// Holds one font with Chinese and Japanese characters and one Latin font, which the tests set on
// labels by hand once the scene is open.
class InterfaceDrawingTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        std::string error;
        cjk = Font::loadFamily("WenQuanYi Micro Hei", "", error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // fonts without checking them.
        ASSERT_NE(cjk, nullptr) << error;
        latin = Font::loadFamily("DejaVu Sans", "", error);
        ASSERT_NE(latin, nullptr) << error;
    }

    // Adds the renderer, opens the scene, gives four labels their fonts and runs two frames before
    // reading the picture. The fonts must be set after open, since the labels do not exist before
    // it. It also leaves the last frame's draw calls in drawCalls and the renderer in renderer_
    // for the test to use.
    PixelImage drawFixtureScene() {
        GlRenderer& renderer = addRenderer();
        open("DesktopInterface");
        world->find("Canvas/ChineseLabel")->getComponent<TextLabel>()->setFont(cjk);
        world->find("Canvas/JapaneseLabel")
            ->getComponent<RichTextLabel>()
            ->setFontAsset(FontAsset::createFrom(cjk));
        world->find("Canvas/StartBtn/btText")->getComponent<TextLabel>()->setFont(latin);
        world->find("Canvas/LanguageDropdown/Label")->getComponent<TextLabel>()->setFont(latin);
        frames(2);
        drawCalls = renderer.lastFrame().drawCalls;
        renderer_ = &renderer;
        return PixelImage::readFramebuffer(kWidth, kHeight);
    }

    // Looks the renderer up in the world, for tests that call addRenderer themselves and so leave
    // renderer_ null.
    GlRenderer& renderer() { return *world->system<GlRenderer>(); }

    std::shared_ptr<const Font> cjk;
    std::shared_ptr<const Font> latin;
    int drawCalls = 0;
    // Null until drawFixtureScene has run.
    GlRenderer* renderer_ = nullptr;
};

TEST_F(InterfaceDrawingTest, ImagesFillTheirRectanglesWithTheirColour) {
    const PixelImage image = drawFixtureScene();
    const Box panel = boxOf(*world->find("Canvas/Panel"), kHeight, 2);
    // Two opposite corners and the centre. Right and bottom are exclusive, so the last pixel
    // inside is one less than each.
    for (const auto& [x, y] : {std::pair{panel.left, panel.top},
                               {panel.right - 1, panel.bottom - 1},
                               {(panel.left + panel.right) / 2, (panel.top + panel.bottom) / 2}}) {
        EXPECT_TRUE(near(image.at(x, y), Color::red())) << x << "," << y;
    }
    // Just outside the panel the background shows.
    EXPECT_FALSE(near(image.at(panel.left - 6, panel.top), Color::red()));

    // A quarter-filled bar shows its left quarter only.
    const Box bar = boxOf(*world->find("Canvas/Progress"), kHeight, 2);
    // The samples lie six pixels to either side of the expected edge, clear of any blending on it.
    // For a bar from 100 to 300 the edge is at 150 and the samples are at 144 and 156.
    const int quarter = bar.left + (bar.right - bar.left) / 4;
    EXPECT_TRUE(near(image.at(quarter - 6, (bar.top + bar.bottom) / 2), Color::green()));
    EXPECT_FALSE(near(image.at(quarter + 6, (bar.top + bar.bottom) / 2), Color::green()));
}

TEST_F(InterfaceDrawingTest, SpritesShowTheirPictureAndAMissingOneIsReportedAndDrawnPlain) {
    const PixelImage image = drawFixtureScene();
    const Box picture = boxOf(*world->find("Canvas/Picture"), kHeight);
    const int w = picture.right - picture.left;
    const int h = picture.bottom - picture.top;
    struct Case {
        int x, y;
        Color color;
    };
    // Samples the middle of each quarter: in a picture 80 pixels wide, x is 20 and 60 from its
    // left. The four colours differ, so a picture that is flipped, mirrored or turned would fail.
    for (const Case& c :
         {Case{picture.left + w / 4, picture.top + h / 4, Color::red()},
          Case{picture.left + 3 * w / 4, picture.top + h / 4, Color::green()},
          Case{picture.left + w / 4, picture.top + 3 * h / 4, Color::blue()},
          Case{picture.left + 3 * w / 4, picture.top + 3 * h / 4, Color::white()}}) {
        EXPECT_TRUE(near(image.at(c.x, c.y), c.color)) << c.x << "," << c.y;
    }
    const Box missing = boxOf(*world->find("Canvas/MissingPicture"), kHeight);
    EXPECT_TRUE(
        near(image.at((missing.left + missing.right) / 2, (missing.top + missing.bottom) / 2),
             Color{1, 0, 1}));
    // The message must name both the sprite as the scene gives it and the full path that was
    // tried.
    EXPECT_TRUE(Log::contains("picture \"Desktop/Missing\" cannot be read from " +
                              std::string(TANDEM_TEST_DATA) +
                              "/images/Desktop/Missing.png: drawn in plain colour"));
}

// A video's frames: pixels made at run time replace the sprite, each new frame shows, and
// clearing them brings the sprite back.
TEST_F(InterfaceDrawingTest, RunTimePixelsShowInsteadOfTheSpriteAndFollowEachNewFrame) {
    drawFixtureScene();
    Image& picture = *world->find("Canvas/Picture")->getComponent<Image>();
    const Box box = boxOf(*picture.gameObject(), kHeight);
    // This point lies in the picture's top left quarter, where the sprite is red. Neither test
    // frame is red, so red can only mean that the sprite is back.
    const int x = box.left + (box.right - box.left) / 4;
    const int y = box.top + (box.bottom - box.top) / 4;
    // Makes a picture of a single opaque colour: 4 by 2 pixels, hence eight RGBA groups and 32
    // bytes. The loop count has to match width times height.
    const auto flat = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        auto pixels = std::make_shared<ImagePixels>();
        pixels->width = 4;
        pixels->height = 2;
        for (int i = 0; i < 8; ++i) {
            pixels->rgba.insert(pixels->rgba.end(), {r, g, b, 255});
        }
        return pixels;
    };
    // The last entry is a null pointer, which clears the run-time pixels.
    for (const auto& [pixels, color] : {std::pair{flat(255, 255, 0), Color{1, 1, 0}},
                                        {flat(0, 255, 255), Color{0, 1, 1}},
                                        {std::shared_ptr<ImagePixels>(), Color::red()}}) {
        picture.setPixels(pixels);
        frames(1);
        EXPECT_TRUE(near(PixelImage::readFramebuffer(kWidth, kHeight).at(x, y), color));
    }
}

TEST_F(InterfaceDrawingTest, ChineseAndJapaneseLabelsInkEveryGlyphInsideTheirRectangles) {
    const PixelImage image = drawFixtureScene();
    // The background is taken from the picture itself, near the left edge, and inkIn counts the
    // pixels that differ from it.
    const Color background = image.at(5, kHeight / 2);
    struct Case {
        const char* path;
        int glyphs;
    };
    for (const Case& c : {Case{"Canvas/ChineseLabel", 4}, Case{"Canvas/JapaneseLabel", 7}}) {
        const GameObject& label = *world->find(c.path);
        EXPECT_EQ(renderer_->interfacePass().inkedGlyphs(label), c.glyphs) << c.path;
        const Box inside = boxOf(label, kHeight);
        // The threshold grows with the text: more than 160 pixels for four glyphs and 280 for
        // seven. It catches glyphs that are counted but leave hardly any ink.
        EXPECT_GT(inkIn(image, inside, background), 40 * c.glyphs) << c.path;
        // Nothing spills out: a band above and below the rectangle stays clear.
        EXPECT_EQ(
            inkIn(image, {inside.left, inside.top - 12, inside.right, inside.top}, background), 0)
            << c.path;
        EXPECT_EQ(inkIn(image, {inside.left, inside.bottom, inside.right, inside.bottom + 12},
                        background),
                  0)
            << c.path;
    }
}

TEST_F(InterfaceDrawingTest, CharactersTheLabelsFontLacksComeFromAFallbackFace) {
    // If the Latin font had this character, the test would pass without a fallback face.
    ASSERT_FALSE(latin->hasGlyph(U'中'));
    addRenderer();
    open("DesktopInterface");
    TextLabel& label = *world->find("Canvas/StartBtn/btText")->getComponent<TextLabel>();
    label.setFont(latin);
    label.setText("Start 中文");
    frames(1);
    // Five letters and two ideographs make seven; the space leaves no ink.
    EXPECT_EQ(renderer().interfacePass().inkedGlyphs(*label.gameObject()), 7);
}

TEST_F(InterfaceDrawingTest, RichTextColourTagsTintWhatTheyEncloseAndOtherTagsAreNotShown) {
    addRenderer();
    open("DesktopInterface");
    RichTextLabel& label = *world->find("Canvas/JapaneseLabel")->getComponent<RichTextLabel>();
    label.setFontAsset(FontAsset::createFrom(latin));
    label.setColor(Color::white());
    label.setText("<b>AAAA</b><color=#ff0000>BBBB</color>");
    frames(1);
    const PixelImage image = PixelImage::readFramebuffer(kWidth, kHeight);
    // Four A's and four B's. A tag drawn as text would raise the count.
    EXPECT_EQ(renderer().interfacePass().inkedGlyphs(*label.gameObject()), 8);
    // The left half of the text is white, the right half red.
    const Box box = boxOf(*label.gameObject(), kHeight);
    int white = 0;
    int red = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const Color c = image.at(x, y);
            const bool leftHalf = x < (box.left + box.right) / 2;
            // Pixels on the glyphs' soft edges can fall between the limits for white and red and
            // then count as neither.
            white += leftHalf && c.r > 0.9f && c.g > 0.9f ? 1 : 0;
            red += !leftHalf && c.r > 0.9f && c.g < 0.1f ? 1 : 0;
            // This holds for every pixel right of the middle, background included, so the scene
            // behind the label must be low in green, and the white run must end by the middle of
            // the box.
            EXPECT_FALSE(!leftHalf && c.g > 0.5f)
                << "white ink in the red half at " << x << "," << y;
        }
    }
    EXPECT_GT(white, 100);
    EXPECT_GT(red, 100);
}

// The draw call count depends on the scene's order as well as its contents: an object with another
// texture placed inside a run splits it and adds calls. The runs listed below are the panel with
// the button, its glyphs, the CJK labels, the dropdown's box, the arrow, the caption, the picture
// and the last rectangles, which makes eight.
TEST_F(InterfaceDrawingTest, ButtonLabelDrawsOverTheButtonAndAFewCallsDrawTheWholeInterface) {
    const PixelImage image = drawFixtureScene();
    const Box button = boxOf(*world->find("Canvas/StartBtn"), kHeight);
    EXPECT_GT(inkIn(image, button, Color{0.2f, 0.4f, 1.0f}), 200);
    EXPECT_TRUE(near(image.at(button.left + 3, button.top + 3), Color{0.2f, 0.4f, 1.0f}));
    // One call per run of quads sharing a texture, in drawing order: the panel and button, the
    // button's Latin glyphs, both CJK labels (one face, one size), the dropdown's box, its arrow's
    // picture, its caption's glyphs, the picture, then the plain rectangles after it.
    EXPECT_EQ(drawCalls, 8);
}

TEST_F(InterfaceDrawingTest, DropdownShowsItsChoiceAndOverlayShowsTheFrameFigures) {
    PixelImage image = drawFixtureScene();
    const GameObject& dropdown = *world->find("Canvas/LanguageDropdown");
    EXPECT_EQ(renderer_->interfacePass().inkedGlyphs(dropdown), 7) << "English";
    // Its arrow, a 20-pixel square near the right end, shows the arrow's picture (quarters: red
    // at the top left, white at the bottom right).
    const Box box = boxOf(dropdown, kHeight);
    // The square spans from 35 to 15 pixels left of the box's right end. With that end at 300 it
    // covers 265 to 285, and the samples fall at 267 and 282.
    const int arrowLeft = box.right - 35;
    const int arrowTop = (box.top + box.bottom) / 2 - 10;
    EXPECT_TRUE(near(image.at(arrowLeft + 2, arrowTop + 2), Color::red()));
    EXPECT_TRUE(near(image.at(arrowLeft + 17, arrowTop + 17), Color::white()));
    const Box top{0, 0, 320, 40};
    const Color background = image.at(5, kHeight / 2);
    // The corner has to be empty beforehand, or the ink found later would not prove that the
    // overlay was drawn.
    EXPECT_EQ(inkIn(image, top, background), 0);
    const int calls = drawCalls;
    renderer_->setOverlayVisible(true);
    frames(1);
    image = PixelImage::readFramebuffer(kWidth, kHeight);
    EXPECT_GT(inkIn(image, top, background), 200);
    EXPECT_GT(renderer_->lastFrame().drawCalls, calls);
}

// The scene's slider stands at half, so the colour must change at the middle of the track. The two
// colours are sampled near the ends and first shown to differ in green; otherwise the checks
// around the middle would pass on a track of one colour.
TEST_F(InterfaceDrawingTest, SliderFillsItsTrackUpToItsValue) {
    const PixelImage image = drawFixtureScene();
    const Box slider = boxOf(*world->find("Canvas/LoadSlider"), kHeight);
    const int middle = (slider.top + slider.bottom) / 2;
    const int half = (slider.left + slider.right) / 2;
    const Color filled = image.at(slider.left + 10, middle);
    const Color empty = image.at(slider.right - 10, middle);
    EXPECT_GT(filled.g, empty.g + 0.3f);
    EXPECT_TRUE(near(image.at(half - 6, middle), filled));
    EXPECT_TRUE(near(image.at(half + 6, middle), empty));
}

TEST_F(InterfaceDrawingTest, HeldButtonLooksPressed) {
    addRenderer();
    open("DesktopInterface");
    const Vector2 centre = world->find("Canvas/StartBtn")->getComponent<UiRect>()->screenCentre();
    const Box button = boxOf(*world->find("Canvas/StartBtn"), kHeight);
    frames(1);
    // The sample lies three pixels in from the corner, away from the label's ink. The normal
    // colour is measured, not assumed, so that the released button can be compared with it.
    const Color normal =
        PixelImage::readFramebuffer(kWidth, kHeight).at(button.left + 3, button.top + 3);
    Input::fingerDown(0, centre);
    frames(1);
    const Color held =
        PixelImage::readFramebuffer(kWidth, kHeight).at(button.left + 3, button.top + 3);
    // Blue is the button's strongest channel, which leaves the most room to see it darken.
    EXPECT_LT(held.b, normal.b - 0.1f);
    Input::fingerUp(0, centre);
    frames(2);
    EXPECT_TRUE(near(
        PixelImage::readFramebuffer(kWidth, kHeight).at(button.left + 3, button.top + 3), normal));
}

TEST_F(InterfaceDrawingTest, ButtonUnderTheMouseLightensAndGrowsAndOnlyThatOne) {
    addRenderer();
    open("DesktopInterface");
    const Vector2 centre = world->find("Canvas/StartBtn")->getComponent<UiRect>()->screenCentre();
    // The rectangle is taken before the mouse arrives and used for all three pictures, so growth
    // shows as button colour outside it.
    const Box button = boxOf(*world->find("Canvas/StartBtn"), kHeight);
    frames(1);
    const PixelImage before = PixelImage::readFramebuffer(kWidth, kHeight);
    Input::setHoverPosition(centre);
    frames(1);
    const PixelImage hovered = PixelImage::readFramebuffer(kWidth, kHeight);
    const Color inside = hovered.at(button.left + 3, button.top + 3);
    // Red is the channel to watch for lightening: the button's red is 0.2, while its blue is
    // already at 1.
    EXPECT_GT(inside.r, before.at(button.left + 3, button.top + 3).r + 0.02f);
    // The picture spreads a little past the button's rectangle.
    EXPECT_TRUE(near(hovered.at(button.left - 2, button.top + 3), inside));
    EXPECT_FALSE(near(before.at(button.left - 2, button.top + 3), inside));
    // Moves the mouse off the button, which must then return to its first colour.
    Input::setHoverPosition(Vector2{5.0f, 5.0f});
    frames(1);
    const PixelImage away = PixelImage::readFramebuffer(kWidth, kHeight);
    EXPECT_TRUE(
        near(away.at(button.left + 3, button.top + 3), before.at(button.left + 3, button.top + 3)));
}

TEST_F(InterfaceDrawingTest, NonInteractableButtonIsGreyedOut) {
    addRenderer();
    open("DesktopInterface");
    world->find("Canvas/StartBtn")->getComponent<Button>()->setInteractable(false);
    frames(1);
    const PixelImage image = PixelImage::readFramebuffer(kWidth, kHeight);
    const Box button = boxOf(*world->find("Canvas/StartBtn"), kHeight);
    // Only rules out the usual blue; the exact disabled colour is left open.
    EXPECT_FALSE(near(image.at(button.left + 3, button.top + 3), Color{0.2f, 0.4f, 1.0f}));
}

}  // namespace
}  // namespace engine::testing
