#pragma once

#include <optional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

#include "game/puzzles/RhythmOffset.h"

namespace game {

// Sets the rhythm offset by tapping along four beats. Its source plays a click track; the taps
// are timed on that source's clock, which is the position the player hears, so the mean lag of
// the taps behind the heard beats is exactly the offset the chart needs. Fewer than three beats
// tapped leave the offset as it was.
class RhythmCalibration : public engine::Behaviour {
    ENGINE_COMPONENT(RhythmCalibration);

public:
    static constexpr int kBeats = 4;
    static constexpr int kTapsNeeded = 3;

    engine::Ref<engine::AudioSource> beats;
    engine::Ref<RhythmOffset> offset;
    // Shown while idle and while tapping, in turn (the button's two labels).
    engine::Ref<engine::GameObject> idleLabel;
    engine::Ref<engine::GameObject> tapLabel;
    // Where the clicks sit in the click track, in seconds of the clip.
    float firstBeat = 0.6f;
    float beatInterval = 0.6f;

    // The row's button, also reached by Space and Enter: starts a calibration, then taps.
    void OnClickRhythmTap();
    bool running() const { return running_; }

protected:
    void start() override;
    void update() override;

private:
    void begin();
    void tap(float heardTime);
    void finish();
    void showRunning(bool running);

    bool running_ = false;
    std::vector<std::optional<float>> lags_;
};

}  // namespace game
