#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

enum class FocusDirection { Up, Down, Left, Right };

// Where the keyboard's focus goes among rectangles on the screen (pixels, origin bottom-left).
// A move goes to the nearest rectangle whose centre lies beyond the current one's in that
// direction. Rectangles in line with the current one (their spans across the move overlap) come
// first, nearest gap between facing edges first, so a row or a column is walked in order; only
// when none lies in line does the move turn aside, to the one nearest by gap plus twice its
// sideways distance. Ties go to the smaller sideways offset, then to the earlier rectangle.
class FocusGeometry {
public:
    struct Rect {
        Vector2 centre;
        Vector2 size;
    };

    // The index of the rectangle a move from rects[from] reaches, or nothing when none lies that
    // way.
    static std::optional<std::size_t> nearest(const std::vector<Rect>& rects, std::size_t from,
                                              FocusDirection direction);
    // The first rectangle in reading order: the highest, then the leftmost; nothing when empty.
    static std::optional<std::size_t> firstInReadingOrder(const std::vector<Rect>& rects);
};

}  // namespace engine
