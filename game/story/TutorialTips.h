#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/Reflect.h"
#include "engine/render/VideoPlayer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextLabel.h"

#include "game/core/Constants.h"

namespace game {

// The tip window of a chapter: shows the tip named by a trigger (its title, its description and
// its clip), once per trigger, in the current language; its OK button closes it.
class TutorialTips : public engine::Behaviour {
    ENGINE_COMPONENT(TutorialTips);

public:
    static constexpr std::string_view PORTUGUESE = Constants::PORTUGUESE;
    static constexpr std::string_view ENGLISH = Constants::ENGLISH;
    static constexpr std::string_view CHINESE = Constants::CHINESE;
    static constexpr std::string_view SPANISH = Constants::SPANISH;
    static constexpr std::string_view JAPANESE = Constants::JAPANESE;
    // The localisation table that holds the descriptions, one entry per tip key.
    static constexpr std::string_view kDescriptionTable = "Tips";

    // The window; its fourth child is the OK button, whose first child carries its caption.
    engine::Ref<engine::GameObject> backgroundTips;
    engine::Ref<engine::TextLabel> tipsDesc;
    engine::Ref<engine::TextLabel> tipsTitle;
    engine::Ref<engine::VideoPlayer> _videoPlayer;
    std::string _videoBonfireClip;
    std::string _videoBoxClip;
    std::string _videoBridgeClip;
    std::string _videoButtonClip;
    std::string _videoPortalClip;
    std::string _videoSwitchControllerClip;
    std::string _videoMagicCirclesClip;

    // One tip: its key (the trigger's name), its title in English, Portuguese, Spanish, Chinese
    // and Japanese, and the clip field it plays (none for the movement tip).
    struct Tip {
        std::string_view key;
        std::array<std::string_view, 5> titles;
        std::string TutorialTips::*clip;
    };
    static const std::array<Tip, 8>& tips();
    static const Tip* tipFor(std::string_view key);
    // The title in one of the five languages; none for any other language.
    static std::optional<std::string_view> titleIn(const Tip& tip, std::string_view language);
    // The OK caption in one of the five languages; none for any other language.
    static std::optional<std::string_view> okCaptionIn(std::string_view language);
    // A tip's description with its "{0}" filled: the walking keys for the movement tip.
    static std::string withKeys(std::string description, std::string_view key);

    void setNewTip(const std::string& objectName);
    void CloseUI();
    void translateButtonOk();

private:
    engine::TextLabel* okCaption() const;
    void showClip(bool shown);
};

}  // namespace game
