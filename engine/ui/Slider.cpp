/*
 * Keeps a number within a range: setRange orders the bounds, fit brings a value into them, and
 * setValue tells the listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeBuilder.h"

namespace engine {

void Slider::describe(TypeBuilder<Slider>& t) {
    ENGINE_FIELD(t, minValue_);
    ENGINE_FIELD(t, maxValue_);
    ENGINE_FIELD(t, value_);
    ENGINE_FIELD(t, wholeNumbers_);
    ENGINE_FIELD(t, interactable_);
    ENGINE_FIELD(t, onValueChanged_);
}

void Slider::awake() {
    // Passes the stored bounds through setRange, since std::clamp in fit needs them in order.
    setRange(minValue_, maxValue_);
}

void Slider::setRange(float minValue, float maxValue) {
    minValue_ = std::min(minValue, maxValue);
    maxValue_ = std::max(minValue, maxValue);
    value_ = fit(value_);
}

float Slider::fit(float value) const {
    if (std::isnan(value)) {
        return value_;  // a broken computation must not poison the slider
    }
    const float clamped = std::clamp(value, minValue_, maxValue_);
    return wholeNumbers_ ? std::round(clamped) : clamped;
}

void Slider::setValue(float value) {
    const float fitted = fit(value);
    // Compared after fitting, so pushing past a bound already reached, or passing NaN, tells
    // nobody.
    if (fitted == value_) {
        return;
    }
    value_ = fitted;
    onValueChanged_.invoke();
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of dividing by zero; 30 in 20..70 gives 0.2.
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

}  // namespace engine
