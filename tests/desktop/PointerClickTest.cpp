/*
 * Feeds hand-built SDL events to the device input and checks what comes out: clicks counted by a
 * receiver in the scene, the held stick, touches and hover position in Input, and the drawn
 * joystick. A key bound to a button acts inside devices.handle, while the held stick is settled in
 * devices.finishEvents from the keys and axes seen so far. Touches are read after frames has run.
 * A test therefore hands over its events, ends the batch where the stick matters, and runs a frame
 * before it looks at touches.
 */
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/render/gl/PixelImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/KeyActions.h"
#include "engine/ui/KeyTable.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/UiRect.h"
#include "engine/window/DeviceInput.h"

#include "tests/desktop/DesktopFixture.h"

namespace engine::testing {
namespace {

class PointerClickTest : public DesktopFixture {
protected:
    // The base set-up comes first because it provides the world used here, and the receiver can be
    // looked up only once the scene holding it is open.
    void SetUp() override {
        DesktopFixture::SetUp();
        world->addSystem(std::make_unique<PointerDispatch>());
        open("DesktopInterface");
        receiver = world->find("Receiver")->getComponent<ClickReceiver>();
    }

    // The button's centre in window coordinates (y down).
    std::pair<int, int> centreOf(const char* path) {
        const Vector2 c = world->find(path)->getComponent<UiRect>()->screenCentre();
        // The interface counts y from the bottom and SDL from the top, so in a window 720 high a
        // centre at y = 200 becomes 520. Dropping the fraction moves the point by less than a
        // pixel.
        return {static_cast<int>(c.x), kHeight - static_cast<int>(c.y)};
    }

    // Not owned here: it points at a component of the opened scene. Tests read its counters to
    // learn which bound methods were called.
    ClickReceiver* receiver = nullptr;
};

TEST_F(PointerClickTest, MouseClickOnAButtonReachesItsBoundMethod) {
    const auto [x, y] = centreOf("Canvas/StartBtn");
    mouse(SDL_MOUSEBUTTONDOWN, x, y);
    EXPECT_EQ(receiver->clicks, 0) << "a press alone is not a click";
    mouse(SDL_MOUSEBUTTONUP, x, y);
    EXPECT_EQ(receiver->clicks, 1);
}

// The three attempts share one counter that is checked at the end, so a single click from any of
// them fails the test.
TEST_F(PointerClickTest, ClickMissesWhenReleasedElsewhereOrOutsideOrOnANonInteractableButton) {
    const auto [x, y] = centreOf("Canvas/StartBtn");
    mouse(SDL_MOUSEBUTTONDOWN, x, y);
    // The pointer leaves the button while pressed, so press and release fall 400 pixels apart. A
    // dispatch that looked only at the press would count this as a click.
    mouse(SDL_MOUSEMOTION, x + 400, y);
    mouse(SDL_MOUSEBUTTONUP, x + 400, y);
    mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    mouse(SDL_MOUSEBUTTONUP, 5, 5);
    // The last attempt repeats the position and events that do click in the test above; the
    // interactable flag is the one thing that differs.
    world->find("Canvas/StartBtn")->getComponent<Button>()->setInteractable(false);
    mouse(SDL_MOUSEBUTTONDOWN, x, y);
    mouse(SDL_MOUSEBUTTONUP, x, y);
    EXPECT_EQ(receiver->clicks, 0);
}

TEST_F(PointerClickTest, DropdownOpensOnAClickAndTheNextClickPicksTheOptionUnderIt) {
    Dropdown& dropdown = *world->find("Canvas/LanguageDropdown")->getComponent<Dropdown>();
    PointerDispatch& pointer = *world->system<PointerDispatch>();
    // clickAt takes the interface's own position, y up, so the centre is passed without the flip
    // that centreOf makes for mouse.
    clickAt(world->find("Canvas/LanguageDropdown")->getComponent<UiRect>()->screenCentre());
    ASSERT_EQ(pointer.openDropdown(), &dropdown);
    // The rectangle's index is also the value picked: clicking option 3 sets the value to 3 and
    // closes the list.
    clickAt(PointerDispatch::optionRect(dropdown, 3).centre);
    EXPECT_EQ(dropdown.value(), 3);
    EXPECT_EQ(dropdown.selectedText(), "中文");
    EXPECT_EQ(pointer.openDropdown(), nullptr);
    // A click beside the open list closes it and changes nothing, not even a button under it.
    clickAt(world->find("Canvas/LanguageDropdown")->getComponent<UiRect>()->screenCentre());
    const auto [x, y] = centreOf("Canvas/StartBtn");
    mouse(SDL_MOUSEBUTTONDOWN, x, y);
    mouse(SDL_MOUSEBUTTONUP, x, y);
    EXPECT_EQ(pointer.openDropdown(), nullptr);
    EXPECT_EQ(dropdown.value(), 3);
    EXPECT_EQ(receiver->clicks, 0);

    // In an open list the up and down keys choose the option above and below, and Enter closes
    // it; they do not walk.
    clickAt(world->find("Canvas/LanguageDropdown")->getComponent<UiRect>()->screenCentre());
    // Sends the press and the release in one batch, a whole tap, before finishEvents settles the
    // stick.
    auto key = [&](SDL_Scancode code) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.key.type = type;
            event.key.keysym.scancode = code;
            devices.handle(event);
        }
        devices.finishEvents();
    };
    key(SDL_SCANCODE_DOWN);
    // From option 3 the first tap reaches 4. The second has nowhere to go and must neither wrap
    // round to the first option nor close the list.
    key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(dropdown.value(), 4) << "the last option stays chosen";
    key(SDL_SCANCODE_UP);
    EXPECT_EQ(dropdown.value(), 3);
    // A tap that walks would still hold the stick after its own finishEvents, so an empty stick
    // shows that the list took the keys.
    EXPECT_FALSE(Input::heldStick().has_value());
    // With the list closed, Enter would press the start button. The unchanged click count below
    // shows that closing the list used the key up.
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(pointer.openDropdown(), nullptr);
    EXPECT_EQ(receiver->clicks, 0);
}

TEST_F(PointerClickTest, MouseWheelPinchesTwoFingersApartAroundThePointer) {
    // The pinch is centred on the pointer, so the pointer has to be placed before the wheel turns.
    // Row 300 from the top is y = 420 from the bottom.
    mouse(SDL_MOUSEMOTION, 600, 300);
    SDL_Event wheel{};
    wheel.wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2.0f;
    devices.handle(wheel);
    devices.finishEvents();
    frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    const float before =
        Vector2::distance(Input::getTouch(0).position, Input::getTouch(1).position);
    // The first turn puts the two fingers down and this one moves them, which gives two distances
    // to compare.
    devices.handle(wheel);
    devices.finishEvents();
    frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    const float after = Vector2::distance(Input::getTouch(0).position, Input::getTouch(1).position);
    EXPECT_GT(after, before);
    // Fingers that spread evenly keep their midpoint on the pointer; if only one moved, the
    // distance would still grow but the midpoint would drift.
    const Vector2 middle = (Input::getTouch(0).position + Input::getTouch(1).position) * 0.5f;
    EXPECT_NEAR(middle.x, 600.0f, 0.5f);
    EXPECT_NEAR(middle.y, static_cast<float>(kHeight - 300), 0.5f);
    // Moved, not Began: the second turn carries on the same pinch instead of starting another.
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
}

TEST_F(PointerClickTest, JoystickAppearsUnderTheFingerAndFollowsItsDrag) {
    addRenderer();
    frames(1);
    // The bare ground is sampled before the press, at the spot where the finger will go down, so
    // the later checks measure only what the joystick adds to the red channel.
    const Color ground = PixelImage::readFramebuffer(kWidth, kHeight).at(150, kHeight - 100);
    mouse(SDL_MOUSEBUTTONDOWN, 150, kHeight - 100);
    mouse(SDL_MOUSEMOTION, 190, kHeight - 100);
    const PixelImage image = PixelImage::readFramebuffer(kWidth, kHeight);
    // A rise of more than 0.2 in red counts as joystick. The samples lie 60 pixels left of the
    // press (inside the base), 40 right (the handle) and 100 left (outside), so the base's edge
    // must fall between 60 and 100 pixels.
    auto brighter = [&](int x, int y) { return image.at(x, y).r > ground.r + 0.2f; };
    EXPECT_TRUE(brighter(150 - 60, kHeight - 100)) << "the base, around where the finger went down";
    EXPECT_TRUE(brighter(190, kHeight - 100)) << "the handle, under the finger";
    EXPECT_FALSE(brighter(150 - 100, kHeight - 100)) << "nothing past the base's radius";
    mouse(SDL_MOUSEBUTTONUP, 190, kHeight - 100);
    frames(1);
    EXPECT_FALSE(PixelImage::readFramebuffer(kWidth, kHeight).at(190, kHeight - 100).r >
                 ground.r + 0.2f);
}

TEST_F(PointerClickTest, TouchesBecomeFingersFromOneWithPixelPositionsFromTheBottomLeft) {
    // SDL reports a finger as fractions of the window from the top left. In a 1280 by 720 window,
    // (0.25, 0.25) is x = 320 and, counted from the bottom, y = 720 - 180 = 540.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.tfinger.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        devices.handle(event);
    };
    finger(SDL_FINGERDOWN, 7001, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 7002, 0.75f, 0.5f);
    frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 1);
    EXPECT_EQ(Input::getTouch(1).fingerId, 2);
    EXPECT_FLOAT_EQ(Input::getTouch(0).position.x, 320.0f);
    EXPECT_FLOAT_EQ(Input::getTouch(0).position.y, 540.0f);
    finger(SDL_FINGERUP, 7001, 0.25f, 0.25f);
    frames(1);
    // The count is read after a second frame, by which time the lifted finger has dropped out of
    // the list.
    frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // A new touch takes a fresh id, never the one of a finger still down.
    finger(SDL_FINGERDOWN, 7003, 0.5f, 0.5f);
    frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 2 is still down and now comes first. An id made from the number of touches would be 2
    // again and clash with it.
    EXPECT_NE(Input::getTouch(1).fingerId, Input::getTouch(0).fingerId);
}

TEST_F(PointerClickTest, GamepadStickBeyondItsDeadZoneWinsOverKeysWithUpPositive) {
    auto axis = [&](Uint8 which, Sint16 value) {
        SDL_Event event{};
        event.caxis.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.axis = which;
        event.caxis.value = value;
        devices.handle(event);
        devices.finishEvents();
    };
    // The A key stays down for the whole test. No finishEvents follows it here, because the one
    // inside axis settles the key and the stick together.
    SDL_Event key{};
    key.key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    devices.handle(key);
    // SDL's vertical axis grows downwards, so the full negative value must come out as y = +1. An
    // x of 0 shows that the held A key is not mixed in.
    axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed forward
    ASSERT_TRUE(Input::heldStick().has_value());
    EXPECT_NEAR(Input::heldStick()->y, 1.0f, 1e-4f);
    EXPECT_NEAR(Input::heldStick()->x, 0.0f, 1e-4f);
    // 3000 of 32767 is about 0.09 of the full travel.
    axis(SDL_CONTROLLER_AXIS_LEFTY, 3000);  // resting in the dead zone: the key holds again
    EXPECT_NEAR(Input::heldStick()->x, -1.0f, 1e-4f);
}

TEST_F(PointerClickTest, EnterConfirmsThroughTheButtonBoundToTheStartMethod) {
    SDL_Event key{};
    key.key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_RETURN;
    // The click is counted as soon as the event is handled, with no finishEvents or frame in
    // between.
    devices.handle(key);
    EXPECT_EQ(receiver->clicks, 1);
    world->find("Canvas/StartBtn")->setActive(false);
    // The same event is sent again with its repeat field still 0, so it counts as a new press and
    // not as a held key; only hiding the button stops it.
    devices.handle(key);
    EXPECT_EQ(receiver->clicks, 1) << "a hidden button does not answer keys";
}

TEST_F(PointerClickTest, F11AndAltEnterAskForFullScreenAndEnterWithAltPressesNothing) {
    // The last row is the control: Enter without Alt does press the button, so the zero clicks in
    // the rows above come from the key combination and not from a missing button.
    const struct {
        SDL_Scancode key;
        Uint16 modifiers;
        bool fullscreen;
        int clicks;
    } cases[] = {
        {SDL_SCANCODE_F11, KMOD_NONE, true, 0},
        {SDL_SCANCODE_RETURN, KMOD_LALT, true, 0},
        {SDL_SCANCODE_KP_ENTER, KMOD_RALT, true, 0},
        {SDL_SCANCODE_RETURN, KMOD_NONE, false, 1},
    };
    for (const auto& c : cases) {
        // All rows run in the same world, so the count of the row before has to be cleared.
        receiver->clicks = 0;
        SDL_Event key{};
        key.key.type = SDL_KEYDOWN;
        key.key.keysym.scancode = c.key;
        key.key.keysym.mod = c.modifiers;
        devices.handle(key);
        // Taking the request also clears it, which is why the second call in a row must answer
        // false.
        EXPECT_EQ(devices.takeFullscreenRequest(), c.fullscreen) << c.key;
        EXPECT_FALSE(devices.takeFullscreenRequest()) << "a request is taken once";
        EXPECT_EQ(receiver->clicks, c.clicks) << c.key;
    }
}

TEST_F(PointerClickTest, TheMouseHoversWhereItMovesUntilItLeavesTheWindow) {
    mouse(SDL_MOUSEMOTION, 100, 200);
    ASSERT_TRUE(Input::hoverPosition().has_value());
    EXPECT_EQ(Input::hoverPosition()->x, 100.0f);
    // Window row 200 is 520 from the bottom. Whole numbers of this size are exact in a float, so
    // plain equality works.
    EXPECT_EQ(Input::hoverPosition()->y, static_cast<float>(kHeight - 200));
    SDL_Event leave{};
    leave.window.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    devices.handle(leave);
    EXPECT_FALSE(Input::hoverPosition().has_value());
}

TEST_F(PointerClickTest, EscapeOpensTheMenuAndClosesItOnceItsCloseButtonShows) {
    SDL_Event escape{};
    escape.key.type = SDL_KEYDOWN;
    escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    devices.handle(escape);
    EXPECT_EQ(receiver->opened, 1);
    // The test shows the panel itself, since the bound method is only relied on here to count.
    // With the panel's close button showing, the same key now leads to closing.
    world->find("Canvas")->transform().find("MenuPanel")->gameObject()->setActive(true);
    devices.handle(escape);
    EXPECT_EQ(receiver->closed, 1);
    EXPECT_EQ(receiver->opened, 1) << "closing wins while both buttons show";
    // SDL sets repeat on the events it sends while a key is held down.
    escape.key.repeat = 1;
    devices.handle(escape);
    EXPECT_EQ(receiver->closed, 1) << "a held key does not repeat the action";
}

TEST_F(PointerClickTest, ArrowKeysAndWasdHoldTheStickAndReleaseIt) {
    auto press = [&](SDL_Scancode code, bool down) {
        SDL_Event key{};
        key.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        key.key.keysym.scancode = code;
        devices.handle(key);
        devices.finishEvents();
    };
    press(SDL_SCANCODE_W, true);
    ASSERT_TRUE(Input::heldStick().has_value());
    EXPECT_FLOAT_EQ(Input::heldStick()->y, 1.0f);
    press(SDL_SCANCODE_RIGHT, true);
    // Up and right together give (1, 1), scaled to length 1: each part is 1/√2, about 0.7071, so
    // walking diagonally is no faster than walking straight.
    EXPECT_NEAR(Input::heldStick()->x, 0.7071f, 1e-3f);
    EXPECT_NEAR(Input::heldStick()->y, 0.7071f, 1e-3f);
    press(SDL_SCANCODE_W, false);
    press(SDL_SCANCODE_RIGHT, false);
    EXPECT_FALSE(Input::heldStick().has_value());
    // A stick held by a script stands while no key changes.
    Input::setHeldStick(Vector2{0.0f, -1.0f});
    devices.finishEvents();
    ASSERT_TRUE(Input::heldStick().has_value());
    EXPECT_FLOAT_EQ(Input::heldStick()->y, -1.0f);
    // A key change takes the stick back from the script: x becomes -1.
    press(SDL_SCANCODE_A, true);
    EXPECT_FLOAT_EQ(Input::heldStick()->x, -1.0f);
    press(SDL_SCANCODE_A, false);

    // A tap pressed and released between two frames holds the stick for one frame.
    for (const bool down : {true, false}) {
        SDL_Event key{};
        key.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        key.key.keysym.scancode = SDL_SCANCODE_D;
        // Both events arrive before finishEvents, so by then the key is already up. The press has
        // to be remembered or a quick tap would be lost.
        devices.handle(key);
    }
    devices.finishEvents();
    ASSERT_TRUE(Input::heldStick().has_value());
    EXPECT_FLOAT_EQ(Input::heldStick()->x, 1.0f);
    // This call stands for the next frame, in which the remembered tap has been used up.
    devices.finishEvents();
    EXPECT_FALSE(Input::heldStick().has_value());
}

TEST_F(PointerClickTest, WalkingKeysFollowThePlayersBindingsAndACaughtKeyNeitherWalksNorActs) {
    auto press = [&](SDL_Scancode code, bool down) {
        SDL_Event key{};
        key.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        key.key.keysym.scancode = code;
        devices.handle(key);
        devices.finishEvents();
    };
    KeyTable& table = *world->system<KeyTable>();
    press(SDL_SCANCODE_W, true);  // held while its binding moves away: it stops walking
    ASSERT_EQ(table.rebind("Up", Key::I).outcome, KeyTable::Rebinding::Outcome::Bound);
    // No key event arrives between the rebinding and this call, so the stick has to be worked out
    // afresh because the bindings changed, not only when a key does.
    devices.finishEvents();
    EXPECT_FALSE(Input::heldStick().has_value());
    press(SDL_SCANCODE_W, false);
    press(SDL_SCANCODE_I, true);
    ASSERT_TRUE(Input::heldStick().has_value());
    EXPECT_FLOAT_EQ(Input::heldStick()->y, 1.0f);
    press(SDL_SCANCODE_I, false);
    EXPECT_FALSE(Input::heldStick().has_value());

    std::vector<Key> caught;
    // The callback writes to a local vector by reference, so stopCatching must run before the test
    // ends and the vector is gone.
    KeyActions::catchNextKeys([&](Key key) { caught.push_back(key); });
    press(SDL_SCANCODE_A, true);
    EXPECT_FALSE(Input::heldStick().has_value()) << "a key being chosen does not walk";
    press(SDL_SCANCODE_A, false);
    press(SDL_SCANCODE_RETURN, true);
    press(SDL_SCANCODE_RETURN, false);
    KeyActions::stopCatching();
    // Four events give two entries: presses are caught in order and releases are not reported.
    EXPECT_EQ(caught, (std::vector<Key>{Key::A, Key::Enter}));
    EXPECT_EQ(receiver->clicks, 0) << "nor does it act";
}

TEST_F(PointerClickTest, InAMenuTheArrowKeysAndTheDPadMoveTheFocusAndOtherwiseWalk) {
    open("Focus");
    FocusNavigator& focus = *world->system<FocusNavigator>();
    // Follows focused() without a null check, so it may be called only while something has the
    // focus.
    auto focused = [&] { return focus.focused()->gameObject()->name(); };
    auto key = [&](SDL_Scancode code, bool down) {
        SDL_Event event{};
        event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = code;
        devices.handle(event);
        devices.finishEvents();
    };
    auto pad = [&](Uint8 button, bool down) {
        SDL_Event event{};
        event.cbutton.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.button = button;
        devices.handle(event);
        devices.finishEvents();
    };
    // The steps below count from here: one step down reaches Settings and the next reaches Quit.
    ASSERT_EQ(focused(), "Play");
    key(SDL_SCANCODE_DOWN, true);
    EXPECT_EQ(focused(), "Settings");
    EXPECT_FALSE(Input::heldStick().has_value()) << "a key the menu takes does not walk";
    key(SDL_SCANCODE_DOWN, false);
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    EXPECT_EQ(focused(), "Quit");
    EXPECT_FALSE(Input::heldStick().has_value());
    int played = 0;
    // Despite the counter's name the listener sits on Quit, where the two steps down have left the
    // focus.
    world->find("Quit")->getComponent<Button>()->onClick().addListener([&] { ++played; });
    pad(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(played, 1) << "A presses the focused button";
    GameObject& dialog = *world->find("Menu")->transform().find("Window")->gameObject();
    dialog.setActive(true);
    int cancelled = 0;
    // Closing the dialog is left to this listener, as the button's own action, so the focus can
    // return only if the press on B really reached Cancel.
    world->find("Menu/Window/Cancel")->getComponent<Button>()->onClick().addListener([&] {
        ++cancelled;
        dialog.setActive(false);
    });
    pad(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(cancelled, 1) << "B goes back as Escape does";
    // With the dialog gone, the focus is back on the button that had it before the dialog opened,
    // not on the menu's first one.
    EXPECT_EQ(focused(), "Quit");

    // With its scope disabled the menu no longer claims the direction keys, and the same keys that
    // moved the focus above now drive the stick.
    world->find("Menu")->getComponent<FocusScope>()->setEnabled(false);
    ASSERT_EQ(focus.scope(), nullptr);
    key(SDL_SCANCODE_UP, true);
    ASSERT_TRUE(Input::heldStick().has_value()) << "without a menu the arrow keys walk";
    EXPECT_FLOAT_EQ(Input::heldStick()->y, 1.0f);
    key(SDL_SCANCODE_UP, false);
    pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    ASSERT_TRUE(Input::heldStick().has_value()) << "and so does the D-pad";
    EXPECT_FLOAT_EQ(Input::heldStick()->x, -1.0f);
    pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_FALSE(Input::heldStick().has_value());
}

}  // namespace
}  // namespace engine::testing
