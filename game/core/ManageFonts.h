#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/FontLibrary.h"

namespace game {

// Gives every text label of the loaded scenes a font that can show the current language: the
// Chinese or Japanese face for those languages, otherwise the rounded "baloon" face for the
// labels named in _baloonTexts and the plain "cookie" face for the rest.
class ManageFonts : public engine::Behaviour {
    ENGINE_COMPONENT(ManageFonts);

public:
    // Applies the fonts of the current language to every label, inactive ones included.
    void ChangeFonts();
    // Whether a label's object name is one of _baloonTexts (exact, case-sensitive).
    bool fontIsBaloon(std::string_view name) const;
    // Opaque black for the label named "DialogTxt", actualColor for any other.
    engine::Color setColor(std::string_view item, engine::Color actualColor) const;

    engine::FontRef japaneseFont;
    engine::FontRef chineseFont;
    engine::FontRef cookieFont;
    engine::FontRef baloonFont;
    engine::FontAssetRef cookieFontAsset;
    engine::FontAssetRef baloonFontAsset;

    static constexpr std::array<std::string_view, 22> _baloonTexts = {
        "LanguageLabel", "SaveConfigTxt", "RateUsText",    "DropDownLabel", "btText",
        "titleRIddle",   "txtDescRiddle", "Text (Legacy)", "titlePuzzle",   "titleResult",
        "comboTxt",      "multiplyTxt",   "scoreTxt",      "bestScoreTxt",  "CoinsValue",
        "Text (TMP)",    "puzzle_title",  "subtitle-1",    "subtitle-2",    "confirmTxt",
        "IntroText",     "Item Label"};

protected:
    void start() override;

private:
    // Chinese and Japanese: one face for every label, and the colour rule.
    void applyScriptFont(const engine::FontRef& font);
    void applyLatinFonts();
};

}  // namespace game
