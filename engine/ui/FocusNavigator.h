#pragma once

#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/FocusGeometry.h"

namespace engine {

class Button;
class Dropdown;

// The keyboard's and gamepad's focus in the interface: one shown element (a button that takes
// input, or an interactable dropdown) inside the part the keys reach now, its scope: the topmost
// modal panel, or without one the topmost FocusScope (a menu). Where there is no scope (a chapter
// being played) there is no focus, and the arrow keys are left to walk.
//
// The focus opens on the scope's main action (FocusScope), moves by the arrow keys and the D-pad
// to the nearest element that way (FocusGeometry), and Enter acts on it. When a scope opens over
// another, the one below keeps its focus and gets it back once the one over it closes; a scope
// that was closed opens on its main action again. The mouse moved onto an element of the scope
// takes the focus there, so that the ring and the hover look never part; a mouse at rest leaves
// the keys' moves alone.
class FocusNavigator : public WorldSystem {
public:
    // Picks up a scope that opened or closed during the last frame, and the mouse moved onto an
    // element.
    void beginFrame(float deltaTime) override;

    // The scope's component (the ModalPanel or FocusScope), or null when the keys reach no
    // interface part now.
    Behaviour* scope();
    // The focused element's Button or Dropdown, or null.
    Behaviour* focused();

    // An arrow key or D-pad press: moves the focus that way (it stays when nothing lies that
    // way; a focused dropdown takes left and right as the previous and next option). True when
    // a scope took the key, so it does not walk the character.
    bool move(FocusDirection direction);
    // Enter: clicks the focused button (presses one that acts when the finger goes down). True
    // when the focused element answered.
    bool activate();

private:
    void refresh();
    void followPointer();
    std::vector<Behaviour*> focusables(const Behaviour& scope) const;
    Behaviour* firstFocus(const Behaviour& scope) const;

    Ref<Behaviour> scope_;
    Ref<Behaviour> focus_;
    // The focus each scope still shown under the current one had when it was covered.
    std::vector<std::pair<Ref<Behaviour>, Ref<Behaviour>>> covered_;
    bool hoverSeen_ = false;  // the mouse was over the window at the last frame
    Vector2 lastHover_;
};

}  // namespace engine
