#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// A development aid: placed in a scene, it records the three gems as won when it starts, so the
// hub's final sequence can be reached without playing the gem chapters.
class FinalChapterTest : public engine::Behaviour {
    ENGINE_COMPONENT(FinalChapterTest);

protected:
    void start() override;
};

}  // namespace game
