#pragma once

#include <nlohmann/json.hpp>

#include "engine/reflect/FieldCodec.h"

namespace engine {

// A value as data, for codecs that build documents of their own (in .cpp files only: this
// brings in the whole JSON library).
template <class M>
Json toJson(const M& value) {
    Json out;
    FieldCodec<M>::write(value, out);
    return out;
}

template <class E, std::size_t N>
Json enumJson(E value, const EnumNames<E, N>& names) {
    Json out;
    writeEnum(value, names, out);
    return out;
}

}  // namespace engine
