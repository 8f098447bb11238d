#pragma once

#include <string_view>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

// The portraits beside a dialogue box: with each line the box shows, the portrait of the one
// speaking (the mage, the bird, or the unseen voice) shows and the others hide.
class DialogPortraits : public engine::Behaviour {
    ENGINE_COMPONENT(DialogPortraits);

public:
    enum class Speaker { Mage, Bird, Voice, None };

    engine::Ref<engine::GameObject> magePortrait;
    engine::Ref<engine::GameObject> birdPortrait;
    engine::Ref<engine::GameObject> voicePortrait;

    // Who says a line, by the name before its colon in any of the five languages; None for an
    // empty line or one without a speaker.
    static Speaker speakerOf(std::string_view line);
    void showSpeakerOf(std::string_view line);
};

}  // namespace game
