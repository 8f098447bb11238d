#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/TextLabel.h"

namespace game {

// Shows the saved coin balance in the chapter's coin label when the chapter starts.
class LoadCoins : public engine::Behaviour {
    ENGINE_COMPONENT(LoadCoins);

public:
    engine::Ref<engine::TextLabel> coinValueUI;

protected:
    void start() override;
};

}  // namespace game
