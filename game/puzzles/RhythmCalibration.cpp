/*
 * Measures how far the player's taps lag behind a click track and stores the mean as the rhythm
 * offset. The first press starts the track, later presses record one lag per beat in lags_, and
 * update ends the run when the source stops playing.
 */
#include "game/puzzles/RhythmCalibration.h"

#include <cmath>

#include "engine/reflect/TypeBuilder.h"

#include "game/mechanisms/Wiring.h"

namespace game {

void RhythmCalibration::describe(engine::TypeBuilder<RhythmCalibration>& t) {
    ENGINE_FIELD(t, beats);
    ENGINE_FIELD(t, offset);
    ENGINE_FIELD(t, idleLabel);
    ENGINE_FIELD(t, tapLabel);
    ENGINE_FIELD(t, firstBeat);
    ENGINE_FIELD(t, beatInterval);
    ENGINE_METHOD(t, OnClickRhythmTap);
}

void RhythmCalibration::start() {
    showRunning(false);
}

void RhythmCalibration::update() {
    if (running_ && (!beats || !beats->isPlaying())) {
        finish();
    }
}

void RhythmCalibration::OnClickRhythmTap() {
    if (!running_) {
        begin();
    } else if (beats) {
        tap(beats->time());
    }
}

void RhythmCalibration::begin() {
    if (!beats || !beats->clip()) {
        return;
    }
    lags_.assign(kBeats, std::nullopt);
    beats->stop();
    beats->play();
    running_ = true;
    showRunning(true);
}

// A tap counts for the beat nearest to it, once; later taps on the same beat are ignored.
void RhythmCalibration::tap(float heardTime) {
    // With the default timing, a tap at 1.25 s gives 0.65 / 0.6, about 1.08, so beat 1, whose
    // click is at 1.2 s: a lag of 0.05 s. beatInterval must not be zero.
    const int beat = static_cast<int>(std::lround((heardTime - firstBeat) / beatInterval));
    if (beat < 0 || beat >= kBeats || lags_[beat]) {
        return;
    }
    lags_[beat] = heardTime - (firstBeat + static_cast<float>(beat) * beatInterval);
}

void RhythmCalibration::finish() {
    running_ = false;
    showRunning(false);
    float sum = 0.0f;
    int taps = 0;
    for (const auto& lag : lags_) {
        if (lag) {
            sum += *lag;
            ++taps;
        }
    }
    // Lags of 0.05, 0.07 and 0.06 s average 0.06 and store 60 ms.
    if (taps < kTapsNeeded || !offset) {
        return;
    }
    offset->setMilliseconds(
        static_cast<int>(std::lround(sum / static_cast<float>(taps) * 1000.0f)));
}

void RhythmCalibration::showRunning(bool running) {
    Wiring::setActive(idleLabel, !running);
    Wiring::setActive(tapLabel, running);
}

}  // namespace game
