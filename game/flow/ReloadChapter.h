#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Restarts the chapter: loads the active scene again at once, without the load screen. What
// was collected since the chapter started is not saved.
class ReloadChapter : public engine::Behaviour {
public:
    static void describe(engine::TypeBuilder<ReloadChapter>& t);

    void Reload();
};

}  // namespace game
