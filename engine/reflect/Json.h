#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;

// A small window onto data values for code that reads and writes fields without the whole JSON
// library: field codecs, type builders and the components that declare their fields see only
// these, and the library's header stays in the few files that parse or build documents.
namespace json {

bool isNull(const Json& value);
bool isBool(const Json& value);
bool isArray(const Json& value);
bool isObject(const Json& value);
bool isNumber(const Json& value);
bool isInteger(const Json& value);
// The text of a string value; null for any other kind.
const std::string* string(const Json& value);
// Elements of an array (size 0 for anything else).
std::size_t size(const Json& value);
const Json& at(const Json& array, std::size_t index);
// The member of an object by key, or null when there is none or value is no object.
const Json* member(const Json& object, std::string_view key);
// The first key of an object that keys does not hold, or null when all are known.
const std::string* unknownKey(const Json& object, const std::string* keys, std::size_t count);

bool toBool(const Json& value);
float toFloat(const Json& value);
double toDouble(const Json& value);
// A whole number in [min, max]: returns "" when it fits, else why not.
std::string toInteger(const Json& value, std::int64_t min, std::int64_t max, std::int64_t& out);
std::string toUnsigned(const Json& value, std::uint64_t max, std::uint64_t& out);

void setNull(Json& out);
void set(Json& out, bool value);
void set(Json& out, std::int64_t value);
void set(Json& out, std::uint64_t value);
void set(Json& out, double value);
void set(Json& out, std::string_view value);
void setNumbers(Json& out, const float* values, std::size_t count);
// Makes out an empty array (or object), for append() and member().
void setArray(Json& out);
void setObject(Json& out);
// A new null element at the end of an array, to be written.
Json& append(Json& array);
// The member of an object under key, made null when new, to be written.
Json& member(Json& object, std::string_view key);

}  // namespace json
}  // namespace engine
