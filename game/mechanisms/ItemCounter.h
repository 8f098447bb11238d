#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "engine/text/Label.h"

namespace game {

// The bonfire items' counts live only in two interface labels, "BranchTxt" and "StoneTxt",
// which read a word, one blank and the count ("Branch: 1", or the word of the label's localised
// text: "树枝: 1"). Every reader parses the number back out of the label.
class ItemCounter {
public:
    ItemCounter() = delete;

    static constexpr const char* kBranchLabel = "BranchTxt";
    static constexpr const char* kStoneLabel = "StoneTxt";
    static constexpr const char* kBranchWord = "Branch: ";
    static constexpr const char* kStoneWord = "Stone: ";

    // The text between the first blank and the next (or the end), trimmed of white space; empty
    // when the text has no blank.
    static std::string countText(std::string_view labelText);
    // The count as a whole number; none when the count text is not one ("", "x", "1.5").
    static std::optional<int> count(std::string_view labelText);
    // The label on the active object of this name, if any.
    static engine::Ref<engine::Label> find(const char* objectName);
    // Adds delta to the label's count and writes it back after word (or into the label's localised
    // text, whose argument it is). False, with the label left
    // as it was, when the label is missing or does not hold a number.
    static bool add(const engine::Ref<engine::Label>& label, const char* word, int delta);
    static std::string countTextOf(const engine::Ref<engine::Label>& label);
};

}  // namespace game
