#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// How much of a feature an island gets. Scene data and the tilemap tool name the values.
enum class GeneratorParametr : std::int32_t {
    None = 0,
    VeryLow = 1,
    Low = 2,
    Medium = 3,
    High = 4,
    VeryHigh = 5,
    Random = 6,
};

enum class EnableDisable : std::int32_t { Enabled = 0, Disabled = 1 };

std::string_view parameterName(GeneratorParametr value);
std::optional<GeneratorParametr> parameterNamed(std::string_view name);
std::string_view switchName(EnableDisable value);
std::optional<EnableDisable> switchNamed(std::string_view name);
// "None, VeryLow, ..., Random" and "Enabled, Disabled", for error messages and help texts.
std::string_view parameterNames();
std::string_view switchNames();

// A count parameter (holes, hills, prop density): nothing when the feature is off (None);
// Random draws a level 1..5 from the shared generator.
std::optional<int> resolveCount(GeneratorParametr value);
// A size parameter or the height limit: None and Random both draw a level 1..5.
int resolveSize(GeneratorParametr value);

// Multipliers of a resolved level; a level outside 1..5 gives 0.
float countMultiplier(int level);
float sizeMultiplier(int level);
// The hills' height limit in steps: the level itself, 0 outside 1..5.
int heightLimit(int level);

}  // namespace game
