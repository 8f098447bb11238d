#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/save/NrbfTypes.h"

namespace nrbf {

// One member value or array element as read: null, a primitive, or a reference to an object
// (objects written inline get their own id, so an inline string is a reference too).
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };

    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Null;
    // The raw little-endian bits of a fixed-size primitive (0 for Decimal and Char).
    std::uint64_t bits = 0;
    std::int32_t reference = 0;
    std::size_t offset = 0;
};

// How a member is encoded, from a class record's type information.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;
    std::string_view className;
};

// The class information a class record carries; ClassWithId records share it.
struct ClassLayout {
    std::string_view name;
    // Absent for system classes, which live in the core library.
    std::optional<std::int32_t> libraryId;
    std::vector<std::string_view> memberNames;
    // Empty when the record carried no type information.
    std::vector<MemberType> memberTypes;
};

struct Object {
    enum class Kind : std::uint8_t { String, Class, Array };

    Kind kind = Kind::String;
    std::int32_t id = 0;
    std::size_t offset = 0;
    // String: its text.
    std::string_view text;
    // Class: index of its layout in Graph::layouts, and one value per member in layout order.
    std::size_t layout = 0;
    std::vector<Value> members;
    // Array: the element encoding, the total length, and the elements that are not null, in
    // ascending index order (runs of nulls cost nothing, so a huge null array stays small).
    BinaryType elementType = BinaryType::Object;
    bool zeroBasedSingleDimension = true;
    std::int64_t length = 0;
    std::vector<std::pair<std::int64_t, Value>> elements;
};

// The objects of one stream. Names and strings point into the stream's bytes, so the graph is
// valid only while those bytes are.
class Graph {
public:
    std::size_t streamSize = 0;
    std::int32_t rootId = 0;
    std::vector<Object> objects;
    std::vector<ClassLayout> layouts;
    std::vector<std::pair<std::int32_t, std::string_view>> libraries;

    const Object* find(std::int32_t id) const;
    const Object* root() const { return find(rootId); }
    std::optional<std::string_view> libraryName(std::int32_t id) const;

    // Orders the object index for find(); returns the position in objects of an object whose id
    // was already taken, if any.
    std::optional<std::size_t> index();

private:
    // (id, position in objects), sorted by id.
    std::vector<std::pair<std::int32_t, std::size_t>> byId_;
};

}  // namespace nrbf
