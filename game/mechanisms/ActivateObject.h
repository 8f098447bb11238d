#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class DesactivateObject;

// With its partner DesactivateObject, keeps `obj` shown for as long as it is enabled: on every
// physics step that finds `obj` hidden, it switches the partner off and shows `obj`.
class ActivateObject : public engine::Behaviour {
    ENGINE_COMPONENT(ActivateObject);

public:
    engine::Ref<engine::GameObject> obj;
    engine::Ref<DesactivateObject> script;

protected:
    void fixedUpdate() override;
};

}  // namespace game
