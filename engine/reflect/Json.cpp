/*
 * Wraps the JSON library's calls in free functions, so callers test, read and build values through
 * plain signatures. Readers check a value's kind first, then convert it; the two whole-number
 * readers do both and report failure as text, writing their result only on success. Writers
 * replace the value they are given, while append() and the mutable member() hand back a slot
 * inside the container for the caller to fill.
 */
#include "engine/reflect/Json.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine::json {

bool isNull(const Json& value) {
    return value.is_null();
}
bool isBool(const Json& value) {
    return value.is_boolean();
}
bool isArray(const Json& value) {
    return value.is_array();
}
bool isObject(const Json& value) {
    return value.is_object();
}
bool isNumber(const Json& value) {
    return value.is_number();
}
bool isInteger(const Json& value) {
    return value.is_number_integer();
}

// The pointer refers to text inside value, so it lasts only while value lives unchanged.
const std::string* string(const Json& value) {
    return value.is_string() ? value.get_ptr<const std::string*>() : nullptr;
}

std::size_t size(const Json& value) {
    return value.is_array() ? value.size() : 0;
}

// The index is not checked here: it must be below size(array).
const Json& at(const Json& array, std::size_t index) {
    return array[index];
}

const Json* member(const Json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(key);
    return it != object.end() ? &*it : nullptr;
}

// With a count of 0, the first key of a non-empty object is returned.
const std::string* unknownKey(const Json& object, const std::string* keys, std::size_t count) {
    if (!object.is_object()) {
        return nullptr;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(keys, keys + count, it.key()) == keys + count) {
            return &it.key();
        }
    }
    return nullptr;
}

// Throws for a value that is not a boolean, so test with isBool() first.
bool toBool(const Json& value) {
    return value.get<bool>();
}
float toFloat(const Json& value) {
    return value.get<float>();
}
double toDouble(const Json& value) {
    return value.get<double>();
}

std::string toInteger(const Json& value, std::int64_t min, std::int64_t max, std::int64_t& out) {
    if (!value.is_number_integer()) {
        return "expects a whole number";
    }
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        // A negative max is tested first because the cast would turn -1 into 18446744073709551615
        // and let every value through.
        if (max < 0 || u > static_cast<std::uint64_t>(max)) {
            return "is out of range";
        }
        out = static_cast<std::int64_t>(u);
        return {};
    }
    const auto s = value.get<std::int64_t>();
    if (s < min || s > max) {
        return "is out of range";
    }
    out = s;
    return {};
}

std::string toUnsigned(const Json& value, std::uint64_t max, std::uint64_t& out) {
    if (!value.is_number_integer()) {
        return "expects a whole number";
    }
    // A whole number may be stored as signed even when positive. Negatives must go before the
    // unsigned read below, which would wrap -1 to a huge value.
    if (!value.is_number_unsigned()) {
        if (value.get<std::int64_t>() < 0) {
            return "is out of range";
        }
    }
    const auto u = value.get<std::uint64_t>();
    if (u > max) {
        return "is out of range";
    }
    out = u;
    return {};
}

void setNull(Json& out) {
    out = nullptr;
}
void set(Json& out, bool value) {
    out = value;
}
void set(Json& out, std::int64_t value) {
    out = value;
}
void set(Json& out, std::uint64_t value) {
    out = value;
}
void set(Json& out, double value) {
    out = value;
}
void set(Json& out, std::string_view value) {
    out = std::string(value);
}

void setNumbers(Json& out, const float* values, std::size_t count) {
    out = Json::array();
    for (std::size_t i = 0; i < count; ++i) {
        // Each float widens to double, so 0.1f is stored as roughly 0.100000001.
        out.push_back(values[i]);
    }
}

void setArray(Json& out) {
    out = Json::array();
}
void setObject(Json& out) {
    out = Json::object();
}

Json& append(Json& array) {
    // A later append may move the elements, so finish with the returned reference first.
    array.push_back(nullptr);
    return array.back();
}

Json& member(Json& object, std::string_view key) {
    return object[std::string(key)];
}

}  // namespace engine::json
