#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/FieldCodec.h"

namespace engine {

// Reads one record of data (an entry in a list of clips, states or transitions) into members,
// naming the key at fault and refusing keys it does not know.
class DataRecord {
public:
    DataRecord(const Json& data, LoadContext& context) : data_(data), context_(context) {
        if (!data.is_object()) {
            error_ = "expects an object";
        }
    }

    template <class M>
    DataRecord& required(const char* key, M& out) {
        return read(key, out, true);
    }
    template <class M>
    DataRecord& optional(const char* key, M& out) {
        return read(key, out, false);
    }

    // A key the caller reads itself.
    DataRecord& allow(const char* key) {
        known_.emplace_back(key);
        return *this;
    }

    // The first fault found, or an empty string when the record fits.
    std::string error() const {
        if (!error_.empty()) {
            return error_;
        }
        for (const auto& [key, value] : data_.items()) {
            if (std::find(known_.begin(), known_.end(), key) == known_.end()) {
                return "has an unknown key \"" + key + "\"";
            }
        }
        return {};
    }

private:
    template <class M>
    DataRecord& read(const char* key, M& out, bool needed) {
        known_.emplace_back(key);
        if (!error_.empty()) {
            return *this;
        }
        const auto it = data_.find(key);
        if (it == data_.end()) {
            if (needed) {
                error_ = "needs \"" + std::string(key) + "\"";
            }
            return *this;
        }
        if (std::string message = FieldCodec<M>::read(*it, out, context_); !message.empty()) {
            error_ = "\"" + std::string(key) + "\" " + message;
        }
        return *this;
    }

    const Json& data_;
    LoadContext& context_;
    std::vector<std::string> known_;
    std::string error_;
};

// Enumerations in data are one of a fixed set of names.
template <class E, std::size_t N>
using EnumNames = std::array<std::pair<const char*, E>, N>;

template <class E, std::size_t N>
std::string readEnum(const Json& data, E& out, const EnumNames<E, N>& names) {
    std::string choices;
    for (const auto& [name, value] : names) {
        if (data.is_string() && data.get<std::string>() == name) {
            out = value;
            return {};
        }
        choices += (choices.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    }
    return "expects one of " + choices;
}

template <class E, std::size_t N>
Json writeEnum(E value, const EnumNames<E, N>& names) {
    for (const auto& [name, candidate] : names) {
        if (candidate == value) {
            return name;
        }
    }
    return nullptr;
}

}  // namespace engine
