#include "engine/localization/LocalizedText.h"

#include "engine/localization/LocalizationService.h"

namespace engine {

void LocalizedText::describe(TypeBuilder<LocalizedText>& t) {
    t.field("table", &LocalizedText::table_).field("key", &LocalizedText::key_);
}

void LocalizedText::bind(std::string table, std::string key) {
    table_ = std::move(table);
    key_ = std::move(key);
    LocalizationService::instance().localize(*this);
}

void LocalizedText::onEnable() {
    if (!filled_) {
        LocalizationService::instance().localize(*this);
    }
}

}  // namespace engine
