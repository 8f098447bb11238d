/*
 * Holds the program's input in one shared state and keeps reporting apart from reading. Finger
 * reports only join a queue; beginFrame() replays it in order into the touches, which then hold
 * still until the next frame. The stick, hover position and screen size change at once. An
 * observer hears finger, stick and hover reports before they are stored.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

struct FingerEvent {
    enum class Kind { Down, Move, Up } kind;
    int fingerId;
    Vector2 position;
};

struct InputState {
    std::vector<Touch> touches;
    std::vector<FingerEvent> events;
    std::optional<Vector2> heldStick;
    std::optional<Vector2> hover;
    Input::PointerHitTest pointerHitTest;
    int width = 1280;
    int height = 720;
    bool fullscreenRequested = false;
};

// Kept outside InputState so that replacing the state in reset() does not drop the observer.
InputObserver*& observerSlot() {
    static InputObserver* observer = nullptr;
    return observer;
}

// Built on first use, so input can be set even while other files' globals are still being
// initialised.
InputState& inputState() {
    static InputState instance;
    return instance;
}

// The pointer goes into the vector, so it must not be kept across an insertion or removal.
Touch* findTouch(std::vector<Touch>& touches, int fingerId) {
    const auto it = std::find_if(touches.begin(), touches.end(),
                                 [&](const Touch& t) { return t.fingerId == fingerId; });
    return it != touches.end() ? &*it : nullptr;
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(inputState().touches.size());
}
const Touch& Input::getTouch(int index) {
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge unsigned value
    // and throws too.
    return inputState().touches.at(static_cast<std::size_t>(index));
}
const std::vector<Touch>& Input::touches() {
    return inputState().touches;
}

int Input::screenWidth() {
    return inputState().width;
}
int Input::screenHeight() {
    return inputState().height;
}
void Input::setScreenSize(int width, int height) {
    inputState().width = width;
    inputState().height = height;
}

std::optional<Vector2> Input::heldStick() {
    return inputState().heldStick;
}
void Input::setHeldStick(std::optional<Vector2> stick) {
    if (InputObserver* observer = observerSlot()) {
        observer->stick(stick);
    }
    inputState().heldStick = stick;
}

std::optional<Vector2> Input::hoverPosition() {
    return inputState().hover;
}
void Input::setHoverPosition(std::optional<Vector2> position) {
    if (InputObserver* observer = observerSlot()) {
        observer->hover(position);
    }
    inputState().hover = position;
}

bool Input::isPointerOverUi(int fingerId) {
    InputState& s = inputState();
    const Touch* touch = findTouch(s.touches, fingerId);
    // The position is the one from the last beginFrame(), not from moves still queued. Testing
    // pointerHitTest first matters because calling an empty std::function throws.
    return touch != nullptr && s.pointerHitTest && s.pointerHitTest(touch->position);
}

void Input::setPointerHitTest(PointerHitTest test) {
    inputState().pointerHitTest = std::move(test);
}

void Input::requestFullscreenToggle() {
    inputState().fullscreenRequested = true;
}
bool Input::takeFullscreenRequest() {
    // Reads and clears in one step, so several requests made before this call count as one.
    return std::exchange(inputState().fullscreenRequested, false);
}

void Input::fingerDown(int fingerId, Vector2 position) {
    if (InputObserver* observer = observerSlot()) {
        observer->finger("down", fingerId, position);
    }
    inputState().events.push_back({FingerEvent::Kind::Down, fingerId, position});
}
void Input::fingerMove(int fingerId, Vector2 position) {
    if (InputObserver* observer = observerSlot()) {
        observer->finger("move", fingerId, position);
    }
    inputState().events.push_back({FingerEvent::Kind::Move, fingerId, position});
}
void Input::fingerUp(int fingerId, Vector2 position) {
    if (InputObserver* observer = observerSlot()) {
        observer->finger("up", fingerId, position);
    }
    inputState().events.push_back({FingerEvent::Kind::Up, fingerId, position});
}

void Input::beginFrame() {
    InputState& s = inputState();
    // Fingers lifted last frame are gone; the others stand still unless an event moves them.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2{};
    }
    // A finger lifted in the frame it went down is seen down first and lifted next frame.
    std::vector<FingerEvent> carried;
    for (const FingerEvent& e : s.events) {
        // Looked up afresh for each event, since a Down may have added the touch or moved the
        // vector's storage.
        Touch* touch = findTouch(s.touches, e.fingerId);
        switch (e.kind) {
            case FingerEvent::Kind::Down:
                // A second Down for a finger already on the screen changes nothing, so finger ids
                // stay unique among the touches.
                if (touch == nullptr) {
                    s.touches.push_back({e.fingerId, e.position, Vector2{}, TouchPhase::Began});
                }
                break;
            case FingerEvent::Kind::Move:
                if (touch != nullptr) {
                    // Several moves in one frame add up: from x 10 to 15 and then to 25 gives a
                    // delta of 5 + 10 = 15.
                    touch->deltaPosition = touch->deltaPosition + (e.position - touch->position);
                    touch->position = e.position;
                    // A new touch stays Began even if it moves at once; readers would otherwise
                    // miss its start, and the Up case below could not tell that it is new.
                    if (touch->phase != TouchPhase::Began) {
                        touch->phase = TouchPhase::Moved;
                    }
                }
                break;
            case FingerEvent::Kind::Up:
                if (touch != nullptr && touch->phase == TouchPhase::Began) {
                    carried.push_back(e);
                } else if (touch != nullptr) {
                    touch->deltaPosition = touch->deltaPosition + (e.position - touch->position);
                    touch->position = e.position;
                    // The ended touch stays readable for this frame and is removed at the start of
                    // the next beginFrame().
                    touch->phase = TouchPhase::Ended;
                }
                break;
        }
    }
    // Drops the handled events and puts the carried lifts ahead of whatever is reported next. By
    // the next call their touches are Stationary, so the lifts then end them.
    s.events = std::move(carried);
}

// The observer is not owned: it must outlive its registration, and null turns observing off.
void Input::setObserver(InputObserver* observer) {
    observerSlot() = observer;
}

InputObserver* Input::observer() {
    return observerSlot();
}

void Input::reset() {
    // Queued events, the hit test, the held stick and the hover position go too, and the screen
    // size returns to 1280 by 720, so a caller must set again what it needs.
    inputState() = InputState{};
}

}  // namespace engine
