/*
 * Once a frame, beginFrame drops an open list that can no longer be used and then feeds the
 * touches to fingerDown and fingerUp in order. Two pieces of state link one touch to a later one:
 * pressed_ remembers which button each finger went down on, and open_ the dropdown whose list is
 * showing. An open list comes before everything else, then dropdowns, then buttons. The place of
 * an option is computed by optionRect whenever it is needed, so it follows the dropdown and its
 * surroundings.
 */
#include "engine/ui/PointerDispatch.h"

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

namespace {

bool overlaps(const Vector2& centreA, const Vector2& sizeA, const Vector2& centreB,
              const Vector2& sizeB) {
    // Twice the distance between centres is compared with the sum of the full sizes. Rectangles
    // that only touch do not overlap: widths 100 and 50 with centres 75 apart give 150 < 150,
    // which is false.
    return std::fabs(centreA.x - centreB.x) * 2.0f < sizeA.x + sizeB.x &&
           std::fabs(centreA.y - centreB.y) * 2.0f < sizeA.y + sizeB.y;
}

// Whether a list lying over this span of the screen would hide a button that takes input.
bool coversAButton(const Dropdown& dropdown, const Vector2& centre, const Vector2& size) {
    // Buttons that take no input may be covered, and a button on the dropdown's own object is not
    // counted.
    for (const Button* button : World::current().findAllComponents<Button>(false)) {
        const UiRect* rect = button->getComponent<UiRect>();
        if (rect != nullptr && button->acceptsInput() &&
            &button->transform() != &dropdown.transform() &&
            overlaps(centre, size, rect->screenCentre(), rect->screenSize())) {
            return true;
        }
    }
    return false;
}

}  // namespace

PointerDispatch::ScreenRect PointerDispatch::optionRect(const Dropdown& dropdown, int index) {
    const UiRect* ui = dropdown.getComponent<UiRect>();
    if (ui == nullptr) {
        return {};
    }
    const Vector2 size = ui->screenSize();
    const Vector2 centre = ui->screenCentre();
    const float count = static_cast<float>(dropdown.options().size());
    const Vector2 listSize{size.x, size.y * count};
    const Vector2 below{centre.x, centre.y - (size.y + listSize.y) * 0.5f};
    const Vector2 above{centre.x, centre.y + (size.y + listSize.y) * 0.5f};
    // With the origin at the bottom, the height of the dropdown's lower edge is itself the room
    // below.
    const float roomBelow = centre.y - size.y * 0.5f;
    const float roomAbove = static_cast<float>(Input::screenHeight()) - (centre.y + size.y * 0.5f);
    const auto fits = [&](const Vector2& list, float room) {
        return room >= listSize.y && !coversAButton(dropdown, list, listSize);
    };
    // Below is preferred; above is used if only it fits. When neither fits, the side with more
    // room wins, and a tie goes below.
    const bool down = fits(below, roomBelow) || (!fits(above, roomAbove) && roomBelow >= roomAbove);
    const Vector2 list = down ? below : above;
    // Options are counted down from the top edge. A dropdown 40 high centred at y 300 with three
    // options has its list below centred at 220, so the top is 280 and the options are centred at
    // 260, 220 and 180.
    const float top = list.y + listSize.y * 0.5f;
    return {{centre.x, top - size.y * (static_cast<float>(index) + 0.5f)}, size};
}

bool PointerDispatch::closeOpenList() {
    if (open_.get() == nullptr) {
        return false;
    }
    open_ = nullptr;
    return true;
}

void PointerDispatch::beginFrame(float /*deltaTime*/) {
    // This comes before the touches, or a dropdown hidden or disabled while open would still take
    // the next finger.
    if (Dropdown* open = open_.get();
        open != nullptr && (!open->isLive() || !open->interactable())) {
        open_ = nullptr;
    }
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Began) {
            fingerDown(touch.fingerId, touch.position);
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // A cancelled touch is passed on as not lifted: its press is forgotten without a
            // click.
            fingerUp(touch.fingerId, touch.position, touch.phase == TouchPhase::Ended);
        }
    }
}

void PointerDispatch::fingerDown(int fingerId, const Vector2& position) {
    // An open list takes the next finger, whether it picks an option or only closes the list.
    if (open_) {
        // The pick must come before open_ is cleared, because pickOption reads the dropdown from
        // it.
        pickOption(position);
        open_ = nullptr;
        return;
    }
    if (Dropdown* dropdown = dropdownAt(position)) {
        open_ = dropdown;
        return;
    }
    Button* button = UiHitTest::buttonAt(position);
    // Only a press the button accepts is remembered, so a refused one cannot become a click on
    // release.
    if (button != nullptr && button->press()) {
        pressed_[fingerId] = button;
    }
}

void PointerDispatch::fingerUp(int fingerId, const Vector2& position, bool lifted) {
    const auto found = pressed_.find(fingerId);
    if (found == pressed_.end()) {
        return;
    }
    // The button is taken out before the erase, which invalidates found. The entry goes whether or
    // not a click follows, so the finger id starts clean at its next touch.
    Button* button = found->second.get();
    pressed_.erase(found);
    if (lifted && button != nullptr && UiHitTest::buttonAt(position) == button) {
        button->click();
    }
}

bool PointerDispatch::pickOption(const Vector2& position) {
    Dropdown* dropdown = open_.get();
    for (int i = 0; dropdown != nullptr && i < static_cast<int>(dropdown->options().size()); ++i) {
        // Neighbouring options share an edge and contains includes edges, so a point exactly
        // between two picks the upper one.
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
                // The nearest dropdown settles the search even when it is disabled; one further up
                // is not tried.
                return dropdown->isLive() && dropdown->interactable() ? dropdown : nullptr;
            }
        }
        // A target outside any dropdown ends the search too, so something drawn over a dropdown
        // keeps the finger from it.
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
