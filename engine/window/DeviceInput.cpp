/*
 * Translates SDL events into finger, hover and joystick calls on Input and key presses on
 * KeyActions. handle takes one event at a time: pointer and touch events go on at once, while
 * walking keys, the D-pad and the pad's stick are only recorded. finishEvents must follow the
 * frame's events; it combines the recorded state through stick, passes on a change and then
 * forgets the taps. Walking depends on the current World's KeyTable, while an open menu or option
 * list takes new arrow and D-pad presses for itself.
 */
#include "engine/window/DeviceInput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/KeyActions.h"
#include "engine/ui/KeyTable.h"
#include "engine/ui/PointerDispatch.h"

namespace engine {
namespace {

// As a share of full deflection; at or below it the pad's stick is ignored and the keys and D-pad
// decide.
constexpr float kStickDeadZone = 0.2f;
constexpr float kPinchStartSpread = 60.0f;  // pixels between the centre and each pinch finger
// Each finger moves this far, so one notch up takes the spread from 60 to 75.
constexpr float kPinchPixelsPerNotch = 15.0f;
constexpr Uint64 kPinchEndAfterMs = 250;  // a pause in the wheel's movement ends the pinch

// Scancodes name positions on the keyboard, so these stay in place whatever the layout. Enter is
// missing because keyOf must look at Alt for it, and handleKey ignores a key found in neither
// place. Left and right Shift become one key, as do left and right Ctrl.
constexpr auto kScancodeKeys = std::to_array<std::pair<SDL_Scancode, Key>>({
    {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_B, Key::B},
    {SDL_SCANCODE_C, Key::C},
    {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_E, Key::E},
    {SDL_SCANCODE_F, Key::F},
    {SDL_SCANCODE_G, Key::G},
    {SDL_SCANCODE_H, Key::H},
    {SDL_SCANCODE_I, Key::I},
    {SDL_SCANCODE_J, Key::J},
    {SDL_SCANCODE_K, Key::K},
    {SDL_SCANCODE_L, Key::L},
    {SDL_SCANCODE_M, Key::M},
    {SDL_SCANCODE_N, Key::N},
    {SDL_SCANCODE_O, Key::O},
    {SDL_SCANCODE_P, Key::P},
    {SDL_SCANCODE_Q, Key::Q},
    {SDL_SCANCODE_R, Key::R},
    {SDL_SCANCODE_S, Key::S},
    {SDL_SCANCODE_T, Key::T},
    {SDL_SCANCODE_U, Key::U},
    {SDL_SCANCODE_V, Key::V},
    {SDL_SCANCODE_W, Key::W},
    {SDL_SCANCODE_X, Key::X},
    {SDL_SCANCODE_Y, Key::Y},
    {SDL_SCANCODE_Z, Key::Z},
    {SDL_SCANCODE_0, Key::Num0},
    {SDL_SCANCODE_1, Key::Num1},
    {SDL_SCANCODE_2, Key::Num2},
    {SDL_SCANCODE_3, Key::Num3},
    {SDL_SCANCODE_4, Key::Num4},
    {SDL_SCANCODE_5, Key::Num5},
    {SDL_SCANCODE_6, Key::Num6},
    {SDL_SCANCODE_7, Key::Num7},
    {SDL_SCANCODE_8, Key::Num8},
    {SDL_SCANCODE_9, Key::Num9},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_F11, Key::F11},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_LSHIFT, Key::Shift},
    {SDL_SCANCODE_RSHIFT, Key::Shift},
    {SDL_SCANCODE_LCTRL, Key::Ctrl},
    {SDL_SCANCODE_RCTRL, Key::Ctrl},
});

// The key a scancode is, Alt+Enter apart from Enter.
std::optional<Key> keyOf(int scancode, bool alt) {
    // Only Enter, on the main block or the keypad, depends on Alt; other keys are the same with or
    // without it.
    if (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) {
        return alt ? Key::AltEnter : Key::Enter;
    }
    for (const auto& [code, key] : kScancodeKeys) {
        if (code == scancode) {
            return key;
        }
    }
    return std::nullopt;
}

// Null when there is no world or it has no KeyTable, so callers must check. It is looked up on
// each use, so it follows a change of world.
const KeyTable* keyTable() {
    return World::exists() ? World::current().system<KeyTable>() : nullptr;
}

// Whether an open option list or a menu or window with the focus takes the arrow keys and the
// D-pad now, rather than letting them walk.
bool takesArrows() {
    if (!World::exists()) {
        return false;
    }
    const PointerDispatch* pointer = World::current().system<PointerDispatch>();
    FocusNavigator* focus = World::current().system<FocusNavigator>();
    return (pointer != nullptr && pointer->openDropdown() != nullptr) ||
           (focus != nullptr && focus->scope() != nullptr);
}

// The arrow keys and the D-pad's directions, as walking directions.
std::optional<WalkDirection> directionOf(Key key) {
    switch (key) {
        case Key::Up:
            return WalkDirection::Up;
        case Key::Down:
            return WalkDirection::Down;
        case Key::Left:
            return WalkDirection::Left;
        case Key::Right:
            return WalkDirection::Right;
        default:
            return std::nullopt;
    }
}

// The arrow key a D-pad button stands for.
std::optional<Key> padDirectionKey(int button) {
    // Going through the arrow keys lets the D-pad share directionOf and the focus movement with
    // the keyboard.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        default:
            return std::nullopt;
    }
}

float axisValue(Sint16 raw) {
    // SDL's axis runs from -32768 to 32767, so the lowest value divides to slightly below -1 and
    // is clamped.
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

DeviceInput::~DeviceInput() {
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
    }
}

// Sizes are kept at 1 or more, since toPixels divides by the window's size and a size of 0 must
// not reach it.
void DeviceInput::setSizes(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight) {
    pixelWidth_ = std::max(pixelWidth, 1);
    pixelHeight_ = std::max(pixelHeight, 1);
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
}

// SDL counts y down from the top and the engine up from the bottom. In a 1280 by 720 window drawn
// at 2560 by 1440, the point (100, 50) becomes (200, 1340).
Vector2 DeviceInput::toPixels(float windowX, float windowY) const {
    const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
    return {windowX * sx, static_cast<float>(pixelHeight_) - windowY * sy};
}

// Touches come as shares of the window from its top left, so the window's size plays no part:
// (0.5, 0.25) at 1280 by 720 pixels becomes (640, 540).
Vector2 DeviceInput::touchToPixels(float normalisedX, float normalisedY) const {
    return {normalisedX * static_cast<float>(pixelWidth_),
            (1.0f - normalisedY) * static_cast<float>(pixelHeight_)};
}

// Gives a touch its number at first sight and the same one until it lifts. The counter only goes
// up, so a later touch gets a new number even if SDL uses its id again.
int DeviceInput::fingerFor(std::int64_t sdlFinger) {
    const auto [it, added] = fingers_.try_emplace(sdlFinger, nextFinger_);
    if (added) {
        ++nextFinger_;
    }
    return it->second;
}

bool DeviceInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; they are handled as the touches they are.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                mousePosition_ = toPixels(static_cast<float>(event.button.x),
                                          static_cast<float>(event.button.y));
                mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
                mouseDown_ ? Input::fingerDown(kMouseFinger, mousePosition_)
                           : Input::fingerUp(kMouseFinger, mousePosition_);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                mousePosition_ = toPixels(static_cast<float>(event.motion.x),
                                          static_cast<float>(event.motion.y));
                // Hovering follows the mouse whether or not the button is down; the finger moves
                // only while it is.
                Input::setHoverPosition(mousePosition_);
                if (mouseDown_) {
                    Input::fingerMove(kMouseFinger, mousePosition_);
                }
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                Input::setHoverPosition(std::nullopt);
            }
            break;
        case SDL_MOUSEWHEEL:
            // The precise amount keeps the fractions of a notch that smooth-scrolling devices
            // send.
            handleWheel(event.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
            Input::fingerDown(fingerFor(event.tfinger.fingerId),
                              touchToPixels(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            Input::fingerMove(fingerFor(event.tfinger.fingerId),
                              touchToPixels(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            // The finger is looked up before its entry is erased. The other way round, fingerFor
            // would hand out a new number and the lift would go to a finger that never went down.
            Input::fingerUp(fingerFor(event.tfinger.fingerId),
                            touchToPixels(event.tfinger.x, event.tfinger.y));
            fingers_.erase(event.tfinger.fingerId);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN, event.key.repeat != 0,
                      (event.key.keysym.mod & KMOD_ALT) != 0);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index, but in the removal event it is an instance id, so the
            // check below asks the open controller for its own id.
            openController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                              controller_)) == event.cdevice.which) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
                // No axis event will follow to centre the stick, so without this the last push
                // would go on walking.
                padStick_ = {};
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Each event carries a single axis, so the other one keeps its last value in
            // padStick_.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                padStick_.x = axisValue(event.caxis.value);
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                padStick_.y = -axisValue(event.caxis.value);  // the pad's y grows downwards
            }
            break;
        case SDL_CONTROLLERBUTTONUP:
            // Only the D-pad has a held state to let go; the other buttons do nothing on release.
            handlePadDirection(event.cbutton.button, false);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (handlePadDirection(event.cbutton.button, true)) {
                break;
            }
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_START:
                    KeyActions::press(Key::Escape);
                    break;
                case SDL_CONTROLLER_BUTTON_A:
                    // Each later key is tried only when press returns false for the one before it,
                    // so one button press does not trigger several.
                    KeyActions::press(Key::PadA) || KeyActions::press(Key::Space) ||
                        KeyActions::press(Key::Enter);
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    KeyActions::press(Key::PadB);
                    break;
                case SDL_CONTROLLER_BUTTON_X:
                    KeyActions::press(Key::PadX);
                    break;
                case SDL_CONTROLLER_BUTTON_Y:
                    KeyActions::press(Key::PadY) || KeyActions::press(Key::Tab);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return false;
}

bool DeviceInput::takeFullscreenRequest() {
    return Input::takeFullscreenRequest();
}

// A press is offered first to a binding being chosen, then to the focus, and only then walks or
// acts. Releases skip the first two, so a key held when a menu opens is still let go.
void DeviceInput::handleKey(int scancode, bool down, bool repeat, bool alt) {
    const std::optional<Key> key = keyOf(scancode, alt);
    if (!key) {
        return;
    }
    if (down && KeyActions::catching()) {
        // The key is being chosen for a binding: it neither walks nor acts.
        if (!repeat) {
            KeyActions::press(*key);
        }
        return;
    }
    if (down && takesArrows() && directionOf(*key)) {
        // Held down, the key moves the focus again at the keyboard's repeat rate.
        KeyActions::press(*key);
        return;
    }
    const KeyTable* table = keyTable();
    const bool walks = table != nullptr && table->walkFor(*key).has_value();
    // A press is recorded only for a key that walks now, but a release for any key, because its
    // binding may have moved while it was held. The entry this can add for another key is dropped
    // by finishEvents.
    if (walks || !down) {
        heldKeys_[*key].set(down);
    }
    // The keyboard's repeats stop here, so a held key acts once.
    if (!down || repeat) {
        return;
    }
    // A key that only walks presses nothing; Escape and Enter always reach the topmost window.
    const bool acts = table != nullptr && table->actionFor(*key) != nullptr;
    // A key bound both to walking and to an action does both, and a key with no binding at all is
    // still passed to press.
    if (walks && !acts && *key != Key::Escape && *key != Key::Enter) {
        return;
    }
    KeyActions::press(*key);
}

// Returns true for a D-pad button even when the focus took it, so that handle does not look at it
// further. Releases are recorded even while a menu is open; otherwise a direction held when it
// opened would stay held.
bool DeviceInput::handlePadDirection(int button, bool down) {
    const std::optional<Key> key = padDirectionKey(button);
    if (!key) {
        return false;
    }
    if (down && takesArrows()) {
        KeyActions::press(*key);
        return true;
    }
    // padDirectionKey yields only arrow keys, so directionOf has a value here. The walking
    // direction is the index, and stick turns the index back, so the four directions must number 0
    // to 3.
    padDirections_[static_cast<std::size_t>(*directionOf(*key))].set(down);
    return true;
}

void DeviceInput::handleWheel(float amount) {
    // A purely sideways scroll has no vertical amount and must not start a pinch.
    if (amount == 0.0f) {
        return;
    }
    // The centre is fixed when the pinch starts, so moving the mouse does not drag it along.
    // Around x = 400 the fingers go down at 340 and 460, and a first notch up moves them to 325
    // and 475.
    if (!pinching_) {
        pinching_ = true;
        pinchSpread_ = kPinchStartSpread;
        pinchCentre_ = mousePosition_;
        Input::fingerDown(kPinchFingers[0], {pinchCentre_.x - pinchSpread_, pinchCentre_.y});
        Input::fingerDown(kPinchFingers[1], {pinchCentre_.x + pinchSpread_, pinchCentre_.y});
    }
    // Wheel up spreads the fingers (zooms in), as on a touch screen.
    pinchSpread_ = std::max(pinchSpread_ + amount * kPinchPixelsPerNotch, 1.0f);
    // The spread never falls below 1, so the fingers cannot meet or cross: four notches down from
    // 60 would reach 0 and stop at 1 instead.
    Input::fingerMove(kPinchFingers[0], {pinchCentre_.x - pinchSpread_, pinchCentre_.y});
    Input::fingerMove(kPinchFingers[1], {pinchCentre_.x + pinchSpread_, pinchCentre_.y});
    // Every movement restarts the wait after which finishEvents lifts the fingers.
    lastWheel_ = SDL_GetTicks64();
}

void DeviceInput::finishEvents() {
    // A wheel has no event for letting go, so the pinch ends once more than 250 ms pass without
    // movement. The fingers lift where they last were.
    if (pinching_ && SDL_GetTicks64() - lastWheel_ > kPinchEndAfterMs) {
        pinching_ = false;
        Input::fingerUp(kPinchFingers[0], {pinchCentre_.x - pinchSpread_, pinchCentre_.y});
        Input::fingerUp(kPinchFingers[1], {pinchCentre_.x + pinchSpread_, pinchCentre_.y});
    }
    // Only a change of the devices' own stick is passed on, so a stick held by a script stands
    // until a key or the pad moves.
    const std::optional<Vector2> held = stick();
    // An empty stick counts as a change too, so letting go of everything is passed on once.
    if (held != lastStick_) {
        Input::setHeldStick(held);
        lastStick_ = held;
    }
    // This must come after stick has been read. A key tapped between two frames is already up but
    // still counted there; it is dropped here, so it walks for just one frame.
    std::erase_if(heldKeys_, [](const auto& entry) { return !entry.second.down; });
    for (HeldKey& direction : padDirections_) {
        direction.pressedSinceFrame = false;
    }
    for (auto& [key, state] : heldKeys_) {
        state.pressedSinceFrame = false;
    }
}

std::optional<Vector2> DeviceInput::stick() const {
    // The pad's stick wins over keys and D-pad. A partial push keeps its strength, while a corner
    // such as (1, 1), 1.41 long, is shortened to about (0.71, 0.71).
    if (padStick_.magnitude() > kStickDeadZone) {
        return padStick_.magnitude() > 1.0f ? padStick_.normalized() : padStick_;
    }
    // The keys walk as the table binds them now, so a key held while its binding moves stops.
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    const KeyTable* table = keyTable();
    std::vector<WalkDirection> walking;
    for (const auto& [key, held] : heldKeys_) {
        // Without a KeyTable no key walks, though the D-pad below still does.
        if (const std::optional<WalkDirection> walk =
                held.counts() && table != nullptr ? table->walkFor(key) : std::nullopt) {
            walking.push_back(*walk);
        }
    }
    for (std::size_t i = 0; i < padDirections_.size(); ++i) {
        if (padDirections_[i].counts()) {
            walking.push_back(static_cast<WalkDirection>(i));
        }
    }
    // Flags rather than sums: two keys bound to the same direction count once.
    for (const WalkDirection walk : walking) {
        switch (walk) {
            case WalkDirection::Up:
                up = true;
                break;
            case WalkDirection::Down:
                down = true;
                break;
            case WalkDirection::Left:
                left = true;
                break;
            case WalkDirection::Right:
                right = true;
                break;
        }
    }
    const Vector2 keys{static_cast<float>(right) - static_cast<float>(left),
                       static_cast<float>(up) - static_cast<float>(down)};
    // Opposite directions cancel out, and a zero vector has no direction to normalise, so this
    // counts as no stick held.
    if (keys.sqrMagnitude() == 0.0f) {
        return std::nullopt;
    }
    // Up and right together give (1, 1), shortened to about (0.71, 0.71), so a diagonal is no
    // stronger than a straight direction.
    return keys.normalized();
}

// Only one controller is used at a time; others added meanwhile are ignored. If opening fails,
// controller_ stays null and the next one added is tried.
void DeviceInput::openController(int deviceIndex) {
    if (controller_ == nullptr && SDL_IsGameController(deviceIndex)) {
        controller_ = SDL_GameControllerOpen(deviceIndex);
    }
}

}  // namespace engine
