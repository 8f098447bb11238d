#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during this frame. Positions are pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// Sees the input a backend reports, as it is reported (a recorder of window runs).
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void finger(std::string_view phase, int fingerId,
                        Vector2 position) = 0;  // down|move|up
    virtual void stick(std::optional<Vector2> stick) = 0;
    virtual void hover(std::optional<Vector2> position) = 0;
    virtual void key(std::string_view name) = 0;  // as KeyTable names it
};

// The input of the current frame. A backend (the window, the headless input script, a test)
// reports finger events as they happen; beginFrame() turns them into this frame's touches.
class Input {
public:
    static int touchCount();
    static const Touch& getTouch(int index);
    static const std::vector<Touch>& touches();

    static int screenWidth();
    static int screenHeight();
    static void setScreenSize(int width, int height);

    // A stick held from outside the screen (keys, a gamepad, a script): the floating joystick
    // reads it when no finger steers it. Values in -1..1.
    static std::optional<Vector2> heldStick();
    static void setHeldStick(std::optional<Vector2> stick);

    // Where a mouse hovers over the screen, pressed or not; nothing when there is no mouse or it
    // has left the window. Buttons under it show their hover look.
    static std::optional<Vector2> hoverPosition();
    static void setHoverPosition(std::optional<Vector2> position);

    // Whether the finger is down over an interface element. The interface layer registers the
    // test (screen position in, hit or not out); without one, or without that finger, false.
    static bool isPointerOverUi(int fingerId);
    using PointerHitTest = std::function<bool(Vector2 screenPosition)>;
    static void setPointerHitTest(PointerHitTest test);

    // A key asked to switch between window and full screen (F11, Alt+Enter); the window takes
    // the request once, a headless run leaves it.
    static void requestFullscreenToggle();
    static bool takeFullscreenRequest();

    // Backend side: finger events since the last frame.
    static void fingerDown(int fingerId, Vector2 position);
    static void fingerMove(int fingerId, Vector2 position);
    static void fingerUp(int fingerId, Vector2 position);
    // Builds this frame's touches from the reported events (called once at the start of a frame).
    static void beginFrame();
    static void reset();

    // The one observer of what is reported, or none; reset() leaves it.
    static void setObserver(InputObserver* observer);
    static InputObserver* observer();
};

}  // namespace engine
