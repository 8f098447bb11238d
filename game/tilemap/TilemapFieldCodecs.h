/*
 * Reads and writes the generator's two enum types as JSON through one shared template, which each
 * FieldCodec specialization fills with its enum's lookup functions and largest number.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/FieldCodec.h"

#include "game/tilemap/GeneratorParametr.h"

// Scene data names the generator's levels and switches ("VeryHigh", "Enabled"); their numbers
// (0..6, 0..1) are read too.
namespace game {

template <class E, std::optional<E> (*Named)(std::string_view), std::string_view (*Name)(E),
          std::string_view (*AllNames)(), int kLargest>
struct NamedEnumCodec {
    // Returns an empty string on success, otherwise the error text, with out left unchanged. A
    // string is matched by name only, so "3" in quotes is not taken as a number.
    static std::string read(const engine::Json& data, E& out, engine::LoadContext&) {
        if (const std::string* text = engine::json::string(data)) {
            if (const std::optional<E> named = Named(*text)) {
                out = *named;
                return {};
            }
        } else if (std::int64_t number = 0;
                   engine::json::toInteger(data, 0, kLargest, number).empty()) {
            out = static_cast<E>(number);
            return {};
        }
        return "expects one of " + std::string(AllNames());
    }
    // Writes the name even if the value was read as a number.
    static void write(E value, engine::Json& out) { engine::json::set(out, Name(value)); }
};

}  // namespace game

namespace engine {

// The 6 must stay the largest enumerator's number, since read casts any number up to it.
template <>
struct FieldCodec<game::GeneratorParametr>
    : game::NamedEnumCodec<game::GeneratorParametr, game::parameterNamed, game::parameterName,
                           game::parameterNames, 6> {};

template <>
struct FieldCodec<game::EnableDisable>
    : game::NamedEnumCodec<game::EnableDisable, game::switchNamed, game::switchName,
                           game::switchNames, 1> {};

}  // namespace engine
