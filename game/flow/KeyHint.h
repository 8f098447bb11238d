#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// A control hint in scene data that names a key: whenever it shows, its LocalizedText's "{0}"
// gets the key the player's bindings put there (ShownKeys::forHint), so a hint never names a key
// the player moved away.
class KeyHint : public engine::Behaviour {
    ENGINE_COMPONENT(KeyHint);

protected:
    void onEnable() override;
};

}  // namespace game
