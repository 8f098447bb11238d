#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "game/core/GameData.h"

namespace game {

// GameData as JSON, for people inspecting and preparing saves: the six fields in file order,
// nulls kept, and coins as a number, or as a decimal string beyond ±2^53 where JSON readers lose
// integer precision.
class GameDataJson {
public:
    static nlohmann::ordered_json toJson(const GameData& record);
    // Throws std::invalid_argument naming the field when the JSON is not such a record.
    static GameData fromJson(const nlohmann::json& json);
    // fromJson of a JSON text; a syntax error or a number beyond every numeric type throws
    // std::invalid_argument too (naming the field the number stands in).
    static GameData parse(std::string_view text);
};

}  // namespace game
