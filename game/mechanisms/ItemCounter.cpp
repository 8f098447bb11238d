/*
 * Reads and rewrites item counts held as label text. countText cuts out the number's text, count
 * parses it strictly, and add puts both together to write the changed count back, so the label
 * itself is the only state.
 */
#include "game/mechanisms/ItemCounter.h"

#include <charconv>
#include <limits>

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

std::string ItemCounter::countText(std::string_view labelText) {
    const auto first = labelText.find(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    std::string_view rest = labelText.substr(first + 1);
    // "Branch: 12" gives "12". With two blanks after the word the piece between them is empty, so
    // the result is empty too.
    return std::string(trimmed(rest.substr(0, rest.find(' '))));
}

std::optional<int> ItemCounter::count(std::string_view labelText) {
    const std::string text = countText(labelText);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that does not fit, so "1.5" stops at the point, short
    // of the end, and is refused.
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
    // The limit is shifted by delta before comparing, so the check itself cannot overflow: with
    // delta 1, a count already at the maximum is refused.
    if (!current || (delta > 0 && *current > std::numeric_limits<int>::max() - delta) ||
        (delta < 0 && *current < std::numeric_limits<int>::min() - delta)) {
        return false;
    }
    // The word must end in a blank, as "Stone: " does, or the next read would find no count.
    label->setText(word + std::to_string(*current + delta));
    return true;
}

}  // namespace game
