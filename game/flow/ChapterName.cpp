/*
 * Writes the raw scene name on the label first, then binds a translated one over it if the name
 * splits and the table has its key; each early return therefore leaves readable text.
 */
#include "game/flow/ChapterName.h"

#include "engine/localization/LocalizationService.h"
#include "engine/localization/LocalizedText.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Label.h"

namespace game {

namespace {

constexpr const char* kTable = "Menu";

}  // namespace

void ChapterName::show(engine::GameObject& label, const std::string& sceneName) {
    if (engine::Label* text = label.getComponent<engine::Label>()) {
        text->setText(sceneName);
    }
    // "Chapter 08" splits at the last blank into the key "chapter.Chapter" and the number "08".
    const std::size_t blank = sceneName.rfind(' ');
    if (blank == std::string::npos) {
        return;
    }
    const std::string key = "chapter." + sceneName.substr(0, blank);
    const engine::LocalizationTable* table = engine::LocalizationService::instance().table(kTable);
    if (table == nullptr || !table->hasKey(key)) {
        return;
    }
    std::string number = sceneName.substr(blank + 1);
    // Leading zeros go but one digit stays: "08" becomes "8" and "00" becomes "0".
    while (number.size() > 1 && number.front() == '0') {
        number.erase(number.begin());
    }
    engine::LocalizedText* binding = label.getComponent<engine::LocalizedText>();
    if (binding == nullptr) {
        binding = label.addComponent<engine::LocalizedText>();
    }
    binding->bind(kTable, key, number);
}

}  // namespace game
