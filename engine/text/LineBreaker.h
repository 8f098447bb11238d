#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

// Breaks text into the lines a label shows: at line feeds and, to fit the width, after the last
// space or between any two CJK characters; a word wider than the width is cut where it reaches
// the edge. Widths come from the caller's advances, so the renderer measures in its glyphs'
// pixels and a check of the data in the font's own units.
class LineBreaker {
public:
    struct Line {
        std::size_t begin = 0;  // index of the first character in the text
        std::size_t end = 0;    // one past the last; the spaces at a break belong to no line
        float width = 0.0f;
        bool cutsWord = false;  // ends inside a word wider than the width
    };

    static std::vector<Line> lines(std::u32string_view text,
                                   const std::function<float(char32_t)>& advanceOf, float maxWidth);
};

}  // namespace engine
