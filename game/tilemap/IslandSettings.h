#pragma once

#include <optional>
#include <string>

#include "engine/math/Vector3.h"

#include "game/tilemap/GeneratorParametr.h"

namespace game {

// Everything one island is built from: the arguments of the generator's GenerateMap, named
// after the generator's fields.
struct IslandSettings {
    static constexpr int kSmallestMap = 10;
    static constexpr int kLargestMap = 100;
    static constexpr int kFewestPoints = 2;
    static constexpr int kMostPoints = 10;

    std::string mapName = "Island";
    engine::Vector3 mapPosition;
    int mapSize = 50;
    GeneratorParametr holesCount = GeneratorParametr::None;
    GeneratorParametr holesSizes = GeneratorParametr::None;
    GeneratorParametr heightsCount = GeneratorParametr::None;
    GeneratorParametr heightsSizes = GeneratorParametr::None;
    GeneratorParametr maxHeight = GeneratorParametr::None;
    EnableDisable heightSmoothing = EnableDisable::Disabled;
    EnableDisable contentOnMap = EnableDisable::Disabled;
    int poiCount = 2;
    EnableDisable roads = EnableDisable::Disabled;
    int roadsFilling = 100;
    int roadsFenceChance = 0;
    int roadsBetweenPOI = 0;
    EnableDisable ladders = EnableDisable::Disabled;
    int laddersChance = 0;

    bool pointsOn() const { return contentOnMap == EnableDisable::Enabled; }
    bool roadsOn() const { return roads == EnableDisable::Enabled; }

    // Why these settings cannot build an island (a field outside its range, named), if so.
    std::optional<std::string> check() const;

    // Every feature on in moderate amounts: holes, hills up to a high limit, six points joined by
    // roads with fences and gaps, ladders. The tool's defaults, the benchmark's island and the
    // tests' island with everything in it.
    static IslandSettings everyFeature(int size = kLargestMap);
};

// How many templates each list that the generator draws from holds: which element a draw picks
// depends on it. The single templates (start, end, road pieces) need no count.
struct PieceVariants {
    int tiles = 1;
    int interestPointTiles = 1;
    int laddersTiles = 1;
    int roadBridges = 1;
};

}  // namespace game
