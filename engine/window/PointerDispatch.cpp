/*
 * Turns each frame's touches into button presses, clicks and dropdown choices. A finger going down
 * goes first to an open option list, then to a dropdown, then to a button. The pressed button is
 * remembered by finger id until that finger ends, so several fingers can hold different buttons,
 * while one open list is shared by all fingers.
 */
#include "engine/window/PointerDispatch.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiRect.h"

namespace engine {

bool PointerDispatch::ScreenRect::contains(const Vector2& point) const {
    return std::fabs(point.x - centre.x) <= size.x * 0.5f &&
           std::fabs(point.y - centre.y) <= size.y * 0.5f;
}

PointerDispatch::ScreenRect PointerDispatch::optionRect(const Dropdown& dropdown, int index) {
    const UiRect* ui = dropdown.getComponent<UiRect>();
    if (ui == nullptr) {
        return {};
    }
    const Vector2 size = ui->screenSize();
    const Vector2 centre = ui->screenCentre();
    // Options hang below the dropdown, each of its size, and y grows upwards: with centre y 500
    // and height 40, option 0 is centred at 460 and option 2 at 380.
    return {{centre.x, centre.y - size.y * static_cast<float>(index + 1)}, size};
}

void PointerDispatch::beginFrame(float /*deltaTime*/) {
    // Done before the touches, so that a list that has gone dead or been disabled does not swallow
    // the next finger.
    if (Dropdown* open = open_.get();
        open != nullptr && (!open->isLive() || !open->interactable())) {
        open_ = nullptr;
    }
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Began) {
            fingerDown(touch.fingerId, touch.position);
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // A cancelled touch also comes here, to forget its press without clicking.
            fingerUp(touch.fingerId, touch.position, touch.phase == TouchPhase::Ended);
        }
    }
}

void PointerDispatch::fingerDown(int fingerId, const Vector2& position) {
    // An open list takes the next finger, whether it picks an option or only closes the list.
    if (open_) {
        // Must come before open_ is cleared, since pickOption() reads the dropdown from it.
        pickOption(position);
        open_ = nullptr;
        return;
    }
    if (Dropdown* dropdown = dropdownAt(position)) {
        open_ = dropdown;
        return;
    }
    Button* button = UiHitTest::buttonAt(position);
    // A refused press is not remembered, so lifting that finger clicks nothing.
    if (button != nullptr && button->press()) {
        pressed_[fingerId] = button;
    }
}

void PointerDispatch::fingerUp(int fingerId, const Vector2& position, bool lifted) {
    const auto found = pressed_.find(fingerId);
    if (found == pressed_.end()) {
        return;
    }
    Button* button = found->second.get();
    // The entry goes before the click, so the finger is already released when the click's
    // listeners run. Sliding off the button or a cancelled touch also ends the press.
    pressed_.erase(found);
    if (lifted && button != nullptr && UiHitTest::buttonAt(position) == button) {
        button->click();
    }
}

bool PointerDispatch::pickOption(const Vector2& position) {
    Dropdown* dropdown = open_.get();
    for (int i = 0; dropdown != nullptr && i < static_cast<int>(dropdown->options().size()); ++i) {
        // Neighbouring options share an edge that both contain; the lower index wins.
        if (optionRect(*dropdown, i).contains(position)) {
            dropdown->setValue(i);
            return true;
        }
    }
    return false;
}

Dropdown* PointerDispatch::dropdownAt(const Vector2& position) {
    // The dropdown of the topmost target or of its nearest ancestor; without a target under the
    // finger, a dropdown whose own rectangle holds the point.
    if (GameObject* topmost = UiHitTest::topmostAt(position)) {
        for (Transform* at = &topmost->transform(); at != nullptr; at = at->parent()) {
            if (Dropdown* dropdown = at->gameObject()->getComponent<Dropdown>()) {
                // The nearest dropdown decides: if it is dead or disabled the search ends instead
                // of going on to one further up.
                return dropdown->isLive() && dropdown->interactable() ? dropdown : nullptr;
            }
        }
        // A target that belongs to no dropdown covers whatever lies beneath it, so the search by
        // rectangle below is not reached.
        return nullptr;
    }
    for (Dropdown* dropdown : World::current().findAllComponents<Dropdown>(false)) {
        const UiRect* ui = dropdown->getComponent<UiRect>();
        if (dropdown->isLive() && dropdown->interactable() && ui != nullptr &&
            ui->contains(position)) {
            return dropdown;
        }
    }
    return nullptr;
}

}  // namespace engine
