#pragma once

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextLabel.h"

namespace game {

// A short line over the chapter that tells the player, in the current language and with a sound,
// whether an answer to a challenge (the lights, a riddle) was right, so a wrong one never just
// makes the panel vanish. It is placed from the template "ResultLine" the first time a chapter
// needs it, and goes with the chapter.
class ChallengeResultLine : public engine::Behaviour {
    ENGINE_COMPONENT(ChallengeResultLine);

public:
    static constexpr std::string_view kTemplate = "ResultLine";

    // Shows the line for a right or a wrong answer in the running world; without the template it
    // is logged instead.
    static void report(bool right);
    // Shows the line of a key of the "Menu" table with the wrong answer's sound: the answer to a
    // button that cannot do what it offers yet (a purchase without the coins, say).
    static void refuse(std::string_view key);

    float _seconds = 2.0f;                  // how long the line stays
    engine::Ref<engine::GameObject> panel;  // what shows the line
    engine::Ref<engine::TextLabel> label;
    engine::AudioClipRef rightClip;
    engine::AudioClipRef wrongClip;

protected:
    void update() override;

private:
    // The line of the running world, placed from the template the first time; null (and logged)
    // without the template.
    static ChallengeResultLine* inWorld();
    void show(std::string_view key, const engine::AudioClipRef& clip);

    float shownFor_ = -1.0f;  // seconds the line has been shown; negative while hidden
};

}  // namespace game
