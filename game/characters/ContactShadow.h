#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// A round shadow that always lies on the surface straight under its character (the object's
// parent), on the ground it stands on or, over a gap, on whatever lies below, so edges and
// landings read from the isometric view whatever the sun does. Sits on a child of the character
// that carries the disc's renderer; the disc shrinks as the ground falls away (to half its size
// at fadeHeight) and hides when nothing lies below.
class ContactShadow : public engine::Behaviour {
    ENGINE_COMPONENT(ContactShadow);

public:
    float diameter = 0.7f;
    float fadeHeight = 4.0f;
    float reach = 40.0f;  // how far down the surface is looked for

protected:
    void update() override;

private:
    void show(bool shown);
};

}  // namespace game
