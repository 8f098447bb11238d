#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/TextLabel.h"

#include "game/core/Constants.h"

namespace game {

class Dialog;

// The dialogue box: holds a dialogue (its lines separated by ";", each starting with its
// speaker) and shows the lines one after another, each for a time that grows with its length,
// then closes. The lines are the label's authored text, captured when the box starts, except in
// the hub with the three gems won, where the game's final dialogue takes their place.
class DialogManagement : public engine::Behaviour {
    ENGINE_COMPONENT(DialogManagement);

public:
    static constexpr std::string_view PORTUGUESE = Constants::PORTUGUESE;
    static constexpr std::string_view ENGLISH = Constants::ENGLISH;
    static constexpr std::string_view CHINESE = Constants::CHINESE;
    static constexpr std::string_view SPANISH = Constants::SPANISH;
    static constexpr std::string_view JAPANESE = Constants::JAPANESE;
    static constexpr std::string_view kHubScene = "Chapter 30";
    static constexpr std::string_view kHubTrigger = "DialogTrigger";

    engine::Ref<Dialog> dialogTrigger;
    engine::Ref<engine::TextLabel> dialogUI;
    float DIALOG_TIMER = 2.0f;
    std::string dialogBackup;

    void executeDialog();
    void setTimeOfDialog(const std::string& dialog);

    // The length of UTF-8 text in UTF-16 code units: one per character of the basic plane, two
    // for one beyond it (text that is not well-formed counts its replacement characters).
    static std::size_t utf16Length(std::string_view text);
    // The seconds a line of that many UTF-16 code units stays; 0 (empty) keeps the last time.
    static float secondsFor(std::size_t length, float previous);
    // The pieces of a dialogue: split at every ";", empty pieces included.
    static std::vector<std::string> splitLines(const std::string& dialogue);
    // Whether this box should play the final dialogue: the box of the hub's "DialogTrigger",
    // with the three gems won.
    bool finalDialogueDue(std::string_view sceneName) const;
    // Whether a dialogue box of the world is playing its lines.
    static bool anySpeaking();

protected:
    void start() override;

private:
    // Takes the dialogue to play, once: the final one or the label's own text. When the final
    // dialogue is due in a language outside the five, nothing is taken.
    void capture();
    engine::Routine setDialogs(std::vector<std::string> pieces);

    bool captured_ = false;
    bool playing_ = false;
};

}  // namespace game
