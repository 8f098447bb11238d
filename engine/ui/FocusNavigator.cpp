/*
 * Tracks which interface part the keys reach and which element in it has the focus. Each public
 * call refreshes this state first, so scope and focus are brought up to date before they are used.
 * A refresh finds the topmost scope, stores or restores the focus when the scope changes, and
 * picks a new focus when the old one can no longer take it. Moves and the pointer then replace the
 * focus only with elements that pass the same test, and activation passes the key on to the
 * focused element.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <functional>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

Behaviour* topmostScope() {
    if (!World::exists()) {
        return nullptr;
    }
    // A modal panel wins over every FocusScope, whatever the drawing order between them.
    if (ModalPanel* panel = ModalPanel::topmost()) {
        return panel;
    }
    return Canvas::topmostInDrawingOrder<FocusScope>();
}

// A shown element inside the scope that takes input now, on a canvas that is not faded out.
bool isFocusable(const Behaviour& element, const Behaviour& scope) {
    // The UiRect is required here because rectOf() dereferences it without a check.
    if (!element.isLive() || element.getComponent<UiRect>() == nullptr ||
        !element.transform().isChildOf(scope.transform())) {
        return false;
    }
    if (const auto* button = dynamic_cast<const Button*>(&element)) {
        if (!button->acceptsInput()) {
            return false;
        }
    } else if (const auto* dropdown = dynamic_cast<const Dropdown*>(&element)) {
        if (!dropdown->interactable()) {
            return false;
        }
    } else {
        return false;
    }
    const Canvas* canvas = Canvas::of(*element.gameObject());
    return canvas == nullptr || canvas->groupAlpha() > 0.0f;
}

FocusGeometry::Rect rectOf(const Behaviour& element) {
    const UiRect& rect = *element.getComponent<UiRect>();
    return {rect.screenCentre(), rect.screenSize()};
}

}  // namespace

void FocusNavigator::beginFrame(float /*deltaTime*/) {
    // The refresh comes first: it swaps the scope and notes where the mouse rests, so
    // followPointer() tests against the new scope and does not take a resting mouse for a move.
    refresh();
    followPointer();
}

void FocusNavigator::followPointer() {
    const std::optional<Vector2> hover = Input::hoverPosition();
    const bool moved =
        hover.has_value() != hoverSeen_ ||
        (hover.has_value() && (hover->x != lastHover_.x || hover->y != lastHover_.y));
    // Recorded before the early return, so movement made while there is no scope is not mistaken
    // for a new move once one opens.
    hoverSeen_ = hover.has_value();
    if (hover) {
        lastHover_ = *hover;
    }
    if (!moved || !hover || !scope_) {
        return;
    }
    // A button outside the scope, such as one under a modal panel, leaves the focus where it is.
    if (Button* under = UiHitTest::buttonAt(*hover);
        under != nullptr && isFocusable(*under, *scope_)) {
        focus_ = under;
    }
}

Behaviour* FocusNavigator::scope() {
    refresh();
    return scope_.get();
}

Behaviour* FocusNavigator::focused() {
    refresh();
    return focus_.get();
}

void FocusNavigator::refresh() {
    Behaviour* now = topmostScope();
    if (now != scope_.get()) {
        Behaviour* before = scope_.get();
        // Only a scope that is still live, and so merely covered, has its focus stored. This must
        // happen before both references are overwritten below.
        if (before != nullptr && before->isLive() && focus_) {
            covered_.emplace_back(scope_, focus_);
        }
        scope_ = now;
        focus_ = nullptr;
        // Where the mouse rests as a scope opens is not a move onto what lies under it.
        const std::optional<Vector2> hover = Input::hoverPosition();
        hoverSeen_ = hover.has_value();
        lastHover_ = hover.value_or(lastHover_);
        const auto back = std::find_if(covered_.begin(), covered_.end(),
                                       [&](const auto& entry) { return entry.first == now; });
        if (back != covered_.end()) {
            // The entry is used up when its scope returns; if that scope is covered again, its
            // focus at that time is stored afresh.
            focus_ = back->second;
            covered_.erase(back);
        }
    }
    // A scope that closed while covered loses its entry, so it starts from its first focus when it
    // opens again.
    std::erase_if(covered_,
                  [](const auto& entry) { return !entry.first || !entry.first->isLive(); });
    if (now == nullptr) {
        focus_ = nullptr;
        return;
    }
    // This also checks a focus just restored, whose element may have been hidden or disabled while
    // its scope was covered.
    if (!focus_ || !isFocusable(*focus_, *now)) {
        focus_ = firstFocus(*now);
    }
}

std::vector<Behaviour*> FocusNavigator::focusables(const Behaviour& scope) const {
    std::vector<Behaviour*> found;
    const World& world = World::current();
    for (Button* button : world.findAllComponents<Button>(false)) {
        if (isFocusable(*button, scope)) {
            found.push_back(button);
        }
    }
    for (Dropdown* dropdown : world.findAllComponents<Dropdown>(false)) {
        if (isFocusable(*dropdown, scope)) {
            found.push_back(dropdown);
        }
    }
    return found;
}

// Tries the named default buttons in their order, then the panel's confirm button, then the first
// element in reading order. Each has to be focusable, so a disabled default passes the focus on to
// the next choice; null means nothing in the scope can take it.
Behaviour* FocusNavigator::firstFocus(const Behaviour& scope) const {
    if (const FocusScope* named = scope.getComponent<FocusScope>()) {
        for (const Ref<Button>& button : named->defaultFocus()) {
            if (button && isFocusable(*button, scope)) {
                return button.get();
            }
        }
    }
    if (const ModalPanel* panel = scope.getComponent<ModalPanel>()) {
        if (Button* confirm = panel->confirmButton();
            confirm != nullptr && isFocusable(*confirm, scope)) {
            return confirm;
        }
    }
    const std::vector<Behaviour*> candidates = focusables(scope);
    std::vector<FocusGeometry::Rect> rects;
    // The rectangles are built in the order of the candidates, so an index from FocusGeometry
    // serves for both lists.
    for (const Behaviour* candidate : candidates) {
        rects.push_back(rectOf(*candidate));
    }
    const std::optional<std::size_t> first = FocusGeometry::firstInReadingOrder(rects);
    return first ? candidates[*first] : nullptr;
}

bool FocusNavigator::move(FocusDirection direction) {
    refresh();
    if (!scope_) {
        return false;
    }
    Behaviour* current = focus_.get();
    if (current == nullptr) {
        // A scope without a focusable element still takes the key, which keeps it from walking the
        // character.
        return true;
    }
    if (auto* dropdown = dynamic_cast<Dropdown*>(current);
        dropdown != nullptr &&
        (direction == FocusDirection::Left || direction == FocusDirection::Right)) {
        // setValue() clamps, so left on the first option or right on the last changes nothing and
        // tells no listener. The key counts as taken all the same.
        dropdown->setValue(dropdown->value() + (direction == FocusDirection::Right ? 1 : -1));
        return true;
    }
    const std::vector<Behaviour*> candidates = focusables(*scope_);
    const auto from = std::find(candidates.begin(), candidates.end(), current);
    if (from == candidates.end()) {
        return true;
    }
    std::vector<FocusGeometry::Rect> rects;
    for (const Behaviour* candidate : candidates) {
        rects.push_back(rectOf(*candidate));
    }
    if (const std::optional<std::size_t> next = FocusGeometry::nearest(
            rects, static_cast<std::size_t>(from - candidates.begin()), direction)) {
        focus_ = candidates[*next];
    }
    return true;
}

bool FocusNavigator::activate() {
    refresh();
    Behaviour* current = focus_.get();
    // Without a focus, current is null and both casts give null, so the call ends in false.
    if (auto* button = dynamic_cast<Button*>(current)) {
        return button->activate();
    }
    if (auto* dropdown = dynamic_cast<Dropdown*>(current)) {
        // The next option, round to the first after the last, as one key can reach them all.
        const int count = static_cast<int>(dropdown->options().size());
        // An empty list must be skipped, as the remainder by zero is undefined. With three
        // options, index 2 goes to (2 + 1) % 3 = 0.
        if (count > 0) {
            dropdown->setValue((dropdown->value() + 1) % count);
        }
        return true;
    }
    return false;
}

}  // namespace engine
