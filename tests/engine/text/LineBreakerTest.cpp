#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

namespace engine::testing {
namespace {

// The lines as text, each with its width and a '~' when it cuts a word; every character one unit
// wide, so widths count characters.
std::vector<std::string> shownLines(const std::u32string& text, float width) {
    std::vector<std::string> shown;
    for (const LineBreaker::Line& line : LineBreaker::lines(
             text, [](char32_t) { return 1.0f; }, width)) {
        std::string one;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            one += Utf8::encode(text[i]);
        }
        shown.push_back(one + "|" + std::to_string(static_cast<int>(line.width)) +
                        (line.cutsWord ? "~" : ""));
    }
    return shown;
}

TEST(LineBreakerTest, BreaksAfterSpacesBetweenCjkAndInsideOnlyWordsTooWide) {
    const struct {
        std::u32string text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {U"", 5.0f, {"|0"}},
        {U"ab cd", 10.0f, {"ab cd|5"}},
        {U"hello world", 8.0f, {"hello|5", "world|5"}},
        {U"ab   cd", 4.0f, {"ab|2", "cd|2"}},  // spaces may pass the edge and vanish at a break
        {U"a\n\nb", 10.0f, {"a|1", "|0", "b|1"}},
        {U"abcdefghijkl", 5.0f, {"abcde|5~", "fghij|5~", "kl|2"}},
        {U"go abcdefg", 5.0f, {"go|2", "abcde|5~", "fg|2"}},
        {U"漢字漢字漢", 2.0f, {"漢字|2", "漢字|2", "漢|1"}},
        {U"ok 漢字", 4.0f, {"ok 漢|4", "字|1"}},
        // Closing punctuation goes down with the character before it, never alone.
        {U"漢字漢？", 3.0f, {"漢字|2", "漢？|2"}},
        {U"漢字「漢」。", 4.0f, {"漢字「|3", "漢」。|3"}},
        {U"漢字、漢", 2.0f, {"漢|1", "字、|2", "漢|1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownLines(c.text, c.width), c.lines);
    }
}

}  // namespace
}  // namespace engine::testing
