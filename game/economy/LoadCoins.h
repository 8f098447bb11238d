#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/TextLabel.h"

// Shows the saved coin balance in the chapter's coin label when the chapter starts.
class LoadCoins : public engine::Behaviour {
public:
    static void describe(engine::TypeBuilder<LoadCoins>&) {}

    engine::Ref<engine::TextLabel> coinValueUI;

protected:
    void start() override;
};
