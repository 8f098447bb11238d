/*
 * Matches a dialogue line to one of three portraits by the text before its first colon.
 * showSpeakerOf hands the line to speakerOf, then sets all three portraits in one pass, so that at
 * most one of them shows; a portrait left unset is skipped.
 */
#include "game/story/DialogPortraits.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/reflect/TypeBuilder.h"

namespace game {

namespace {

// The speakers' names as the dialogues write them in the five languages.
constexpr std::array<std::string_view, 4> kMageNames = {"Mage", "Maga", "法师", "魔導士"};
// Five spellings against the mage's four, because Portuguese and Spanish share "Maga".
constexpr std::array<std::string_view, 5> kBirdNames = {"Bird", "Pássaro", "Pájaro", "小鸟",
                                                        "小鳥"};
constexpr std::string_view kVoiceName = "???";
constexpr std::string_view kFullWidthColon = "：";

template <std::size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    for (const std::string_view candidate : names) {
        if (candidate == name) {
            return true;
        }
    }
    return false;
}

void showIf(const engine::Ref<engine::GameObject>& portrait, bool shown) {
    if (portrait) {
        portrait->setActive(shown);
    }
}

}  // namespace

void DialogPortraits::describe(engine::TypeBuilder<DialogPortraits>& t) {
    ENGINE_FIELD(t, magePortrait);
    ENGINE_FIELD(t, birdPortrait);
    ENGINE_FIELD(t, voicePortrait);
}

DialogPortraits::Speaker DialogPortraits::speakerOf(std::string_view line) {
    // Chinese lines use the full-width colon. A failed find gives npos, the largest value, so min
    // takes whichever colon comes first: "法师：等等" has no ":" but has "：" at byte 6, which leaves
    // the name "法师".
    const std::size_t colon = std::min(line.find(':'), line.find(kFullWidthColon));
    if (colon == std::string_view::npos) {
        return Speaker::None;
    }
    const std::string_view name = line.substr(0, colon);
    if (isOneOf(name, kMageNames)) {
        return Speaker::Mage;
    }
    if (isOneOf(name, kBirdNames)) {
        return Speaker::Bird;
    }
    return name == kVoiceName ? Speaker::Voice : Speaker::None;
}

void DialogPortraits::showSpeakerOf(std::string_view line) {
    const Speaker speaker = speakerOf(line);
    // An empty line keeps the portrait of the line before it, as the box keeps its time.
    if (line.empty()) {
        return;
    }
    // A non-empty line with no known speaker gives None, which hides all three.
    showIf(magePortrait, speaker == Speaker::Mage);
    showIf(birdPortrait, speaker == Speaker::Bird);
    showIf(voicePortrait, speaker == Speaker::Voice);
}

}  // namespace game
