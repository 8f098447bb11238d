#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"

namespace game {

// The batch schedule of an island's reveal: its pieces (the root's direct children) grow from
// zero to their full scale batch by batch, ground tiles first, in one of five orders; later they
// shrink away in the reverse order, twice as fast. This class keeps the counters and answers,
// per physics tick, which pieces to scale and by what factor; the component owns the pieces.
class ScalingReveal {
public:
    enum class Order { Shuffled, DiagonalUp, DiagonalDown, AlongX, BottomUp };

    struct Piece {
        bool tile = false;         // its name contains "Tile"
        engine::Vector3 position;  // world position, for the sweeps
    };

    // The pieces of this tick's batch, [begin, end) in reveal order, each at its full scale
    // times factor.
    struct Batch {
        std::size_t begin = 0;
        std::size_t end = 0;
        float factor = 0.0f;
    };

    // Starts growing: draws the order from the shared random generator and returns the reveal
    // order, as indices into pieces (tiles first, each group sorted by the order's key, stably).
    std::vector<std::size_t> start(const std::vector<Piece>& pieces, float groupsSizePercent);
    // Starts shrinking the same pieces. The caller reverses its list of pieces to match.
    void reverse();
    // One physics tick. pieceCount is the length of the caller's list (0 when it has none) and
    // firstPieceExists whether its first piece is still there. Growing comes first; shrinking
    // runs only on ticks where nothing grows.
    std::vector<Batch> tick(float fixedDeltaTime, float scalingTime, std::size_t pieceCount,
                            bool firstPieceExists);

    bool growing() const { return startScaling_; }
    bool shrinking() const { return reverseScaling_; }
    bool mapReady() const { return mapReady_; }
    bool reversed() const { return reversed_; }
    Order order() const { return order_; }
    int tileBatch() const { return detailsInPair_; }
    int otherBatch() const { return detailsForNoTile_; }
    int batchNow() const { return detailsNow_; }
    int piecesDone() const { return objectsScaled_; }
    float progress() const { return a_; }

private:
    std::optional<Batch> grow(float fixedDeltaTime, float scalingTime, std::size_t count,
                              bool firstPieceExists);
    std::optional<Batch> shrink(float fixedDeltaTime, float scalingTime, std::size_t count,
                                bool firstPieceExists);
    Batch currentBatch(std::size_t count, float factor) const;

    Order order_ = Order::Shuffled;
    int objectsScaled_ = 0;
    bool startScaling_ = false;
    float a_ = 0.0f;
    int detailsInPair_ = 15;
    int detailsForNoTile_ = 0;
    int detailsNow_ = 0;
    int scalingTilesCount_ = 0;
    bool reversed_ = true;
    bool mapReady_ = true;
    bool reverseScaling_ = false;
};

}  // namespace game
