/*
 * Keeps one clamped millisecond value in the settings store, where the static getters read it
 * afresh on each call, so no instance holds a copy.
 */
#include "game/puzzles/RhythmOffset.h"

#include <algorithm>
#include <string>

#include "engine/platform/Settings.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void RhythmOffset::describe(engine::TypeBuilder<RhythmOffset>& t) {
    ENGINE_FIELD(t, valueLabel);
    ENGINE_METHOD(t, OnClickEarlier);
    ENGINE_METHOD(t, OnClickLater);
}

int RhythmOffset::milliseconds() {
    return std::clamp(engine::Settings::getInt(kKey, 0), -kLimitMs, kLimitMs);
}

float RhythmOffset::seconds() {
    return static_cast<float>(milliseconds()) / 1000.0f;
}

void RhythmOffset::start() {
    show();
}

void RhythmOffset::OnClickEarlier() {
    // Steps from the clamped value, so a press at -200 stays at -200 and the next step later gives
    // -190.
    setMilliseconds(milliseconds() - kStepMs);
}

void RhythmOffset::OnClickLater() {
    setMilliseconds(milliseconds() + kStepMs);
}

void RhythmOffset::setMilliseconds(int value) {
    engine::Settings::setInt(kKey, std::clamp(value, -kLimitMs, kLimitMs));
    show();
}

void RhythmOffset::show() {
    if (!valueLabel) {
        return;
    }
    const int value = milliseconds();
    // Only the plus sign is added by hand, since to_string writes the minus itself: "+10 ms", "0
    // ms", "-10 ms".
    valueLabel->setText((value > 0 ? "+" : "") + std::to_string(value) + " ms");
}

}  // namespace game
