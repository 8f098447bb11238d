#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Label.h"

namespace game {

// An unlit bonfire's trigger volume: the mage standing in it holding exactly one branch and one
// stone is shown the bonfire button, whose click lights the fire, enables `script` and uses the
// items up. A lit bonfire cannot be lit again.
class ActiveBonfire : public engine::Behaviour {
    ENGINE_COMPONENT(ActiveBonfire);

public:
    // Every puzzle sound of the scene plays this quietly once a bonfire has started.
    static constexpr float kPuzzleVolume = 0.05f;

    engine::Ref<engine::GameObject> button;
    // The fire, spawned at `bonfire`'s position and rotation when lit.
    engine::TemplateRef firePrefab;
    engine::Ref<engine::GameObject> bonfire;
    engine::Ref<engine::Label> branchTxt;
    engine::Ref<engine::Label> stoneTxt;
    engine::Ref<engine::Behaviour> script;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipRef fireAudioClip;

    // Bound to the bonfire button's click.
    void activeBonfireMethod();

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    void start() override;

private:
    // Exactly one branch and one stone, as the labels read.
    bool holdsOneOfEach() const;
};

}  // namespace game
