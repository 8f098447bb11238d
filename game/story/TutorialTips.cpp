/*
 * Fills and opens the tip window for the trigger whose name it is given. That name is the single
 * key for the whole path: it finds the row in a fixed table, the description in the localisation
 * table and the scene object to switch off. The row supplies the title for the current language
 * and says which of the component's clip fields to play. Scene references are checked before use,
 * so a window without a label or a video player still shows the rest.
 */
#include "game/story/TutorialTips.h"

#include <cstddef>

#include "engine/localization/LocalizationService.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"

#include "game/flow/ShownKeys.h"

namespace game {

namespace {

// The languages in the order of a tip's titles.
constexpr std::array<std::string_view, 5> kTitleLanguages = {
    TutorialTips::ENGLISH, TutorialTips::PORTUGUESE, TutorialTips::SPANISH, TutorialTips::CHINESE,
    TutorialTips::JAPANESE};

}  // namespace

void TutorialTips::describe(engine::TypeBuilder<TutorialTips>& t) {
    ENGINE_FIELD(t, backgroundTips);
    ENGINE_FIELD(t, tipsDesc);
    ENGINE_FIELD(t, tipsTitle);
    ENGINE_FIELD(t, _videoPlayer);
    ENGINE_FIELD(t, _videoBonfireClip);
    ENGINE_FIELD(t, _videoBoxClip);
    ENGINE_FIELD(t, _videoBridgeClip);
    ENGINE_FIELD(t, _videoButtonClip);
    ENGINE_FIELD(t, _videoPortalClip);
    ENGINE_FIELD(t, _videoSwitchControllerClip);
    ENGINE_FIELD(t, _videoMagicCirclesClip);
    ENGINE_METHOD(t, setNewTip);
    ENGINE_METHOD(t, CloseUI);
    ENGINE_METHOD(t, translateButtonOk);
}

// Clips are held as pointers to members, so one table shared by all instances can still name a
// field that each instance fills with its own value. The titles of a row must follow the order of
// kTitleLanguages, because titleIn pairs the two by index.
const std::array<TutorialTips::Tip, 8>& TutorialTips::tips() {
    static const std::array<Tip, 8> kTips = {{
        {"buttonTips",
         {"Buttons", "Botões", "Botones", "纽扣", "ボタン"},
         &TutorialTips::_videoButtonClip},
        {"boxTips", {"Box", "Caixas", "Cajas", "盒子", "ボックス"}, &TutorialTips::_videoBoxClip},
        {"magicsCircleTips",
         {"Magic circle", "Circulos mágicos", "Circulo mágico", "魔术圈", "魔法陣"},
         &TutorialTips::_videoMagicCirclesClip},
        {"movementTips", {"Movement", "Movimentação", "Movimiento", "移动", "動き"}, nullptr},
        {"switchTips",
         {"Characters", "Personagens", "Personaje", "人物", "キャラクター"},
         &TutorialTips::_videoSwitchControllerClip},
        {"portalTips",
         {"Portal", "Portal", "Portal", "门户网站", "ポータル"},
         &TutorialTips::_videoPortalClip},
        {"bonfireTips",
         {"Bonfire", "Fogueira", "Hoguera", "篝火", "たき火"},
         &TutorialTips::_videoBonfireClip},
        {"objectTips",
         {"Bridges", "Pontes", "Puente", "桥梁", "ブリッジ"},
         &TutorialTips::_videoBridgeClip},
    }};
    return kTips;
}

// The pointer leads into the static table, so it stays valid for the rest of the program; null
// means that no row has this key.
const TutorialTips::Tip* TutorialTips::tipFor(std::string_view key) {
    for (const Tip& tip : tips()) {
        if (tip.key == key) {
            return &tip;
        }
    }
    return nullptr;
}

std::optional<std::string_view> TutorialTips::titleIn(const Tip& tip, std::string_view language) {
    for (std::size_t i = 0; i < kTitleLanguages.size(); ++i) {
        if (kTitleLanguages[i] == language) {
            return tip.titles[i];
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> TutorialTips::okCaptionIn(std::string_view language) {
    if (language == ENGLISH || language == PORTUGUESE || language == SPANISH) {
        return "OK";
    }
    if (language == CHINESE) {
        return "好的";
    }
    if (language == JAPANESE) {
        return "わかった";
    }
    return std::nullopt;
}

std::string TutorialTips::withKeys(std::string description, std::string_view key) {
    // The movement tip names the walking keys as the control hints do, the player's own ones.
    const std::size_t at = description.find("{0}");
    if (at != std::string::npos && key == "movementTips") {
        description.replace(at, 3, ShownKeys::forHint("hint.move"));
    }
    return description;
}

void TutorialTips::setNewTip(const std::string& objectName) {
    // The previous tip's clip is dropped and its picture hidden first, so a tip without a clip,
    // such as movementTips, doesn't show the last one.
    if (_videoPlayer) {
        _videoPlayer->clearClip();
        showClip(false);
    }
    if (backgroundTips) {
        backgroundTips->setActive(true);
    }
    translateButtonOk();
    const std::string& language = engine::LocalizationService::instance().currentLanguage();
    const Tip* tip = tipFor(objectName);
    const std::optional<std::string_view> title =
        tip != nullptr ? titleIn(*tip, language) : std::nullopt;
    // An unknown key and a language without titles both end here, before the texts, the trigger
    // and the clip are touched. Past this point tip can't be null, which is why it is used below
    // without another check.
    if (!title) {
        return;
    }
    if (tipsTitle) {
        tipsTitle->setText(std::string(*title));
    }
    const std::string* description =
        engine::LocalizationService::instance().lookup(kDescriptionTable, "tips." + objectName);
    if (tipsDesc && description != nullptr) {
        tipsDesc->setText(withKeys(*description, objectName));
    }
    // The trigger that fired: the tip shows once per chapter visit.
    if (engine::GameObject* trigger = engine::GameObject::find(objectName)) {
        trigger->setActive(false);
    }
    if (_videoPlayer && tip->clip != nullptr) {
        showClip(true);
        // The row's member pointer is resolved against this instance: for "boxTips" it reads
        // _videoBoxClip.
        _videoPlayer->setClip(this->*(tip->clip));
    }
}

void TutorialTips::showClip(bool shown) {
    // The clip's picture stands in the window only while there is a clip to play.
    if (_videoPlayer && _videoPlayer->gameObject() != gameObject()) {
        _videoPlayer->gameObject()->setActive(shown);
    }
}

void TutorialTips::CloseUI() {
    if (backgroundTips) {
        backgroundTips->setActive(false);
    }
}

void TutorialTips::translateButtonOk() {
    // In a language without a caption the label keeps the text it has.
    const std::optional<std::string_view> caption =
        okCaptionIn(engine::LocalizationService::instance().currentLanguage());
    engine::TextLabel* label = okCaption();
    if (caption && label != nullptr) {
        label->setText(std::string(*caption));
    }
}

engine::TextLabel* TutorialTips::okCaption() const {
    // Child 3 exists only from four children on, so a smaller window yields null here instead of
    // an index out of range.
    if (!backgroundTips || backgroundTips->transform().childCount() < 4) {
        return nullptr;
    }
    const engine::Transform* button = backgroundTips->transform().child(3);
    if (button->childCount() < 1) {
        return nullptr;
    }
    return button->child(0)->gameObject()->getComponent<engine::TextLabel>();
}

}  // namespace game
