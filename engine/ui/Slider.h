#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A value between a minimum and a maximum (a load screen's progress bar). Changing the value
// tells the listeners; the value always lies within the bounds.
class Slider : public Behaviour {
    ENGINE_COMPONENT(Slider);

public:
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Sets both bounds (swapped if given the wrong way round) and keeps the value within them.
    void setRange(float minValue, float maxValue);
    float value() const { return value_; }
    // Clamps (and rounds, for whole numbers), then tells the listeners if the value changed.
    void setValue(float value);
    void setValueWithoutNotify(float value) { value_ = fit(value); }
    // The value as a fraction 0..1 of the range.
    float normalizedValue() const;
    bool wholeNumbers() const { return wholeNumbers_; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool value) { interactable_ = value; }

    UiEvent& onValueChanged() { return onValueChanged_; }

protected:
    void awake() override;

private:
    float fit(float value) const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
    UiEvent onValueChanged_;
};

}  // namespace engine
