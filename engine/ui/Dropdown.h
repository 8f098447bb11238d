#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A list of option texts with one selected. Choosing another option tells the listeners.
class Dropdown : public Behaviour {
    ENGINE_COMPONENT(Dropdown);

public:
    const std::vector<std::string>& options() const { return options_; }
    void setOptions(std::vector<std::string> options);
    int value() const { return value_; }
    // Selects by index (clamped to the options) and tells the listeners if it changed.
    void setValue(int index);
    // Selects without telling anyone (as when a window fills in the saved choice).
    void setValueWithoutNotify(int index);
    const std::string& selectedText() const;
    // Selects the option with exactly this text; false if there is none.
    bool selectText(const std::string& text);
    bool interactable() const { return interactable_; }
    void setInteractable(bool value) { interactable_ = value; }
    // The picture (a sprite's resource path) of the arrow at the right end; none draws a square.
    const std::string& arrowSprite() const { return arrowSprite_; }
    // A note in small type beside each option of the open list (the languages' own names in a
    // list of languages), by index; an option without one shows none.
    const std::string& noteFor(int index) const;

    UiEvent& onValueChanged() { return onValueChanged_; }

private:
    int clampIndex(int index) const;

    std::vector<std::string> options_;
    int value_ = 0;
    bool interactable_ = true;
    std::string arrowSprite_;
    std::vector<std::string> optionNotes_;
    UiEvent onValueChanged_;
};

}  // namespace engine
