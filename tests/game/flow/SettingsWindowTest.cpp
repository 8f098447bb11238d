/*
 * Drives the menu's settings window, its keys window and the interface size row by clicks and key
 * presses, and compares what is shown with what is in use and what is stored. A click on a key row
 * makes it wait, the next key pressed goes to that row, and the answer shows up in the row's
 * label, the status line, the key table and the settings. The settings, the interface scale, the
 * log and the screen size are reached through static calls, so the tests restart or clear them
 * where an earlier step would colour a later one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyActions.h"
#include "engine/ui/KeyTable.h"
#include "engine/ui/UiRect.h"

#include "game/flow/InterfaceScaleChoice.h"

#include "tests/game/flow/MenuFixture.h"

namespace game::testing {
namespace {

using engine::Key;

class SettingsWindowTest : public MenuFixture {
protected:
    static constexpr const char* kKeys = "MenuCanvas/KeysWindow";

    // Leaves the settings window open beneath the keys window, which is why a test can close the
    // keys and open them again with KeysBtn alone.
    void openKeys() {
        openMenu();
        frames(1);
        click("MenuCanvas/ConfigBtn");
        click("MenuCanvas/MenuConfig/KeysBtn");
    }
    // The row's name is built from the action's id, not its wording: "Up" leads to KeyRowUp, while
    // the status line calls the same action "Walk up".
    std::string shownKey(const std::string& action) {
        return component<engine::TextLabel>(std::string(kKeys) + "/KeyRow" + action +
                                            "/KeyBtn/KeyTxt")
            ->text();
    }
    std::string status() {
        return component<engine::TextLabel>(std::string(kKeys) + "/KeysStatus")->text();
    }
    // Presses the row's button, then the key, as a player does.
    void rebind(const std::string& action, Key key) {
        click(std::string(kKeys) + "/KeyRow" + action + "/KeyBtn");
        // The ellipsis shows that the row is waiting. Without this check, a key handled elsewhere
        // could pass for one the row took.
        EXPECT_EQ(shownKey(action), "…") << action;
        EXPECT_TRUE(engine::KeyActions::press(key));
    }
    engine::KeyTable& table() { return *world->system<engine::KeyTable>(); }
};

TEST_F(SettingsWindowTest, ARowTakesTheNextKeyAndTheStatusSaysWhatWasSwappedOrRefused) {
    openKeys();
    EXPECT_EQ(shownKey("Up"), "W");
    EXPECT_EQ(shownKey("Jump"), "Space");
    // Clicks by hand instead of calling rebind(), because the prompt has to be read between the
    // click and the key.
    click(std::string(kKeys) + "/KeyRowUp/KeyBtn");
    EXPECT_EQ(status(), "Press a key for Walk up (Escape cancels)");
    EXPECT_TRUE(engine::KeyActions::press(Key::I));
    EXPECT_EQ(status(), "Walk up is now on I");
    EXPECT_EQ(shownKey("Up"), "I");
    // The label alone would not prove the change: the table decides what the key does, and the
    // setting is what the next start can read.
    EXPECT_EQ(table().walkFor(Key::I), engine::WalkDirection::Up);
    EXPECT_EQ(engine::Settings::getString("keys.Up"), "I");

    rebind("Down", Key::I);
    EXPECT_EQ(status(), "Swapped with Walk up");
    EXPECT_EQ(shownKey("Down"), "I");
    EXPECT_EQ(shownKey("Up"), "S");

    // Enter goes to the row, not to the window, and is refused: it confirms.
    rebind("Jump", Key::Enter);
    EXPECT_EQ(status(), "Enter is taken by Confirm");
    EXPECT_EQ(shownKey("Jump"), "Space");
    EXPECT_TRUE(object(kKeys)->activeSelf());
    rebind("Jump", Key::Q);
    EXPECT_EQ(status(), "Q is taken by Switch character");
    rebind("Switch", Key::Left);
    EXPECT_EQ(status(), "← is taken by Walk left");

    // Escape cancels the wait; the next one closes the keys window only.
    rebind("Jump", Key::Escape);
    // Cancelling clears the refusal left in the status line and puts the old key back in the
    // label.
    EXPECT_EQ(status(), "");
    EXPECT_EQ(shownKey("Jump"), "Space");
    EXPECT_TRUE(object(kKeys)->activeSelf());
    EXPECT_TRUE(engine::KeyActions::press(Key::Escape));
    EXPECT_FALSE(object(kKeys)->activeSelf());
    EXPECT_TRUE(object(kConfig)->activeSelf());
    EXPECT_FALSE(engine::KeyActions::catching());

    // The swap from before must have outlived closing the window, so Up still shows S and not its
    // default W.
    click("MenuCanvas/MenuConfig/KeysBtn");
    EXPECT_EQ(shownKey("Up"), "S") << "the window shows the keys in use when it opens again";
    click(std::string(kKeys) + "/ResetKeysBtn");
    EXPECT_EQ(status(), "The default keys are back");
    EXPECT_EQ(shownKey("Up"), "W");
    EXPECT_EQ(shownKey("Down"), "S");
    // Resetting removes the stored entries instead of writing the defaults into them.
    EXPECT_FALSE(engine::Settings::hasKey("keys.Up"));
    EXPECT_FALSE(engine::Settings::hasKey("keys.Down"));
}

TEST_F(SettingsWindowTest, AWaitingRowLetsGoWhenTheWindowClosesOrAnotherRowIsPressed) {
    openKeys();
    click(std::string(kKeys) + "/KeyRowUp/KeyBtn");
    // The second click moves the wait from Up to Jump. Up must show W again at once, and the G
    // that follows must reach Jump alone.
    click(std::string(kKeys) + "/KeyRowJump/KeyBtn");
    EXPECT_EQ(shownKey("Up"), "W");
    EXPECT_TRUE(engine::KeyActions::press(Key::G));
    EXPECT_EQ(shownKey("Jump"), "G");
    EXPECT_EQ(shownKey("Up"), "W");
    click(std::string(kKeys) + "/KeyRowUp/KeyBtn");
    // Closes the window while Up still waits. If the wait survived, the next key pressed in the
    // menu would be swallowed and bound to a row nobody can see.
    click(std::string(kKeys) + "/CloseKeysBtn");
    EXPECT_FALSE(engine::KeyActions::catching());
    EXPECT_EQ(table().keyFor("Up"), Key::W);
}

TEST_F(SettingsWindowTest, TheInterfaceSizeIsStoredShownAndReadAgainAtTheNextStart) {
    openMenu();
    frames(1);
    click("MenuCanvas/ConfigBtn");
    click("MenuCanvas/MenuConfig/InterfaceScaleRow/Scale125Btn");
    // The setting is a whole percentage and the canvas takes a factor, so 125 becomes 1.25.
    EXPECT_EQ(engine::Settings::getInt("interfaceScale"), 125);
    EXPECT_FLOAT_EQ(engine::Canvas::interfaceScale(), 1.25f);
    const InterfaceScaleChoice& choice =
        *component<InterfaceScaleChoice>("MenuCanvas/MenuConfig/InterfaceScaleRow");
    const auto colour = [&](const char* button) {
        return component<engine::Image>("MenuCanvas/MenuConfig/InterfaceScaleRow/" +
                                        std::string(button))
            ->color();
    };
    EXPECT_EQ(colour("Scale125Btn"), choice.chosenColor);
    EXPECT_EQ(colour("Scale100Btn"), choice.otherColor);

    // A restart puts the scale back to 1 but keeps the stored 125; applyStored() is the step that
    // brings the player's choice back.
    restart();
    EXPECT_FLOAT_EQ(engine::Canvas::interfaceScale(), 1.0f);
    InterfaceScaleChoice::applyStored();
    EXPECT_FLOAT_EQ(engine::Canvas::interfaceScale(), 1.25f);

    // 130 lies between two accepted sizes, so it must not be rounded to one of them, and 0 would
    // shrink the interface to nothing. The log is cleared in each round so that the message for
    // 130 cannot satisfy the check for 0.
    for (const int faulty : {130, 0}) {
        engine::Settings::setInt("interfaceScale", faulty);
        engine::Log::clear();
        InterfaceScaleChoice::applyStored();
        EXPECT_FLOAT_EQ(engine::Canvas::interfaceScale(), 1.0f) << faulty;
        EXPECT_TRUE(engine::Log::contains("Settings file " + engine::Settings::filePath() +
                                          ": field \"interfaceScale\" is not 100, 125 or 150 (a "
                                          "percentage); 100 is used"))
            << faulty;
    }
}

// At 150 % the menu, its settings window and its keys window grow, and nothing that was on the
// screen at 100 % leaves it, in a landscape and in a portrait window.
TEST_F(SettingsWindowTest, AtTheLargestSizeEveryElementOnTheScreenStaysOnIt) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        for (const int windows : {0, 1, 2}) {
            const std::string at = std::to_string(width) + "x" + std::to_string(height) + " with " +
                                   std::to_string(windows) + " windows open";
            // The round before ended at a scale of 1.5, so a restart is needed for the plain
            // measurement to be taken at 1 again.
            restart();
            engine::Input::setScreenSize(width, height);
            openMenu();
            frames(1);
            if (windows >= 1) {
                click("MenuCanvas/ConfigBtn");
            }
            if (windows >= 2) {
                click("MenuCanvas/MenuConfig/KeysBtn");
            }
            const engine::Canvas& canvas = *component<engine::Canvas>("MenuCanvas");
            // Works out the rectangle's corners from its centre and size and allows half a pixel
            // for rounding. At a width of 1280, a right edge at 1280.4 still counts as on the
            // screen and one at 1281 does not.
            const auto onScreen = [&](const engine::UiRect& rect) {
                const engine::Vector2 low = rect.screenCentre() - rect.screenSize() * 0.5f;
                const engine::Vector2 high = rect.screenCentre() + rect.screenSize() * 0.5f;
                return low.x >= -0.5f && low.y >= -0.5f && high.x <= width + 0.5f &&
                       high.y <= height + 0.5f;
            };
            // Elements that are partly or wholly off the screen at normal size are left out, since
            // growing cannot be blamed for them.
            std::vector<const engine::UiRect*> shown;
            for (const engine::UiRect* rect :
                 object("MenuCanvas")->getComponentsInChildren<engine::UiRect>(false)) {
                if (onScreen(*rect)) {
                    shown.push_back(rect);
                }
            }
            const float plain = canvas.scaleFactor();
            engine::Canvas::setInterfaceScale(1.5f);
            frames(1);
            // The factor may grow by less than the 1.5 asked for: with a plain factor of 1,
            // anything above 1.05 and up to 1.5 passes, which leaves room to hold it back where
            // the window is too small.
            EXPECT_GT(canvas.scaleFactor(), plain * 1.05f) << at;
            EXPECT_LE(canvas.scaleFactor(), plain * 1.5f + 1e-4f) << at;
            for (const engine::UiRect* rect : shown) {
                EXPECT_TRUE(onScreen(*rect)) << at << ": " << rect->gameObject()->name();
            }
        }
    }
}

}  // namespace
}  // namespace game::testing
