#include "game/ambience/DontDestroyDayCycle.h"

#include "game/ambience/KeepAlive.h"

namespace game {

engine::Ref<DontDestroyDayCycle> DontDestroyDayCycle::instance;

void DontDestroyDayCycle::awake() {
    KeepAlive::chapterStep(instance, *this);
}

}  // namespace game
