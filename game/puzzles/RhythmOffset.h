#pragma once

#include <string_view>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/TextLabel.h"

namespace game {

// The player's rhythm offset: how much later than the music's own clock the runes should meet
// the hit line, for a player who hears the music late (or early). Kept in the settings store in
// whole milliseconds within ±200; 0, the default, leaves the chart on the music's clock exactly.
// On the settings window it steps the offset by 10 ms a press and shows it on its label.
class RhythmOffset : public engine::Behaviour {
    ENGINE_COMPONENT(RhythmOffset);

public:
    static constexpr std::string_view kKey = "rhythmOffsetMs";
    static constexpr int kLimitMs = 200;
    static constexpr int kStepMs = 10;

    // The stored offset in seconds, kept within the limits whatever the store holds.
    static float seconds();
    static int milliseconds();

    engine::Ref<engine::TextLabel> valueLabel;

    // Bound to the settings window's two buttons.
    void OnClickEarlier();
    void OnClickLater();
    // Stores a new offset (kept within the limits) and shows it.
    void setMilliseconds(int milliseconds);

protected:
    void start() override;

private:
    void show();
};

}  // namespace game
