/*
 * Keeps a coin balance as label text: find looks the label up by object name, read parses the text
 * and write replaces it. Failures are logged and returned as null or nullopt, so callers check
 * before use.
 */
#include "game/economy/CoinLabel.h"

#include <charconv>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

#include "game/core/SceneLookup.h"

namespace game {

engine::Ref<engine::TextLabel> CoinLabel::find(const char* lookingFor) {
    engine::TextLabel* label = SceneLookup::componentOn<engine::TextLabel>(kObjectName);
    if (label == nullptr) {
        engine::Log::error(std::string(lookingFor) +
                           ": the scene has no text label on an object named \"" + kObjectName +
                           "\"");
    }
    return label;
}

std::optional<std::int64_t> CoinLabel::read(const engine::TextLabel& label) {
    const std::string& text = label.text();
    std::int64_t coins = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), coins);
    // from_chars stops at the first character it cannot use, so "12a" yields 12 without an error;
    // comparing end with the text's end rejects it.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        engine::Log::error("The coin label \"" + label.gameObject()->name() + "\" holds \"" + text +
                           "\", not a whole number of coins");
        return std::nullopt;
    }
    return coins;
}

void CoinLabel::write(engine::TextLabel& label, std::int64_t coins) {
    label.setText(std::to_string(coins));
}

}  // namespace game
