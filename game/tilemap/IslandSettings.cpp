/*
 * Range-checks the numeric settings and provides a preset with every feature on.
 */
#include "game/tilemap/IslandSettings.h"

namespace game {
namespace {

// Both bounds are inclusive. A mapSize of 9 yields "mapSize is 9; it must lie in 10..100".
std::optional<std::string> outside(const char* field, int value, int lo, int hi) {
    if (value >= lo && value <= hi) {
        return std::nullopt;
    }
    return std::string(field) + " is " + std::to_string(value) + "; it must lie in " +
           std::to_string(lo) + ".." + std::to_string(hi);
}

}  // namespace

std::optional<std::string> IslandSettings::check() const {
    // The list's order decides which problem is reported when several fields are wrong: only the
    // first is returned.
    for (auto problem : {outside("mapSize", mapSize, kSmallestMap, kLargestMap),
                         outside("poiCount", poiCount, kFewestPoints, kMostPoints),
                         outside("roadsFilling", roadsFilling, 0, 100),
                         outside("roadsFenceChance", roadsFenceChance, 0, 100),
                         outside("roadsBetweenPOI", roadsBetweenPOI, 0, 100),
                         outside("laddersChance", laddersChance, 0, 100)}) {
        if (problem) {
            return problem;
        }
    }
    return std::nullopt;
}

// The size is taken as given; the range test happens in check, which generate calls.
IslandSettings IslandSettings::everyFeature(int size) {
    IslandSettings s;
    s.mapSize = size;
    s.holesCount = GeneratorParametr::Medium;
    s.holesSizes = GeneratorParametr::Medium;
    s.heightsCount = GeneratorParametr::Medium;
    s.heightsSizes = GeneratorParametr::Medium;
    s.maxHeight = GeneratorParametr::High;
    s.heightSmoothing = EnableDisable::Enabled;
    s.contentOnMap = EnableDisable::Enabled;
    s.poiCount = 6;
    s.roads = EnableDisable::Enabled;
    s.roadsBetweenPOI = 50;
    // Thinning then clears about one in five of the straight cells it considers.
    s.roadsFilling = 80;
    s.roadsFenceChance = 50;
    s.ladders = EnableDisable::Enabled;
    s.laddersChance = 60;
    return s;
}

}  // namespace game
