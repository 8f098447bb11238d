#pragma once

#include "engine/scene/Behaviour.h"

// Applies the saved language when its scene is created: reads the localisation tables and sets
// the current language from the save data's code.
class MultiLanguage : public engine::Behaviour {
public:
    static constexpr const char* kTablesFolder = "Localization";

protected:
    void awake() override;
};
