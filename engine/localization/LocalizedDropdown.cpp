/*
 * Exposes the dropdown binding's table and keys as described fields, and on enabling asks the
 * localisation service to localise it unless already filled.
 */
#include "engine/localization/LocalizedDropdown.h"

#include "engine/localization/LocalizationService.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

void LocalizedDropdown::describe(TypeBuilder<LocalizedDropdown>& t) {
    ENGINE_FIELD(t, table_);
    ENGINE_FIELD(t, keys_);
}

void LocalizedDropdown::onEnable() {
    if (!filled_) {
        LocalizationService::instance().localize(*this);
    }
}

}  // namespace engine
