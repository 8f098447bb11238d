/*
 * Turns the named generator settings into names, levels and multipliers. Names are looked up by
 * enumeration value in fixed tables. A setting is first resolved to a level, with a random draw
 * where needed, and the level then picks a multiplier or height limit.
 */
#include "game/tilemap/GeneratorParametr.h"

#include <array>

#include "engine/math/Random.h"

namespace game {
namespace {

// The order has to follow the enumeration's values, because the index is the value in both
// directions.
constexpr std::array<std::string_view, 7> kParameterNames = {"None", "VeryLow",  "Low",   "Medium",
                                                             "High", "VeryHigh", "Random"};
constexpr std::array<std::string_view, 2> kSwitchNames = {"Enabled", "Disabled"};
constexpr std::array<float, 5> kCountMultipliers = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
constexpr std::array<float, 5> kSizeMultipliers = {0.1f, 0.25f, 0.5f, 0.85f, 1.0f};

bool isLevel(int level) {
    return level >= 1 && level <= 5;
}

// The enumeration value whose name (at its index) this is.
template <class E, std::size_t N>
std::optional<E> valueNamed(const std::array<std::string_view, N>& names, std::string_view name) {
    // The match is exact and case-sensitive; an unknown name gives nothing.
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

int drawLevel() {
    // The upper bound is exclusive, so the draw gives 1 to 5.
    return engine::Random::range(1, 6);
}

}  // namespace

std::string_view parameterName(GeneratorParametr value) {
    const auto index = static_cast<std::size_t>(value);
    // A negative value becomes a huge index in the cast, so it fails this test too and gives an
    // empty name.
    return index < kParameterNames.size() ? kParameterNames[index] : std::string_view{};
}

std::optional<GeneratorParametr> parameterNamed(std::string_view name) {
    return valueNamed<GeneratorParametr>(kParameterNames, name);
}

std::string_view switchName(EnableDisable value) {
    const auto index = static_cast<std::size_t>(value);
    return index < kSwitchNames.size() ? kSwitchNames[index] : std::string_view{};
}

std::optional<EnableDisable> switchNamed(std::string_view name) {
    return valueNamed<EnableDisable>(kSwitchNames, name);
}

std::string_view parameterNames() {
    // Written out by hand, so it has to be changed together with kParameterNames.
    return "None, VeryLow, Low, Medium, High, VeryHigh, Random";
}

std::string_view switchNames() {
    return "Enabled, Disabled";
}

std::optional<int> resolveCount(GeneratorParametr value) {
    switch (value) {
        case GeneratorParametr::None:
            // Off returns before any draw, so it takes no number from the shared generator.
            return std::nullopt;
        case GeneratorParametr::Random:
            return drawLevel();
        default:
            // The named levels' values are the levels themselves: Medium gives 3.
            return static_cast<int>(value);
    }
}

int resolveSize(GeneratorParametr value) {
    // A size has no off state, so None draws just as Random does.
    if (value == GeneratorParametr::None || value == GeneratorParametr::Random) {
        return drawLevel();
    }
    return static_cast<int>(value);
}

float countMultiplier(int level) {
    // Levels start at 1 and the table at 0: level 4 reads index 3, which is 0.4.
    return isLevel(level) ? kCountMultipliers[static_cast<std::size_t>(level - 1)] : 0.0f;
}

float sizeMultiplier(int level) {
    return isLevel(level) ? kSizeMultipliers[static_cast<std::size_t>(level - 1)] : 0.0f;
}

int heightLimit(int level) {
    return isLevel(level) ? level : 0;
}

}  // namespace game
