#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Restarts the chapter: loads the active scene again at once, without the load screen. What
// was collected since the chapter started is not saved.
class ReloadChapter : public engine::Behaviour {
    ENGINE_COMPONENT(ReloadChapter);

public:
    void Reload();
};

}  // namespace game
