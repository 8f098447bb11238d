#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Applies the saved language when its scene is created: reads the localisation tables and sets
// the current language from the save data's code.
class MultiLanguage : public engine::Behaviour {
    ENGINE_COMPONENT(MultiLanguage);

public:
    static constexpr const char* kTablesFolder = "Localization";

protected:
    void awake() override;
};

}  // namespace game
