/*
 * Lights a bonfire in exchange for one branch and one stone. At start it looks up both item labels
 * and the shared puzzle sound source by name; the trigger then shows or hides the button according
 * to what the labels read, and the button's click runs activeBonfireMethod.
 */
#include "game/mechanisms/ActiveBonfire.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/core/SceneLookup.h"
#include "game/mechanisms/ItemCounter.h"
#include "game/mechanisms/Wiring.h"

namespace game {

void ActiveBonfire::describe(engine::TypeBuilder<ActiveBonfire>& t) {
    ENGINE_FIELD(t, button);
    ENGINE_FIELD(t, firePrefab);
    ENGINE_FIELD(t, bonfire);
    ENGINE_FIELD(t, script);
    ENGINE_FIELD(t, fireAudioClip);
    ENGINE_METHOD(t, activeBonfireMethod);
}

void ActiveBonfire::start() {
    branchTxt = ItemCounter::find(ItemCounter::kBranchLabel);
    stoneTxt = ItemCounter::find(ItemCounter::kStoneLabel);
    audioSource = SceneLookup::componentOn<engine::AudioSource>("Puzzles Audio Manager");
    if (audioSource) {
        audioSource->setVolume(kPuzzleVolume);
    }
}

bool ActiveBonfire::holdsOneOfEach() const {
    // The counts are compared as text, so a missing label, which reads as empty, fails the test
    // just as "0" or "2" does.
    return ItemCounter::countTextOf(branchTxt) == "1" && ItemCounter::countTextOf(stoneTxt) == "1";
}

void ActiveBonfire::onTriggerEnter(engine::Collider& other) {
    if (other.compareTag("Player") && holdsOneOfEach()) {
        Wiring::setActive(button, true);
    }
}

void ActiveBonfire::onTriggerExit(engine::Collider& other) {
    if (other.compareTag("Player")) {
        Wiring::setActive(button, false);
    }
}

void ActiveBonfire::activeBonfireMethod() {
    // The labels are read again at the click, since the counts may have changed after the button
    // was shown.
    if (!holdsOneOfEach()) {
        return;
    }
    Wiring::enable(script);
    if (firePrefab) {
        const engine::Transform* at = bonfire ? &bonfire->transform() : &transform();
        if (engine::GameObject* fire =
                engine::instantiate(firePrefab, at->position(), at->rotation())) {
            fire->setActive(true);
        }
    }
    if (audioSource && fireAudioClip) {
        audioSource->playOneShot(fireAudioClip);
    }
    // Hidden here because the next line switches off the trigger that would otherwise hide it when
    // the mage leaves.
    Wiring::setActive(button, false);
    gameObject()->setActive(false);
    // Uses up one of each: "Branch: 1" becomes "Branch: 0". A label already reading 0 is left
    // alone, so the count does not go negative.
    for (auto [label, word] : {std::pair{branchTxt, ItemCounter::kBranchWord},
                               std::pair{stoneTxt, ItemCounter::kStoneWord}}) {
        if (ItemCounter::countTextOf(label) != "0") {
            ItemCounter::add(label, word, -1);
        }
    }
}

}  // namespace game
