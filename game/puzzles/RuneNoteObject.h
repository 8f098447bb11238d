#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

class MusicButtonManagement;

// A falling rune. While it overlaps the hit line (tagged "Activator") a pending press of its
// colour hits it; leaving the line unhit is a miss. Either way it reports to the scoring.
class RuneNoteObject : public engine::Behaviour {
    ENGINE_COMPONENT(RuneNoteObject);

public:
    static constexpr float kSecondsShownAfterMiss = 1.0f;

    // "green", "blue", "red" or "purple".
    std::string runeColor;
    bool canBePressed = false;
    engine::Ref<MusicButtonManagement> buttonsManagement;

    bool hitted() const { return hitted_; }

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onTriggerExit2D(engine::Collider2D& other) override;

protected:
    void start() override;
    void update() override;

private:
    bool hitted_ = false;
};

}  // namespace game
