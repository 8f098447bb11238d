#pragma once

#include <map>

#include "engine/math/Vector2.h"
#include "engine/scene/Object.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"

namespace engine {

// Turns fingers on the screen (the mouse is finger 0) into what the interface does with them:
// a finger going down on a button presses it, lifted over the same button it clicks it (the
// button under a finger is UiHitTest's). A finger on a dropdown opens its list of options below
// it, or above it when below it would leave the screen or cover a button; the next finger down
// picks the option under it, or closes the list when it misses.
class PointerDispatch : public WorldSystem {
public:
    // A rectangle on the screen, in pixels with the origin bottom-left.
    struct ScreenRect {
        Vector2 centre;
        Vector2 size;
        bool contains(const Vector2& point) const;
    };

    void beginFrame(float deltaTime) override;

    // The dropdown whose list is open, or null.
    Dropdown* openDropdown() const { return open_.get(); }
    // Closes the open list without a choice; false when none was open.
    bool closeOpenList();
    // Where option index of a dropdown's open list lies: one the dropdown's height each, below
    // the dropdown or above it (the first option on top either way).
    static ScreenRect optionRect(const Dropdown& dropdown, int index);

private:
    void fingerDown(int fingerId, const Vector2& position);
    void fingerUp(int fingerId, const Vector2& position, bool lifted);
    bool pickOption(const Vector2& position);
    static Dropdown* dropdownAt(const Vector2& position);

    std::map<int, Ref<Button>> pressed_;  // by finger id
    Ref<Dropdown> open_;
};

}  // namespace engine
