#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/tilemap/GeneratorParametr.h"
#include "game/tilemap/IslandSettings.h"
#include "game/tilemap/PropFilling.h"

namespace tilemap {

// One island to build: the generator's fields, the number of templates in each list the
// generator draws from, and the seed.
struct IslandRequest {
    game::IslandSettings settings;
    game::PieceVariants variants;
    game::GeneratorParametr additionalFilling = game::GeneratorParametr::Medium;
    std::array<int, game::kPropKinds> propVariants{1, 1, 1, 1, 1, 1, 1};
    std::optional<std::uint64_t> seed;

    // Every feature on, in moderate amounts: what the tool builds without a configuration.
    static IslandRequest defaults();

    // Sets one generator field from a JSON value, as a scene's component data gives it; a
    // template list may also be given by its length. Returns why the value does not fit.
    std::optional<std::string> setField(const std::string& name, const nlohmann::json& value);
    // Reads a configuration file: one JSON object of generator fields (a generator's block of
    // a scene file fits; its "type" and "enabled" are skipped). Errors name the file and field.
    std::optional<std::string> readConfig(const std::string& path);

    // The values of the fields the tool uses, under their names, as a configuration gives them.
    nlohmann::json fieldValues() const;
    // The generator's fields with their meaning, for the help text.
    static std::string fieldHelp();
    static bool isField(const std::string& name);
};

// Reads an option's text as the JSON value it stands for: a number, "x,y,z", true, false,
// null, or else a name.
nlohmann::json optionValue(const std::string& text);

}  // namespace tilemap
