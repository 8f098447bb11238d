/*
 * Keeps an item count inside a label's text, with no separate number behind it. Adding parses the
 * count out of the text, checks that the sum fits an int, writes the word and new count back, and
 * passes the count on to a localised binding if there is one. Text that doesn't parse is left as
 * it was.
 */
#include "game/mechanisms/ItemCounter.h"

#include <charconv>
#include <limits>

#include "engine/localization/LocalizedText.h"
#include "engine/scene/GameObject.h"

#include "game/core/SceneLookup.h"

namespace game {

namespace {

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isWhiteSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isWhiteSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

// Takes what lies between the first space and the next, or the end, then trims other white space:
// "Stone: 3\n" gives "3". Two spaces in a row give "", as does text without a space.
std::string ItemCounter::countText(std::string_view labelText) {
    const auto first = labelText.find(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    std::string_view rest = labelText.substr(first + 1);
    return std::string(trimmed(rest.substr(0, rest.find(' '))));
}

std::optional<int> ItemCounter::count(std::string_view labelText) {
    const std::string text = countText(labelText);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must fill the whole text: "3x" stops at the x and is refused, while "-2" is
    // accepted.
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

engine::Ref<engine::Label> ItemCounter::find(const char* objectName) {
    return SceneLookup::componentOn<engine::Label>(objectName);
}

std::string ItemCounter::countTextOf(const engine::Ref<engine::Label>& label) {
    return label ? countText(label->text()) : std::string{};
}

bool ItemCounter::add(const engine::Ref<engine::Label>& label, const char* word, int delta) {
    if (!label) {
        return false;
    }
    const std::optional<int> current = count(label->text());
    // Delta is taken from the limit, not added to the count, so the test itself can't overflow:
    // with delta 1, a count already at the maximum is refused.
    if (!current || (delta > 0 && *current > std::numeric_limits<int>::max() - delta) ||
        (delta < 0 && *current < std::numeric_limits<int>::min() - delta)) {
        return false;
    }
    const std::string counted = std::to_string(*current + delta);
    // The word has to bring its own space, as in "Stone: ", or the next reading of this text finds
    // no count.
    label->setText(word + counted);
    // A label bound to a localised text keeps the count as the text's argument: it reads in the
    // current language and keeps its count when the language is filled in again.
    if (engine::LocalizedText* binding = label->getComponent<engine::LocalizedText>();
        binding != nullptr && !binding->key().empty()) {
        binding->bind(binding->table(), binding->key(), counted);
    }
    return true;
}

}  // namespace game
