#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"

namespace game {

// On the collecting character: bumping into a branch or a stone picks it up, counting it in the
// interface's "BranchTxt" or "StoneTxt" label.
class TakeItemsBonfire : public engine::Behaviour {
    ENGINE_COMPONENT(TakeItemsBonfire);

public:
    engine::Ref<engine::Label> branchTxt;
    engine::Ref<engine::Label> stoneTxt;

    void onCollisionEnter(const engine::Collision& collision) override;

protected:
    void start() override;
};

}  // namespace game
