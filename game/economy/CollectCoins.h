#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/TextLabel.h"

namespace game {

// On a character: picks up the coins (objects tagged "Coin") it touches, counting each one up
// in the chapter's coin label. Nothing is saved here; the chapter exit saves the label's value.
class CollectCoins : public engine::Behaviour {
    ENGINE_COMPONENT(CollectCoins);

public:
    static constexpr const char* kCoinTag = "Coin";

    engine::Ref<engine::TextLabel> coinValueUI;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipRef coinClip;

    void onTriggerEnter(engine::Collider& other) override;

protected:
    void start() override;
};

}  // namespace game
