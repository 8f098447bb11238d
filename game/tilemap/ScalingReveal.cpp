/*
 * Moves a window along a sorted list of pieces and reports, tick by tick, how far the pieces in it
 * are scaled. start sorts the pieces and sets the batch sizes; tick advances a_ towards 1 for the
 * current window, which then moves on by detailsNow_. Growing and shrinking share these counters,
 * and reverse reuses the sizes and the tile count found by start, so start has to come first.
 */
#include "game/tilemap/ScalingReveal.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/math/Random.h"

namespace game {
namespace {

using engine::Random;

// The second draw is made only when the first picks a sweep, so the number of draws taken from the
// shared generator depends on the outcome.
ScalingReveal::Order drawOrder() {
    if (Random::range(0, 2) == 1) {
        return ScalingReveal::Order::Shuffled;
    }
    switch (Random::range(0, 4)) {
        case 0:
            return ScalingReveal::Order::DiagonalUp;
        case 1:
            return ScalingReveal::Order::DiagonalDown;
        case 2:
            return ScalingReveal::Order::AlongX;
        default:
            return ScalingReveal::Order::BottomUp;
    }
}

// Shuffled draws a new value on each call, so a piece's key must be taken once and kept for the
// whole sort. The negated sum turns the ascending sort around: sums 3 and 8 become -3 and -8, and
// 8 comes first.
float keyOf(ScalingReveal::Order order, const engine::Vector3& p) {
    switch (order) {
        case ScalingReveal::Order::Shuffled:
            return Random::value();
        case ScalingReveal::Order::DiagonalUp:
            return p.x + p.z + p.y;
        case ScalingReveal::Order::DiagonalDown:
            return -(p.x + p.z + p.y);
        case ScalingReveal::Order::AlongX:
            return p.x;
        case ScalingReveal::Order::BottomUp:
            return p.y;
    }
    return 0.0f;
}

// Sorts one group by its keys, ascending; equal keys keep their child order.
void sortGroup(std::vector<std::size_t>& group, ScalingReveal::Order order,
               const std::vector<ScalingReveal::Piece>& pieces) {
    std::vector<float> keys;
    keys.reserve(group.size());
    for (std::size_t index : group) {
        keys.push_back(keyOf(order, pieces[index].position));
    }
    // Ranks are positions within the group, matching keys, not piece indices. Group {4, 7, 9} with
    // keys {2.0, 0.5, 1.0} gives ranks {1, 2, 0} and so {7, 9, 4}.
    std::vector<std::size_t> ranks(group.size());
    std::iota(ranks.begin(), ranks.end(), std::size_t{0});
    std::stable_sort(ranks.begin(), ranks.end(),
                     [&](std::size_t l, std::size_t r) { return keys[l] < keys[r]; });
    std::vector<std::size_t> sorted;
    sorted.reserve(group.size());
    for (std::size_t rank : ranks) {
        sorted.push_back(group[rank]);
    }
    group = std::move(sorted);
}

// Truncates: 25 percent of 10 pieces is 2, and of 3 pieces 0, so start raises its batch sizes to
// at least 1.
int percentOf(float percent, std::size_t count) {
    return static_cast<int>(percent / 100.0f * static_cast<float>(count));
}

}  // namespace

std::vector<std::size_t> ScalingReveal::start(const std::vector<Piece>& pieces,
                                              float groupsSizePercent) {
    objectsScaled_ = 0;
    std::vector<std::size_t> tiles;
    std::vector<std::size_t> others;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        (pieces[i].tile ? tiles : others).push_back(i);
    }
    order_ = drawOrder();
    sortGroup(tiles, order_, pieces);
    sortGroup(others, order_, pieces);
    // A tile batch of 0 would never advance: at least one piece per batch.
    detailsInPair_ = std::max(1, percentOf(groupsSizePercent, tiles.size()));
    detailsForNoTile_ = percentOf(groupsSizePercent, others.size());
    if (detailsForNoTile_ < 2) {
        detailsForNoTile_ = 1;
    }
    detailsNow_ = detailsInPair_;
    scalingTilesCount_ = static_cast<int>(tiles.size());
    tiles.insert(tiles.end(), others.begin(), others.end());
    a_ = 0.0f;
    startScaling_ = true;
    mapReady_ = false;
    return tiles;
}

void ScalingReveal::reverse() {
    objectsScaled_ = 0;
    // The reversed list begins with the pieces that are not tiles, hence their size. Shrinking
    // batches hold twice as many pieces and, through the factor in shrink, take half the time.
    detailsNow_ = 2 * detailsForNoTile_;
    reversed_ = false;
    reverseScaling_ = true;
}

std::vector<ScalingReveal::Batch> ScalingReveal::tick(float fixedDeltaTime, float scalingTime,
                                                      std::size_t pieceCount,
                                                      bool firstPieceExists) {
    std::vector<Batch> batches;
    if (startScaling_) {
        if (std::optional<Batch> batch =
                grow(fixedDeltaTime, scalingTime, pieceCount, firstPieceExists)) {
            batches.push_back(*batch);
        }
    }
    // Tested after grow, which may just have cleared startScaling_; the tick that ends the growth
    // can then return a shrinking batch as well.
    if (reverseScaling_ && !startScaling_) {
        if (std::optional<Batch> batch =
                shrink(fixedDeltaTime, scalingTime, pieceCount, firstPieceExists)) {
            batches.push_back(*batch);
        }
    }
    return batches;
}

std::optional<ScalingReveal::Batch> ScalingReveal::grow(float fixedDeltaTime, float scalingTime,
                                                        std::size_t count, bool firstPieceExists) {
    // With nothing to scale the reveal counts as finished, so a caller waiting for mapReady is not
    // held up.
    if (count == 0 || !firstPieceExists) {
        mapReady_ = true;
        startScaling_ = false;
        return std::nullopt;
    }
    // A zero batch time grows one batch per tick.
    a_ += scalingTime > 0.0f ? fixedDeltaTime / scalingTime : 1.0f;
    // Taken before the counters move, so the last tick of a batch still reports it at factor 1.
    // Steps of 0.25 give 0.25, 0.5, 0.75 and 1; an excess over 1 is dropped, not carried over.
    const Batch batch = currentBatch(count, std::clamp(a_, 0.0f, 1.0f));
    if (a_ >= 1.0f) {
        a_ = 0.0f;
        objectsScaled_ += detailsNow_;
        if (objectsScaled_ >= static_cast<int>(count)) {
            mapReady_ = true;
            startScaling_ = false;
        }
        // Strictly greater: a batch that ends exactly on the last tile keeps the tile size once
        // more.
        if (objectsScaled_ > scalingTilesCount_) {
            detailsNow_ = detailsForNoTile_;
        }
    }
    return batch;
}

std::optional<ScalingReveal::Batch> ScalingReveal::shrink(float fixedDeltaTime, float scalingTime,
                                                          std::size_t count,
                                                          bool firstPieceExists) {
    if (count == 0 || !firstPieceExists) {
        reverseScaling_ = false;
        reversed_ = true;
        return std::nullopt;
    }
    a_ += scalingTime > 0.0f ? 2.0f * fixedDeltaTime / scalingTime : 1.0f;
    const Batch batch = currentBatch(count, 1.0f - std::clamp(a_, 0.0f, 1.0f));
    if (a_ >= 1.0f) {
        a_ = 0.0f;
        objectsScaled_ += detailsNow_;
        if (objectsScaled_ >= static_cast<int>(count)) {
            reverseScaling_ = false;
            reversed_ = true;
        }
        // Tiles fill the end of the reversed list. With 30 pieces and 20 tiles, the size changes
        // once more than 10 are done.
        if (objectsScaled_ > static_cast<int>(count) - scalingTilesCount_) {
            detailsNow_ = 2 * detailsInPair_;
        }
    }
    return batch;
}

// Clamps both ends to the list, as objectsScaled_ + detailsNow_ may run past it: 10 done, 5 now
// and 12 pieces give [10, 12).
ScalingReveal::Batch ScalingReveal::currentBatch(std::size_t count, float factor) const {
    const auto begin = std::min(count, static_cast<std::size_t>(std::max(objectsScaled_, 0)));
    const auto end = std::min(count, begin + static_cast<std::size_t>(std::max(detailsNow_, 0)));
    return {begin, end, factor};
}

}  // namespace game
