#pragma once

#include <string>

#include "engine/assets/FieldCodec.h"

#include "game/tilemap/GeneratorParametr.h"

// Scene data names the generator's levels and switches ("VeryHigh", "Enabled"); their numbers
// (0..6, 0..1) are read too.
namespace engine {

template <>
struct FieldCodec<game::GeneratorParametr> {
    static std::string read(const Json& data, game::GeneratorParametr& out, LoadContext&) {
        if (data.is_string()) {
            if (auto named = game::parameterNamed(data.get<std::string>())) {
                out = *named;
                return {};
            }
        } else if (data.is_number_integer() && data.get<long long>() >= 0 &&
                   data.get<long long>() <= 6) {
            out = static_cast<game::GeneratorParametr>(data.get<int>());
            return {};
        }
        return "expects one of " + std::string(game::parameterNames());
    }
    static Json write(game::GeneratorParametr value) {
        return std::string(game::parameterName(value));
    }
};

template <>
struct FieldCodec<game::EnableDisable> {
    static std::string read(const Json& data, game::EnableDisable& out, LoadContext&) {
        if (data.is_string()) {
            if (auto named = game::switchNamed(data.get<std::string>())) {
                out = *named;
                return {};
            }
        } else if (data.is_number_integer() && data.get<long long>() >= 0 &&
                   data.get<long long>() <= 1) {
            out = static_cast<game::EnableDisable>(data.get<int>());
            return {};
        }
        return "expects " + std::string(game::switchNames());
    }
    static Json write(game::EnableDisable value) { return std::string(game::switchName(value)); }
};

}  // namespace engine
