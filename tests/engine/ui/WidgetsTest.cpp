#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PortraitPlacement.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiRect.h"

#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

class WidgetsTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Input::setScreenSize(800, 600);  // the canvas centre is (400, 300)
        open("Models");
    }
    // The path must name an object of the open scene, since the result of the search is used
    // unchecked. An object without a T is caught only where the caller checks.
    template <class T>
    T* widget(const char* path) {
        return world->find(path)->getComponent<T>();
    }
};

TEST_F(WidgetsTest, SliderKeepsItsValueWithinTheRangeAndTellsOnlyOfChanges) {
    Slider* slider = widget<Slider>("HUD/Progress");
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);  // 12 in data, clamped on creation
    int told = 0;
    slider->onValueChanged().addListener([&] { ++told; });
    const struct {
        float set;
        float expected;
    } cases[] = {{-3.0f, 0.0f}, {4.4f, 4.0f}, {4.2f, 4.0f}, {99.0f, 10.0f}, {std::nanf(""), 10.0f}};
    // The rows run in order on one slider, each starting from the last result: 4.2 lands on 4,
    // where 4.4 had already put it, so nothing changes, while 99 moves it from 4 to 10.
    for (const auto& c : cases) {
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set;
    }
    EXPECT_EQ(told, 3);  // 0, 4 and 10; repeating a value or NaN tells nobody
    // The bounds are given in reverse and get sorted to 2 and 5. The value, 10 until now, is
    // pulled down to 5, the new top, which normalises to (5 - 2) / (5 - 2) = 1.
    slider->setRange(5.0f, 2.0f);
    EXPECT_FLOAT_EQ(slider->minValue(), 2.0f);
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
}

TEST_F(WidgetsTest, ImageFillStaysWithinZeroAndOne) {
    Image* bar = widget<Image>("HUD/Bar");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    bar->setFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    // A value inside the range passes through unchanged, even straight after one that was clamped.
    bar->setFillAmount(0.25f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
}

TEST_F(WidgetsTest, HitTestFindsTheTopmostLiveTarget) {
    // "Play" (centre 500,300; 100x50) lies over "Back" (400x300 at the centre); its child
    // "Glow" is no raycast target.
    const struct {
        Vector2 point;
        const char* expected;
    } cases[] = {
        {{500, 300}, "Play"},
        {{460, 310}, "Play"},
        {{300, 300}, "Back"},
        {{10, 10}, nullptr},
    };
    // "Play" covers x 450 to 550 and y 275 to 325, "Back" x 200 to 600 and y 150 to 450. So {460,
    // 310} lies in both and the upper one wins, {300, 300} lies in "Back" alone and {10, 10} in
    // neither.
    for (const auto& c : cases) {
        GameObject* hit = UiHitTest::topmostAt(c.point);
        EXPECT_EQ(hit != nullptr ? hit->name() : "none",
                  c.expected != nullptr ? c.expected : "none")
            << c.point.x << "," << c.point.y;
    }
    EXPECT_EQ(UiHitTest::buttonAt({500, 300}), widget<Button>("HUD/Play"));
    // "Back" is a target but not a button, so the same point gives an object from topmostAt and
    // null from buttonAt.
    EXPECT_EQ(UiHitTest::buttonAt({300, 300}), nullptr);

    // A button that does not accept input still blocks what lies beneath it.
    widget<Button>("HUD/Play")->setInteractable(false);
    EXPECT_EQ(UiHitTest::buttonAt({500, 300}), nullptr);
    EXPECT_EQ(UiHitTest::topmostAt({500, 300})->name(), "Play");
    // Hidden objects and canvases are no targets; a higher canvas lies on top.
    world->find("HUD/Play")->setActive(false);
    EXPECT_EQ(UiHitTest::topmostAt({500, 300})->name(), "Back");
    GameObject* popup = world->createObject("Popup");
    popup->addComponent<Canvas>()->setSortingOrder(1);
    GameObject* panel = world->createObject("Panel", &popup->transform());
    // The panel gets a size but no position and so sits in the middle of its canvas, at (400,
    // 300). "Back" covers that point too, which leaves the canvases to decide between them.
    panel->addComponent<UiRect>()->setSize({50, 50});
    panel->addComponent<Image>();
    EXPECT_EQ(UiHitTest::topmostAt({400, 300}), panel);
    // Only the canvas component is switched off and the popup's objects stay active, so this shows
    // that the search looks at the canvas as well as at the objects.
    popup->getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(UiHitTest::topmostAt({400, 300})->name(), "Back");
    EXPECT_FALSE(UiHitTest::isOverInterface({10, 10}));
}

TEST_F(WidgetsTest, AClickedButtonMakesItsCanvasClickSound) {
    AudioSource* sound = widget<AudioSource>("HUD");
    ASSERT_NE(sound, nullptr) << "the canvas takes a source for its click";
    Button* play = widget<Button>("HUD/Play");
    int clicks = 0;
    play->onClick().addListener([&] { ++clicks; });
    ASSERT_TRUE(play->click());
    EXPECT_EQ(clicks, 1);
    // The size is a fatal check because front() on an empty list is undefined.
    ASSERT_EQ(sound->oneShots().size(), 1u);
    EXPECT_EQ(sound->oneShots().front().clip->name(), "Beep");
    // A refused click is silent; so is a button whose canvas has no click sound.
    play->setInteractable(false);
    EXPECT_FALSE(play->click());
    // Still 1 from the accepted click, so the refused one started nothing.
    EXPECT_EQ(sound->oneShotsStarted(), 1u);
    GameObject* quiet = world->createObject("Quiet");
    quiet->addComponent<Canvas>();
    GameObject* button = world->createObject("Mute", &quiet->transform());
    button->addComponent<UiRect>();
    EXPECT_TRUE(button->addComponent<Button>()->click());
    // The canvas without a click sound was given no source at all, and the click above was
    // accepted all the same.
    EXPECT_EQ(quiet->getComponent<AudioSource>(), nullptr);
}

TEST_F(WidgetsTest, RowLayoutLinesUpActiveChildren) {
    // The row gets a frame to place its children before they are read, and another after one of
    // them is hidden.
    frames(1);
    // Row: 300 wide, padding 5, spacing 10; icons 40 wide: centres at -150+5+20, +50 each.
    const float expected[] = {-125.0f, -75.0f, -25.0f};
    for (int i = 0; i < 3; ++i) {
        const std::string path = "HUD/Row/Icon" + std::to_string(i);
        EXPECT_TRUE(widget<UiRect>(path.c_str())->anchoredPosition() == Vector2(expected[i], 0.0f))
            << i;
    }
    world->find("HUD/Row/Icon0")->setActive(false);
    frames(1);
    // A hidden child gives up both its place and its gap: Icon1 moves from -75 to -125, where
    // Icon0 was.
    EXPECT_TRUE(widget<UiRect>("HUD/Row/Icon1")->anchoredPosition() == Vector2(-125.0f, 0.0f));
    // On the screen that is 400 - 125 = 275, with the row centred at x 400.
    EXPECT_TRUE(widget<UiRect>("HUD/Row/Icon1")->screenCentre() == Vector2(275.0f, 100.0f));
}

TEST_F(WidgetsTest, TheInterfaceScaleGrowsACanvasAsFarAsItsShownElementsStayOnTheScreen) {
    GameObject* hud = world->createObject("Grown");
    hud->addComponent<Canvas>();
    hud->addComponent<UiRect>();
    const auto element = [&](const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
        UiRect* rect = world->createObject(name, &hud->transform())->addComponent<UiRect>();
        rect->setAnchors(anchor, anchor);
        rect->setAnchoredPosition(position);
        rect->setSize(size);
        return rect;
    };
    UiRect* corner = element("Corner", {1, 1}, {-70, -45}, {100, 50});
    element("Parked", {0.5f, 0.5f}, {2000, 0}, {100, 100});  // off the screen: not counted
    UiRect* tall = element("Tall", {0.5f, 0.5f}, {0, 0}, {200, 600});
    Canvas& canvas = *hud->getComponent<Canvas>();
    const struct {
        int width, height;
        float interfaceScale;
        bool tallShown, growsUpright;
        float factor;
    } cases[] = {
        {1280, 720, 1.0f, true, true, 1.0f},
        {1280, 720, 1.25f, false, true, 1.25f},
        {1280, 720, 1.5f, false, true, 1.5f},
        {1280, 720, 1.5f, true, true, 1.2f},  // the tall panel's 600 fill 720 at 1.2
        {2560, 1440, 1.5f, true, true, 2.4f},
        {720, 1280, 1.5f, true, true, 1.5f},  // upright: the layout fits turned, then grows by half
        // A canvas that does not grow upright keeps the fitting factor there, and grows when wide.
        {720, 1280, 1.5f, true, false, 1.0f},
        {1080, 1920, 1.25f, true, false, 1.5f},
        {1280, 720, 1.5f, false, false, 1.5f},
    };
    for (const auto& c : cases) {
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                               std::to_string(c.interfaceScale) +
                               (c.tallShown ? " with" : " without") + " the tall panel" +
                               (c.growsUpright ? "" : ", not growing upright");
        Input::setScreenSize(c.width, c.height);
        canvas.setGrowsUpright(c.growsUpright);
        Canvas::setInterfaceScale(c.interfaceScale);
        tall->gameObject()->setActive(c.tallShown);
        frames(1);
        EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-3f) << at;
        // The corner element keeps its corner: its offset and size grow with the factor.
        EXPECT_NEAR(corner->screenCentre().x, c.width - 70.0f * c.factor, 1e-2f) << at;
        EXPECT_NEAR(corner->screenCentre().y, c.height - 45.0f * c.factor, 1e-2f) << at;
        EXPECT_NEAR(corner->screenSize().x, 100.0f * c.factor, 1e-2f) << at;
    }
}

TEST_F(WidgetsTest, TheInterfaceScalesToFitTheScreenAndHangsFromItsAnchors) {
    // A 1280x720 layout: a 100x50 button pinned 20 px in from the top-right corner, a bar
    // stretched along the bottom edge, a 200x100 panel in the middle.
    GameObject* hud = world->createObject("Scaled");
    hud->addComponent<Canvas>();
    hud->addComponent<UiRect>();
    const auto element = [&](const char* name, Vector2 min, Vector2 max, Vector2 position,
                             Vector2 size) {
        UiRect* rect = world->createObject(name, &hud->transform())->addComponent<UiRect>();
        rect->setAnchors(min, max);
        rect->setAnchoredPosition(position);
        rect->setSize(size);
        return rect;
    };
    UiRect* corner = element("Corner", {1, 1}, {1, 1}, {-70, -45}, {100, 50});
    UiRect* bar = element("Bar", {0, 0}, {1, 0}, {0, 30}, {-40, 60});
    UiRect* panel = element("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    const struct {
        int width, height;
        float scale;
        Vector2 cornerCentre, barCentre, barSize;
    } cases[] = {
        {1280, 720, 1.0f, {1210, 675}, {640, 30}, {1240, 60}},
        {2560, 1440, 2.0f, {2420, 1350}, {1280, 60}, {2480, 120}},
        // Wider or taller than the layout: the factor that fits, the anchors follow the edges.
        {800, 600, 0.625f, {756.25f, 571.875f}, {400, 18.75f}, {775, 37.5f}},
        {2560, 720, 1.0f, {2490, 675}, {1280, 30}, {2520, 60}},
        // Upright: the layout turned upright fits, so it shows as large as held sideways.
        {720, 1280, 1.0f, {650, 1235}, {360, 30}, {680, 60}},
        {1080, 1920, 1.5f, {975, 1852.5f}, {540, 45}, {1020, 90}},
        {600, 800, 0.625f, {556.25f, 771.875f}, {300, 18.75f}, {575, 37.5f}},
    };
    for (const auto& c : cases) {
        Input::setScreenSize(c.width, c.height);
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_FLOAT_EQ(hud->getComponent<Canvas>()->scaleFactor(), c.scale) << at;
        EXPECT_FLOAT_EQ(corner->screenCentre().x, c.cornerCentre.x) << at;
        EXPECT_FLOAT_EQ(corner->screenCentre().y, c.cornerCentre.y) << at;
        EXPECT_FLOAT_EQ(corner->screenSize().x, 100.0f * c.scale) << at;
        EXPECT_FLOAT_EQ(bar->screenCentre().x, c.barCentre.x) << at;
        EXPECT_FLOAT_EQ(bar->screenCentre().y, c.barCentre.y) << at;
        EXPECT_FLOAT_EQ(bar->screenSize().x, c.barSize.x) << at;
        EXPECT_FLOAT_EQ(bar->screenSize().y, c.barSize.y) << at;
        EXPECT_FLOAT_EQ(panel->screenSize().y / panel->screenSize().x, 0.5f) << at;
        EXPECT_TRUE(corner->contains({c.cornerCentre.x + 49.0f * c.scale, c.cornerCentre.y})) << at;
        EXPECT_FALSE(corner->contains({c.cornerCentre.x - 51.0f * c.scale, c.cornerCentre.y}))
            << at;
        // Children lay out in reference pixels whatever the screen.
        EXPECT_FLOAT_EQ(bar->referenceSize().x, c.barSize.x / c.scale) << at;
    }
}

TEST_F(WidgetsTest, ElementsHangingFromTheScreenShrinkAndMoveToStayOnIt) {
    // A window as wide as the 1280x720 layout allows, a widget 540 px right of the centre, and a
    // bar stretched over the screen holding a plate: in an upright 720x1280 screen (factor 1)
    // the window shrinks to the width with what it holds, the widget moves in to the edge, and
    // what lies in a smaller element keeps its place.
    GameObject* hud = world->createObject("Kept");
    hud->addComponent<Canvas>();
    const auto element = [&](const char* name, Transform* parent, Vector2 position, Vector2 size) {
        UiRect* rect = world->createObject(name, parent)->addComponent<UiRect>();
        rect->setAnchoredPosition(position);
        rect->setSize(size);
        return rect;
    };
    UiRect* window = element("Window", &hud->transform(), {0, 100}, {960, 300});
    UiRect* label = element("Label", &window->transform(), {240, 0}, {400, 100});
    UiRect* widget = element("Widget", &hud->transform(), {540, -100}, {120, 120});
    UiRect* cover = element("Cover", &hud->transform(), {0, 0}, {0, 0});
    cover->setAnchors({0, 0}, {1, 1});
    UiRect* plate = element("Plate", &cover->transform(), {-400, 0}, {300, 200});
    UiRect* inner = element("Inner", &plate->transform(), {400, 0}, {100, 100});
    const struct {
        int width, height;
        Vector2 windowCentre, windowSize, labelCentre, widgetCentre, plateCentre, innerCentre;
        float windowScale;
    } cases[] = {
        // Everything fits the wide screen: nothing moves.
        {1280, 720, {640, 460}, {960, 300}, {880, 460}, {1180, 260}, {240, 360}, {640, 360}, 1},
        {720, 1280, {360, 740}, {720, 225}, {540, 740}, {660, 540}, {150, 640}, {550, 640}, 0.75f},
    };
    for (const auto& c : cases) {
        Input::setScreenSize(c.width, c.height);
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(window->screenCentre(), c.windowCentre) << at;
        EXPECT_EQ(window->screenSize(), c.windowSize) << at;
        EXPECT_FLOAT_EQ(window->scale(), c.windowScale) << at;
        EXPECT_EQ(label->screenCentre(), c.labelCentre) << at;
        EXPECT_EQ(label->screenSize(), Vector2(400, 100) * c.windowScale) << at;
        EXPECT_EQ(widget->screenCentre(), c.widgetCentre) << at;
        EXPECT_EQ(widget->screenSize(), Vector2(120, 120)) << at;
        EXPECT_EQ(plate->screenCentre(), c.plateCentre) << at;
        EXPECT_EQ(inner->screenCentre(), c.innerCentre) << at;
        EXPECT_TRUE(label->contains(c.labelCentre + Vector2(190, 0) * c.windowScale)) << at;
    }
}

TEST_F(WidgetsTest, PortraitPlacementMovesAnElementWhileTheScreenIsUpright) {
    GameObject* hud = world->createObject("Placed");
    hud->addComponent<Canvas>();
    GameObject* box = world->createObject("Box", &hud->transform());
    UiRect* rect = box->addComponent<UiRect>();
    rect->setAnchors({0.5f, 0}, {0.5f, 0});
    rect->setAnchoredPosition({0, 120});
    // Set up while hidden, as a scene loads it: it shows in its upright place at once.
    box->setActive(false);
    box->addComponent<PortraitPlacement>()->anchoredPosition = {0, 250};
    // A menu button spanning the width less its margins while upright; its label stretched over it.
    GameObject* bar = world->createObject("Bar", &hud->transform());
    UiRect* barRect = bar->addComponent<UiRect>();
    barRect->setAnchoredPosition({0, -60});
    barRect->setSize({380, 66});
    UiRect* barLabel = world->createObject("Label", &bar->transform())->addComponent<UiRect>();
    barLabel->setAnchors({0, 0.5f}, {1, 0.5f});
    barLabel->setSize({0, 66});
    auto* barPlace = bar->addComponent<PortraitPlacement>();
    barPlace->anchoredPosition = {0, -40};
    barPlace->sideMargin = 40;
    Input::setScreenSize(720, 1280);
    box->setActive(true);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 250)) << "upright from the start";
    const struct {
        int width, height;
        Vector2 position;
        Vector2 barCentre, barSize;
    } turns[] = {
        {1280, 720, {0, 120}, {640, 300}, {380, 66}},
        {720, 1280, {0, 250}, {360, 600}, {640, 66}},
        {800, 600, {0, 120}, {400, 262.5f}, {237.5f, 41.25f}},
    };
    for (const auto& turn : turns) {
        Input::setScreenSize(turn.width, turn.height);
        frames(1);
        const std::string at = std::to_string(turn.width) + "x" + std::to_string(turn.height);
        EXPECT_EQ(rect->anchoredPosition(), turn.position) << at;
        EXPECT_EQ(barRect->screenCentre(), turn.barCentre) << at;
        EXPECT_EQ(barRect->screenSize(), turn.barSize) << at;
        EXPECT_EQ(barLabel->screenSize(), turn.barSize) << at;
    }
    // Hidden while the screen turns, it is in its place when it shows again.
    box->setActive(false);
    Input::setScreenSize(720, 1280);
    box->setActive(true);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 250));
}

}  // namespace
}  // namespace engine::testing
