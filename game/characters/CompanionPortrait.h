#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// The bird's portrait on the switch button in the skin it wears: sets the image on its object to
// "<portraits>/<saved skin>" when that picture exists, and keeps the image's own picture for a
// skin without one.
class CompanionPortrait : public engine::Behaviour {
    ENGINE_COMPONENT(CompanionPortrait);

public:
    std::string portraits = "Interface/BirdFaces";

protected:
    void start() override;
};

}  // namespace game
