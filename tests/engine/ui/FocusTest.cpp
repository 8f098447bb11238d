#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FocusGeometry.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/KeyActions.h"
#include "engine/ui/UiRect.h"

#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

using Direction = FocusDirection;
constexpr std::optional<std::size_t> kStays = std::nullopt;

FocusGeometry::Rect at(float x, float y, float width, float height) {
    return {{x, y}, {width, height}};
}

TEST(FocusGeometryTest, MovesToTheNearestElementThatWayPreferringThoseInLine) {
    const std::vector<FocusGeometry::Rect> column = {at(0, 200, 300, 80), at(0, 100, 300, 80),
                                                     at(0, 0, 300, 80)};
    const std::vector<FocusGeometry::Rect> row = {at(-240, 0, 130, 130), at(-80, 0, 130, 130),
                                                  at(80, 0, 130, 130), at(240, 0, 130, 130)};
    // A window: a close button in its top-right corner, three big buttons in a row and a wide
    // one under the middle of them.
    const std::vector<FocusGeometry::Rect> window = {at(262, 162, 76, 76), at(-180, 10, 120, 120),
                                                     at(0, 10, 120, 120), at(180, 10, 120, 120),
                                                     at(0, -165, 320, 60)};
    const struct {
        const char* layout;
        const std::vector<FocusGeometry::Rect>& rects;
        std::size_t from;
        Direction direction;
        std::optional<std::size_t> expected;
    } cases[] = {
        {"column", column, 1, Direction::Up, 0},
        {"column", column, 1, Direction::Down, 2},
        {"column", column, 0, Direction::Down, 1},
        {"column", column, 0, Direction::Up, kStays},
        {"column", column, 1, Direction::Left, kStays},
        {"row", row, 0, Direction::Right, 1},
        {"row", row, 2, Direction::Left, 1},
        {"row", row, 3, Direction::Right, kStays},
        {"window", window, 0, Direction::Down, 3},  // the big button under the corner
        {"window", window, 4, Direction::Up, 2},    // the middle one of those in line
        {"window", window, 2, Direction::Up, 0},    // none in line: turns aside to the corner
        {"window", window, 1, Direction::Right, 2},
        {"window", window, 1, Direction::Down, 4},
        {"window", window, 3, Direction::Left, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FocusGeometry::nearest(c.rects, c.from, c.direction), c.expected)
            << c.layout << " from " << c.from << " going " << static_cast<int>(c.direction);
    }
}

TEST(FocusGeometryTest, ReadingOrderStartsAtTheTopThenTheLeft) {
    EXPECT_EQ(FocusGeometry::firstInReadingOrder({}), std::nullopt);
    EXPECT_EQ(FocusGeometry::firstInReadingOrder(
                  {at(0, 0, 100, 50), at(100, 200, 100, 50), at(-100, 200, 100, 50)}),
              2u);
    // The top edge counts, not the centre: a tall element beside a short one starts higher.
    EXPECT_EQ(FocusGeometry::firstInReadingOrder({at(0, 100, 100, 50), at(200, 80, 100, 200)}), 1u);
}

class FocusTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Input::setScreenSize(1280, 720);
        open("Focus");
        focus = world->system<FocusNavigator>();
        for (const char* path : {"Menu/News", "Menu/Play", "Menu/Settings", "Menu/Quit",
                                 "Menu/Window/Ok", "Menu/Window/Cancel"}) {
            button(path)->onClick().addListener([this, path] { clicked.push_back(path); });
        }
    }
    // An object under the menu by its path from the root, shown or not.
    GameObject* object(std::string_view path) {
        return world->find("Menu")->transform().find(path.substr(5))->gameObject();
    }
    Button* button(const char* path) { return object(path)->getComponent<Button>(); }
    GameObject* window() { return object("Menu/Window"); }
    std::string focusedName() {
        const Behaviour* focused = focus->focused();
        return focused != nullptr ? focused->gameObject()->name() : "";
    }

    FocusNavigator* focus = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(FocusTest, OpensOnTheMainActionAndWalksTheShownButtonsInOrder) {
    EXPECT_EQ(focusedName(), "Play") << "the first named default that takes input";
    const struct {
        Key key;
        const char* focused;
    } steps[] = {
        {Key::Down, "Settings"},
        {Key::Down, "Quit"},
        {Key::Down, "Quit"},  // a hidden button and
                              // a greyed one are
                              // passed over
        {Key::Left, "Quit"},
        {Key::Up, "Settings"},
        {Key::Up, "Play"},
        {Key::Up, "News"},
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(KeyActions::press(step.key)) << "a menu takes the arrow keys";
        EXPECT_EQ(focusedName(), step.focused);
    }
    EXPECT_TRUE(KeyActions::press(Key::Enter));
    EXPECT_TRUE(KeyActions::press(Key::PadA));
    EXPECT_EQ(clicked, (std::vector<std::string>{"Menu/News", "Menu/News"}));

    // The focused button hidden: the focus goes back to the main action.
    object("Menu/News")->setActive(false);
    EXPECT_EQ(focusedName(), "Play");
}

TEST_F(FocusTest, TheMouseMovedOntoAButtonTakesTheFocusAndAtRestLeavesTheKeysAlone) {
    ASSERT_EQ(focusedName(), "Play");
    Input::setHoverPosition(object("Menu/Quit")->getComponent<UiRect>()->screenCentre());
    frames(1);
    EXPECT_EQ(focusedName(), "Quit");
    KeyActions::press(Key::Up);
    frames(1);
    EXPECT_EQ(focusedName(), "Settings") << "the mouse has not moved";
    Input::setHoverPosition(Vector2{5.0f, 5.0f});  // over no button
    frames(1);
    EXPECT_EQ(focusedName(), "Settings");
    Input::setHoverPosition(object("Menu/Greyed")->getComponent<UiRect>()->screenCentre());
    frames(1);
    EXPECT_EQ(focusedName(), "Settings") << "a greyed button takes no focus";
    Input::setHoverPosition(std::nullopt);

    // A mouse resting over a button as a window opens leaves the window on its main action.
    Input::setHoverPosition(object("Menu/Window/Cancel")->getComponent<UiRect>()->screenCentre());
    window()->setActive(true);
    frames(1);
    EXPECT_EQ(focusedName(), "Ok");
    Input::setHoverPosition(std::nullopt);
}

TEST_F(FocusTest, AWindowTakesTheFocusAndGivesItBackWhenItCloses) {
    KeyActions::press(Key::Down);
    ASSERT_EQ(focusedName(), "Settings");
    window()->setActive(true);
    EXPECT_EQ(focusedName(), "Ok")
        << "a window without a named default opens on its confirm button";
    const struct {
        Key key;
        const char* focused;
    } steps[] = {
        {Key::Left, "Ok"},
        {Key::Right, "Cancel"},
        {Key::Up, "Language"},
        {Key::Up, "Language"},  // the menu's buttons behind the window are out of reach
    };
    for (const auto& step : steps) {
        KeyActions::press(step.key);
        EXPECT_EQ(focusedName(), step.focused);
    }
    // A focused list takes left and right as its previous and next option, Enter as the next
    // one round.
    Dropdown& language = *object("Menu/Window/Language")->getComponent<Dropdown>();
    KeyActions::press(Key::Right);
    EXPECT_EQ(language.value(), 1);
    KeyActions::press(Key::Left);
    KeyActions::press(Key::Left);
    EXPECT_EQ(language.value(), 0);
    KeyActions::press(Key::Enter);
    KeyActions::press(Key::Enter);
    KeyActions::press(Key::Enter);
    EXPECT_EQ(language.value(), 0);
    EXPECT_EQ(focusedName(), "Language");
    EXPECT_TRUE(clicked.empty()) << "Enter on a list neither confirms nor closes the window";

    KeyActions::press(Key::Down);
    KeyActions::press(Key::Enter);
    window()->setActive(false);
    EXPECT_EQ(focusedName(), "Settings") << "the menu gets back the focus it had";
    window()->setActive(true);
    EXPECT_EQ(focusedName(), "Ok") << "a window opened again starts on its main action";
    EXPECT_TRUE(KeyActions::press(Key::PadB)) << "B goes back as Escape does";
    EXPECT_EQ(clicked, (std::vector<std::string>{"Menu/Window/Ok", "Menu/Window/Cancel"}));
}

TEST_F(FocusTest, WithoutAMenuOrWindowTheArrowKeysAreLeftAloneAndEnterReachesTheHud) {
    world->find("Menu")->getComponent<FocusScope>()->setEnabled(false);
    EXPECT_EQ(focus->scope(), nullptr);
    EXPECT_EQ(focus->focused(), nullptr);
    for (const Key key : {Key::Up, Key::Down, Key::Left, Key::Right, Key::PadB}) {
        EXPECT_FALSE(KeyActions::press(key)) << KeyTable::nameOf(key);
    }
    EXPECT_FALSE(KeyActions::press(Key::PadA));
    EXPECT_TRUE(clicked.empty());
    // A button wired while the game runs is reached through the action it names.
    int rotated = 0;
    Button& rotate = *world->find("Hud/Rotate")->getComponent<Button>();
    rotate.onClick().addListener([&] { ++rotated; });
    EXPECT_TRUE(KeyActions::press(Key::Enter));
    EXPECT_EQ(rotated, 1);
    rotate.setInteractable(false);
    EXPECT_FALSE(KeyActions::press(Key::Enter));
}

}  // namespace
}  // namespace engine::testing
