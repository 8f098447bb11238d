#pragma once

#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

// A gem: a beam (a body tagged "Laser") reaching its trigger volume lights it, enabling the
// first component of _script, disabling the optional second one and showing _light; the beam
// leaving or being switched off turns it dark again. A gem of a pair enables its component only
// when it lights while the other gem is lit too.
class GemEnable : public engine::Behaviour {
    ENGINE_COMPONENT(GemEnable);

public:
    static constexpr const char* kBeamTag = "Laser";

    // Entry 0: enabled when the gem lights. Entry 1 (optional): disabled when it lights, enabled
    // when it goes dark.
    std::vector<engine::Ref<engine::Behaviour>> _script;
    engine::Ref<engine::GameObject> _light;
    // The beam that lit the gem.
    engine::Ref<engine::GameObject> ThelaserTouchMe;
    bool hasAnotherGem = false;
    // A beam touches this gem; the paired gem reads it.
    bool gemTouch = false;
    engine::Ref<engine::GameObject> otherGem;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    void awake() override;
    void fixedUpdate() override;

private:
    void setAnimating(bool on) const;
    void setEntry(std::size_t index, bool enabled) const;
    bool otherGemTouched() const;
};

}  // namespace game
