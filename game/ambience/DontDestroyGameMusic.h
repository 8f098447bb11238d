#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Keeps the chapter music alive from the first chapter that has it on, so its track plays on
// across chapter loads; the copies in later chapters remove themselves on creation.
class DontDestroyGameMusic : public engine::Behaviour {
    ENGINE_COMPONENT(DontDestroyGameMusic);

public:
    // The copy that is kept alive, or none.
    static engine::Ref<DontDestroyGameMusic> instance;

protected:
    void awake() override;
    void fixedUpdate() override;
};

}  // namespace game
