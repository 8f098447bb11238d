/*
 * Keeps a list of options and the index of the chosen one. The setters pass the index through one
 * clamp, which gives 0 for an empty list, and only a real change made through setValue() reaches
 * the listeners.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"

namespace engine {

void Dropdown::describe(TypeBuilder<Dropdown>& t) {
    ENGINE_FIELD(t, options_);
    ENGINE_FIELD(t, value_);
    ENGINE_FIELD(t, interactable_);
    ENGINE_FIELD(t, arrowSprite_);
    ENGINE_FIELD(t, optionNotes_);
    ENGINE_FIELD(t, onValueChanged_);
}

void Dropdown::setOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // A shorter list pulls the choice back silently: index 4 becomes 2 when three options are
    // left.
    value_ = clampIndex(value_);
}

int Dropdown::clampIndex(int index) const {
    return options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::setValue(int index) {
    const int clamped = clampIndex(index);
    if (clamped == value_) {
        return;
    }
    // Stored before the event, so listeners that ask for the value read the new one.
    value_ = clamped;
    onValueChanged_.invoke();
}

void Dropdown::setValueWithoutNotify(int index) {
    value_ = clampIndex(index);
}

const std::string& Dropdown::selectedText() const {
    static const std::string none;
    return options_.empty() ? none : options_[static_cast<std::size_t>(value_)];
}

const std::string& Dropdown::noteFor(int index) const {
    // Notes may be fewer than options, so the index is checked against the notes themselves.
    static const std::string none;
    return index >= 0 && index < static_cast<int>(optionNotes_.size())
               ? optionNotes_[static_cast<std::size_t>(index)]
               : none;
}

bool Dropdown::selectText(const std::string& text) {
    const auto it = std::find(options_.begin(), options_.end(), text);
    if (it == options_.end()) {
        return false;
    }
    setValue(static_cast<int>(it - options_.begin()));
    return true;
}

}  // namespace engine
