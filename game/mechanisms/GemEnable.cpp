#include "game/mechanisms/GemEnable.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/mechanisms/Wiring.h"

namespace game {

void GemEnable::describe(engine::TypeBuilder<GemEnable>& t) {
    ENGINE_FIELD(t, _script);
    ENGINE_FIELD(t, _light);
    ENGINE_FIELD(t, hasAnotherGem);
    ENGINE_FIELD(t, gemTouch);
    ENGINE_FIELD(t, otherGem);
    t.require<engine::Animator>();  // plays while the gem is lit
}

// Checked on creation, since a gem reacts to beams whether or not it is enabled.
void GemEnable::awake() {
    const std::string where = "GemEnable on \"" + gameObject()->name() + "\": ";
    if (_script.empty() || !_script.front()) {
        engine::Log::error(where + "_script needs a component in entry 0; the gem starts nothing");
    }
    if (hasAnotherGem && (!otherGem || otherGem->getComponent<GemEnable>() == nullptr)) {
        engine::Log::error(where + "otherGem is not set or has no GemEnable; the pair never acts");
    }
}

void GemEnable::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& beam = *other.gameObject();
    if (!beam.compareTag(kBeamTag)) {
        return;
    }
    gemTouch = true;
    ThelaserTouchMe = &beam;
    if (hasAnotherGem) {
        // Only the gem that completes the pair acts.
        if (otherGemTouched()) {
            setEntry(0, true);
        }
    } else {
        setEntry(0, true);
        setEntry(1, false);
    }
    setAnimating(true);
    Wiring::setActive(_light, true);
}

// Only a beam leaving turns the gem dark and still; a character walking through changes nothing.
void GemEnable::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject()->compareTag(kBeamTag)) {
        return;
    }
    gemTouch = false;
    setAnimating(false);
    setEntry(1, true);
    setEntry(0, false);
    Wiring::setActive(_light, false);
}

// A beam switched off raises no leave: the gem goes dark as if it had left, so a paired gem no
// longer counts it as lit. With a second entry the beam stays held, so the dark state is applied
// again on every step until the beam comes back on.
void GemEnable::fixedUpdate() {
    if (!ThelaserTouchMe || ThelaserTouchMe->activeInHierarchy()) {
        return;
    }
    gemTouch = false;
    setAnimating(false);
    if (_script.size() >= 2 && _script[1]) {
        setEntry(1, true);
        setEntry(0, false);
    } else {
        setEntry(0, false);
        ThelaserTouchMe = nullptr;
    }
    Wiring::setActive(_light, false);
}

void GemEnable::setAnimating(bool on) const {
    if (auto* animator = getComponent<engine::Animator>()) {
        animator->setEnabled(on);
    }
}

void GemEnable::setEntry(std::size_t index, bool enabled) const {
    if (index < _script.size()) {
        enabled ? Wiring::enable(_script[index]) : Wiring::disable(_script[index]);
    }
}

bool GemEnable::otherGemTouched() const {
    const GemEnable* partner = otherGem ? otherGem->getComponent<GemEnable>() : nullptr;
    return partner != nullptr && partner->gemTouch;
}

}  // namespace game
