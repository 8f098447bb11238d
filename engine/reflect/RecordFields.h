#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reflect/FieldCodec.h"

namespace engine {

// A plain record of data (an entry in a list of clips, states or transitions) described once, in
// T::describe(RecordFields<T>&), and read and written by that one description:
//
//   void AnimatorState::describe(RecordFields<AnimatorState>& r) {
//       r.required("name", &AnimatorState::name).optional("speed", &AnimatorState::speed);
//   }
//
// Such a type needs no codec of its own. Reading names the key at fault, refuses keys the record
// does not know and leaves the value read into as it was unless the whole record fits.
template <class T>
class RecordFields {
public:
    // Why a value cannot be used, or an empty string; such data is a load error.
    template <class M>
    using Check = std::string (*)(const M&);
    using ReadKey = std::function<std::string(const Json&, T&, LoadContext&)>;
    using WriteKey = std::function<void(const T&, Json&)>;

    template <class M>
    RecordFields& required(const char* key, M T::*member, Check<M> check = nullptr) {
        return add(key, Presence::Required, member, check);
    }
    template <class M>
    RecordFields& optional(const char* key, M T::*member, Check<M> check = nullptr) {
        return add(key, Presence::Optional, member, check);
    }
    // Optional, and left out when written while it holds nothing (a null resource, an empty list).
    template <class M>
    RecordFields& omittedWhenEmpty(const char* key, M T::*member) {
        add<M>(key, Presence::Optional, member, nullptr);
        keys_.back().writes = [member](const T& record) { return !isEmpty(record.*member); };
        return *this;
    }
    // A key the record reads and writes itself (a value whose kind another key decides); it is
    // read after the keys described before it.
    RecordFields& own(const char* key, bool needed, ReadKey read, WriteKey write) {
        keys_.push_back({key, needed ? Presence::Required : Presence::Optional, std::move(read),
                         std::move(write), nullptr});
        names_.emplace_back(key);
        return *this;
    }

    std::string read(const Json& data, T& out, LoadContext& context) const {
        if (!json::isObject(data)) {
            return "expects an object";
        }
        T record{};
        for (const Key& key : keys_) {
            const Json* value = json::member(data, key.name);
            if (value == nullptr) {
                if (key.presence == Presence::Required) {
                    return "needs \"" + key.name + "\"";
                }
                continue;
            }
            if (std::string error = key.read(*value, record, context); !error.empty()) {
                return "\"" + key.name + "\" " + error;
            }
        }
        if (const std::string* unknown = json::unknownKey(data, names_.data(), names_.size())) {
            return "has an unknown key \"" + *unknown + "\"";
        }
        out = std::move(record);
        return {};
    }

    void write(const T& record, Json& out) const {
        json::setObject(out);
        for (const Key& key : keys_) {
            if (!key.writes || key.writes(record)) {
                key.write(record, json::member(out, key.name));
            }
        }
    }

private:
    enum class Presence { Required, Optional };
    struct Key {
        std::string name;
        Presence presence;
        ReadKey read;
        WriteKey write;
        std::function<bool(const T&)> writes;  // null: always written
    };

    template <class M>
    RecordFields& add(const char* key, Presence presence, M T::*member, Check<M> check) {
        keys_.push_back(
            {key, presence,
             [member, check](const Json& data, T& record, LoadContext& context) {
                 std::string error = FieldCodec<M>::read(data, record.*member, context);
                 return error.empty() && check != nullptr ? check(record.*member) : error;
             },
             [member](const T& record, Json& out) { FieldCodec<M>::write(record.*member, out); },
             nullptr});
        names_.emplace_back(key);
        return *this;
    }

    template <class M>
    static bool isEmpty(const M& value) {
        if constexpr (requires { value.empty(); }) {
            return value.empty();
        } else {
            return !value;
        }
    }

    std::vector<Key> keys_;
    std::vector<std::string> names_;
};

// The description of T, made once.
template <class T>
const RecordFields<T>& recordFields() {
    static const RecordFields<T> fields = [] {
        RecordFields<T> described;
        T::describe(described);
        return described;
    }();
    return fields;
}

template <class T>
requires requires(RecordFields<T>& fields) {
    T::describe(fields);
}
struct FieldCodec<T> {
    static std::string read(const Json& data, T& out, LoadContext& context) {
        return recordFields<T>().read(data, out, context);
    }
    static void write(const T& record, Json& out) { recordFields<T>().write(record, out); }
};

}  // namespace engine
