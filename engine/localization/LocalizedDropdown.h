#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

// Binds the options of the dropdown on its object to keys of a localisation table, one key per
// option in order. The selected index stays when the texts change language.
class LocalizedDropdown : public Component {
    ENGINE_COMPONENT(LocalizedDropdown);

public:
    const std::string& table() const { return table_; }
    const std::vector<std::string>& keys() const { return keys_; }

protected:
    void onEnable() override;

private:
    friend class LocalizationService;

    std::string table_;
    std::vector<std::string> keys_;
    bool filled_ = false;
};

}  // namespace engine
