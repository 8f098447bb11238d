#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class ActivateObject;

// With its partner ActivateObject, keeps `obj` hidden for as long as it is enabled: on every
// physics step that finds `obj` shown, it switches the partner off and hides `obj`.
class DesactivateObject : public engine::Behaviour {
    ENGINE_COMPONENT(DesactivateObject);

public:
    engine::Ref<engine::GameObject> obj;
    engine::Ref<ActivateObject> script;

protected:
    void fixedUpdate() override;
};

}  // namespace game
