/*
 * Picks fonts by current language and pushes them onto the labels found in the current world.
 * start runs ChangeFonts once; it takes either the script path, with one face for all labels plus
 * the colour rule, or the Latin path, which chooses between two faces by object name. Plain labels
 * take a font and rich labels a font asset, so both paths make two passes.
 */
#include "game/core/ManageFonts.h"

#include <algorithm>

#include "engine/localization/LocalizationService.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"
#include "engine/text/RichTextLabel.h"
#include "engine/text/TextLabel.h"

#include "game/core/Constants.h"

namespace game {

void ManageFonts::describe(engine::TypeBuilder<ManageFonts>& t) {
    ENGINE_FIELD(t, japaneseFont);
    ENGINE_FIELD(t, chineseFont);
    ENGINE_FIELD(t, cookieFont);
    ENGINE_FIELD(t, baloonFont);
    ENGINE_FIELD(t, cookieFontAsset);
    ENGINE_FIELD(t, baloonFontAsset);
    ENGINE_METHOD(t, ChangeFonts);
}

void ManageFonts::start() {
    ChangeFonts();
}

// Works on the labels that exist at the time of the call; labels created later need another call.
// A language that matches neither constant gets the Latin fonts.
void ManageFonts::ChangeFonts() {
    const std::string& language = engine::LocalizationService::instance().currentLanguage();
    engine::Log::info("Idioma atual" + language);
    if (language == Constants::JAPANESE) {
        applyScriptFont(japaneseFont);
    } else if (language == Constants::CHINESE) {
        applyScriptFont(chineseFont);
    } else {
        applyLatinFonts();
    }
}

void ManageFonts::applyScriptFont(const engine::FontRef& font) {
    const engine::World& world = engine::World::current();
    for (engine::TextLabel* label : world.findAllComponents<engine::TextLabel>()) {
        label->setFont(font);
        label->setColor(setColor(label->gameObject()->name(), label->color()));
    }
    // One asset generated now from the face, shared by every rich label of this pass.
    const engine::FontAssetRef asset = font ? engine::FontAsset::createFrom(font) : nullptr;
    // With an empty font the asset is null, and that null is still assigned to each rich label.
    for (engine::RichTextLabel* label : world.findAllComponents<engine::RichTextLabel>()) {
        label->setFontAsset(asset);
        label->setColor(setColor(label->gameObject()->name(), label->color()));
    }
}

// Both assets come ready from the fields, so nothing is generated here, and label colours are not
// touched.
void ManageFonts::applyLatinFonts() {
    const engine::World& world = engine::World::current();
    for (engine::TextLabel* label : world.findAllComponents<engine::TextLabel>()) {
        label->setFont(fontIsBaloon(label->gameObject()->name()) ? baloonFont : cookieFont);
    }
    for (engine::RichTextLabel* label : world.findAllComponents<engine::RichTextLabel>()) {
        label->setFontAsset(fontIsBaloon(label->gameObject()->name()) ? baloonFontAsset
                                                                      : cookieFontAsset);
    }
}

bool ManageFonts::fontIsBaloon(std::string_view name) const {
    return std::find(_baloonTexts.begin(), _baloonTexts.end(), name) != _baloonTexts.end();
}

// Despite its name it changes nothing: it returns the colour, and applyScriptFont assigns it to
// the label.
engine::Color ManageFonts::setColor(std::string_view item, engine::Color actualColor) const {
    return item == "DialogTxt" ? engine::Color::black() : actualColor;
}

}  // namespace game
