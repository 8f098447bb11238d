#include "engine/localization/LocalizedDropdown.h"

#include "engine/localization/LocalizationService.h"

namespace engine {

void LocalizedDropdown::describe(TypeBuilder<LocalizedDropdown>& t) {
    t.field("table", &LocalizedDropdown::table_).field("keys", &LocalizedDropdown::keys_);
}

void LocalizedDropdown::onEnable() {
    if (!filled_) {
        LocalizationService::instance().localize(*this);
    }
}

}  // namespace engine
