/*
 * Chooses among screen rectangles by comparing their centres and sizes, without keeping any state.
 * A directional move scores each rectangle ahead of the current one and keeps the lowest score;
 * the reading order search keeps the highest top edge, then the leftmost.
 */
#include "engine/ui/FocusGeometry.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {
namespace {

// Centres closer than this along the move count as level with the current one.
constexpr float kLevel = 1.0f;
constexpr float kSidewaysWeight = 2.0f;

float along(const Vector2& v, bool horizontal) {
    return horizontal ? v.x : v.y;
}

}  // namespace

std::optional<std::size_t> FocusGeometry::nearest(const std::vector<Rect>& rects, std::size_t from,
                                                  FocusDirection direction) {
    if (from >= rects.size()) {
        return std::nullopt;
    }
    const bool horizontal = direction == FocusDirection::Left || direction == FocusDirection::Right;
    // Up counts as positive because y grows upwards; with the sign applied, a larger value lies
    // further ahead in all four directions.
    const float sign =
        direction == FocusDirection::Right || direction == FocusDirection::Up ? 1.0f : -1.0f;
    const Rect& current = rects[from];
    std::optional<std::size_t> best;
    std::tuple<bool, float, float> bestKey;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const Rect& other = rects[i];
        const float ahead =
            sign * (along(other.centre, horizontal) - along(current.centre, horizontal));
        if (i == from || ahead < kLevel) {
            continue;
        }
        const float halfSpans =
            (along(current.size, horizontal) + along(other.size, horizontal)) * 0.5f;
        const float gap = std::max(0.0f, ahead - halfSpans);
        const float sideways =
            std::abs(along(other.centre, !horizontal) - along(current.centre, !horizontal));
        const float sideHalfSpans =
            (along(current.size, !horizontal) + along(other.size, !horizontal)) * 0.5f;
        const bool inLine = sideways < sideHalfSpans;
        // For 100x40 rectangles whose centres lie 200 across and 60 up, a move right has a gap of
        // 200 - 100 = 100 and stands 60 - 40 = 20 out of line, so the distance is 100 + 2 * 20 =
        // 140.
        const float distance = inLine ? gap : gap + kSidewaysWeight * (sideways - sideHalfSpans);
        // False sorts before true, so a rectangle in line beats one out of line at whatever
        // distance.
        const std::tuple<bool, float, float> key{!inLine, distance, sideways};
        if (!best || key < bestKey) {
            best = i;
            bestKey = key;
        }
    }
    return best;
}

std::optional<std::size_t> FocusGeometry::firstInReadingOrder(const std::vector<Rect>& rects) {
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const Rect& r = rects[i];
        const float top = r.centre.y + r.size.y * 0.5f;
        if (!first) {
            first = i;
            continue;
        }
        const Rect& f = rects[*first];
        const float firstTop = f.centre.y + f.size.y * 0.5f;
        const float firstLeft = f.centre.x - f.size.x * 0.5f;
        // Tops within a pixel count as one row, where the left edge decides: with tops at 500 and
        // 499.5, the one further left comes first.
        if (top > firstTop + kLevel ||
            (std::abs(top - firstTop) <= kLevel && r.centre.x - r.size.x * 0.5f < firstLeft)) {
            first = i;
        }
    }
    return first;
}

}  // namespace engine
