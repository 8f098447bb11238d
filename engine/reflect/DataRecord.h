#pragma once

#include <string>
#include <vector>

#include "engine/reflect/FieldCodec.h"

namespace engine {

// Reads one record of data (an entry in a list of clips, states or transitions) into members,
// naming the key at fault and refusing keys it does not know.
class DataRecord {
public:
    DataRecord(const Json& data, LoadContext& context) : data_(data), context_(context) {
        if (!json::isObject(data)) {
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
        if (const std::string* key = json::unknownKey(data_, known_.data(), known_.size())) {
            return "has an unknown key \"" + *key + "\"";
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
        const Json* value = json::member(data_, key);
        if (value == nullptr) {
            if (needed) {
                error_ = "needs \"" + std::string(key) + "\"";
            }
            return *this;
        }
        if (std::string message = FieldCodec<M>::read(*value, out, context_); !message.empty()) {
            error_ = "\"" + std::string(key) + "\" " + message;
        }
        return *this;
    }

    const Json& data_;
    LoadContext& context_;
    std::vector<std::string> known_;
    std::string error_;
};

}  // namespace engine
