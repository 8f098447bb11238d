#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/ui/KeyTable.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// Turns the desktop's devices into the engine's input: the left mouse button is finger 0, real
// touches are fingers 1 and up, the mouse wheel pinches two fingers around the pointer, the
// walking keys of the KeyTable (WASD and the arrow keys), a gamepad's left stick and its D-pad
// hold the joystick, and a few keys and gamepad buttons click the interface (see KeyActions).
// Where a menu or window has the focus (FocusNavigator) the arrow keys and the D-pad move it
// instead of walking. Positions are turned to pixels with the origin at the bottom left, as Input
// reports them.
class DeviceInput {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kPinchFingers[2] = {100, 101};

    DeviceInput() = default;
    ~DeviceInput();
    DeviceInput(const DeviceInput&) = delete;
    DeviceInput& operator=(const DeviceInput&) = delete;

    // The drawable size in pixels and the window size in SDL's units (they differ on high-density
    // displays); needed to place the pointer.
    void setSizes(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight);
    // One SDL event; returns true when it asks the game to quit.
    bool handle(const SDL_Event& event);
    // After the frame's events: the held stick when the keys or the pad changed it, and the end of
    // a pinch that has stopped.
    void finishEvents();

    std::optional<Vector2> stick() const;
    // F11 or Alt+Enter (from the keyboard or a script) since the last call: the window should go
    // to or leave full screen. Enter with Alt held confirms nothing.
    bool takeFullscreenRequest();

private:
    Vector2 toPixels(float windowX, float windowY) const;
    Vector2 touchToPixels(float normalisedX, float normalisedY) const;
    int fingerFor(std::int64_t sdlFinger);
    void handleKey(int scancode, bool down, bool repeat, bool alt);
    // A D-pad button; false for any other button.
    bool handlePadDirection(int button, bool down);
    void handleWheel(float amount);
    void openController(int deviceIndex);

    int pixelWidth_ = 1280;
    int pixelHeight_ = 720;
    int windowWidth_ = 1280;
    int windowHeight_ = 720;
    bool mouseDown_ = false;
    Vector2 mousePosition_;
    std::map<std::int64_t, int> fingers_;  // SDL finger id to our finger id
    int nextFinger_ = 1;
    // A key: held now, or pressed since the last frame (a tap that began and ended between two
    // frames still steps for one frame).
    struct HeldKey {
        bool down = false;
        bool pressedSinceFrame = false;
        void set(bool pressed) {
            down = pressed;
            pressedSinceFrame = pressedSinceFrame || pressed;
        }
        bool counts() const { return down || pressedSinceFrame; }
    };
    std::map<Key, HeldKey> heldKeys_;       // the walking keys held or tapped since the last frame
    std::array<HeldKey, 4> padDirections_;  // the D-pad, by WalkDirection
    Vector2 padStick_;
    std::optional<Vector2> lastStick_;  // the stick the devices held at the last frame
    _SDL_GameController* controller_ = nullptr;
    bool pinching_ = false;
    float pinchSpread_ = 0.0f;
    Vector2 pinchCentre_;
    std::uint64_t lastWheel_ = 0;  // SDL milliseconds
};

}  // namespace engine
