#include "game/ambience/DontDestroyGameMusic.h"

#include "game/ambience/KeepAlive.h"

namespace game {

engine::Ref<DontDestroyGameMusic> DontDestroyGameMusic::instance;

void DontDestroyGameMusic::awake() {
    KeepAlive::chapterStep(instance, *this);
}

}  // namespace game
