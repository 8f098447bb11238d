/*
 * Exposes a label's binding as described fields and hands the component to the localisation
 * service, either on first enabling or whenever bind changes the binding.
 */
#include "engine/localization/LocalizedText.h"

#include "engine/localization/LocalizationService.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

void LocalizedText::describe(TypeBuilder<LocalizedText>& t) {
    ENGINE_FIELD(t, table_);
    ENGINE_FIELD(t, key_);
    ENGINE_FIELD(t, argument_);
}

void LocalizedText::bind(std::string table, std::string key, std::string argument) {
    table_ = std::move(table);
    key_ = std::move(key);
    argument_ = std::move(argument);
    // Runs whatever filled_ says, since a label filled earlier would otherwise keep its old text.
    LocalizationService::instance().localize(*this);
}

void LocalizedText::onEnable() {
    if (!filled_) {
        LocalizationService::instance().localize(*this);
    }
}

}  // namespace engine
