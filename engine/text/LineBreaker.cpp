#include "engine/text/LineBreaker.h"

namespace engine {
namespace {

bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Closing punctuation, which never begins a line: it stays with the character before it.
bool closesPhrase(char32_t c) {
    static constexpr std::u32string_view kClosers =
        U"、。，．・：；？！）」』】〕〉》〙〗｝］＞％ー～…‥,.:;?!)]}";
    return kClosers.find(c) != std::u32string_view::npos;
}

}  // namespace

std::vector<LineBreaker::Line> LineBreaker::lines(std::u32string_view text,
                                                  const std::function<float(char32_t)>& advanceOf,
                                                  float maxWidth) {
    constexpr std::size_t kNoBreak = static_cast<std::size_t>(-1);
    const auto widthOf = [&](const Line& line) {
        float width = 0.0f;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            width += advanceOf(text[i]);
        }
        return width;
    };
    std::vector<Line> lines(1);
    std::size_t lastBreak = kNoBreak;  // index in the text of the current line's last break point
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            lines.push_back({i + 1, i + 1});
            lastBreak = kNoBreak;
            continue;
        }
        Line& line = lines.back();
        const float advance = advanceOf(c);
        if (line.width + advance > maxWidth && line.end > line.begin && c != U' ') {
            // Break after the last space, or before this character when it is CJK or the line
            // holds one word wider than the width.
            Line next{i, i};
            if (!breaksAnywhere(c) && lastBreak != kNoBreak) {
                next.begin = lastBreak + 1;
                line.end = lastBreak;
            } else {
                line.cutsWord = !breaksAnywhere(c);
            }
            while (next.begin == line.end && line.end > line.begin + 1 &&
                   closesPhrase(text[next.begin])) {
                --line.end;
                --next.begin;
            }
            while (line.end > line.begin && text[line.end - 1] == U' ') {
                --line.end;
            }
            line.width = widthOf(line);
            next.width = widthOf(next);
            lines.push_back(next);
            lastBreak = kNoBreak;
        }
        Line& current = lines.back();
        current.end = i + 1;
        current.width += advance;
        if (c == U' ' || breaksAnywhere(c)) {
            lastBreak = i;
        }
    }
    return lines;
}

}  // namespace engine
