#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/core/save/IdTable.h"
#include "game/core/save/NrbfTypes.h"

namespace game::nrbf {

// One member value or array element as read: null, a primitive, or a reference to an object
// (objects written inline get their own id, so an inline string is a reference too).
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };

    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Null;
    std::int32_t reference = 0;
    // The raw little-endian bits of a fixed-size primitive (0 for Decimal and Char).
    std::uint64_t bits = 0;
    std::size_t offset = 0;
};

// How a member is encoded, from a class record's type information.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;
    std::string_view className;
};

// The class information a class record carries; ClassWithId records share it. Its member names
// (and types, if the record had them) are a range of the graph's tables.
struct ClassLayout {
    std::string_view name;
    // Absent for system classes, which live in the core library.
    std::optional<std::int32_t> libraryId;
    std::size_t firstMember = 0;
    std::size_t memberCount = 0;
    bool hasTypes = false;
};

// An array element that is not null (runs of nulls cost nothing, so a huge null array stays
// small), owned by the array object with the given id.
struct Element {
    std::int32_t array = 0;
    std::int64_t index = 0;
    Value value;
};

struct Object {
    enum class Kind : std::uint8_t { String, Class, Array };

    Kind kind = Kind::String;
    // Class: whether its own record carried the class information (ClassWithId records share it).
    bool carriesLayout = false;
    // Array: the element encoding, and whether it is one dimension indexed from 0.
    BinaryType elementType = BinaryType::Object;
    bool zeroBasedSingleDimension = true;
    std::int32_t id = 0;
    std::size_t offset = 0;
    // String: its text as the stream holds it, which may be ill-formed UTF-8 (engine/text/Utf8.h).
    std::string_view text;
    // Class: its layout, and its member values from firstValue on, in layout order.
    std::size_t layout = 0;
    std::size_t firstValue = 0;
    // Array: the total length, and the range of the element table that holds its elements in
    // ascending index order (mixed with those of arrays nested in it).
    std::int64_t length = 0;
    std::size_t firstElement = 0;
    std::size_t endElement = 0;
};

// The objects of one stream. Names and strings point into the stream's bytes, so the graph is
// valid only while those bytes are. Its tables live in an arena inside the graph, so reading a
// save file costs next to no heap allocations; the graph therefore stays where it was made.
class Graph {
public:
    Graph();
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // Sizes the id tables for a stream of that many bytes; call before adding anything.
    void setStreamSize(std::size_t size);

    const Object* find(std::int32_t id) const {
        const std::uint32_t position = objectIds_.find(id);
        return position == IdTable::kAbsent ? nullptr : &objects[position];
    }
    const Object* root() const { return find(rootId); }
    std::optional<std::string_view> libraryName(std::int32_t id) const;
    std::span<const std::string_view> memberNames(const ClassLayout& layout) const;
    // Empty when the class record carried no type information.
    std::span<const MemberType> memberTypes(const ClassLayout& layout) const;
    std::span<const Value> members(const Object& object) const;
    // The element range of an array; entries owned by nested arrays have another array id.
    std::span<const Element> elementRange(const Object& array) const;

    // Appends an object with the id, for the caller to fill in place (a copy of a freshly built
    // object costs more than the reading); nullptr (and nothing added) when the id is taken.
    Object* addObject(std::int32_t id) {
        if (!objectIds_.insert(id, static_cast<std::uint32_t>(objects.size()))) {
            return nullptr;
        }
        Object& object = objects.emplace_back();
        object.id = id;
        return &object;
    }
    // Adds a library; false when its id is already taken.
    bool addLibrary(std::int32_t id, std::string_view name);

private:
    // Room for the tables of a save file; larger streams spill over to the heap.
    alignas(std::max_align_t) std::array<std::byte, 8192> buffer_;
    std::pmr::monotonic_buffer_resource arena_;

public:
    std::int32_t rootId = 0;
    std::pmr::vector<Object> objects;
    std::pmr::vector<ClassLayout> layouts;
    std::pmr::vector<std::string_view> names;
    std::pmr::vector<MemberType> types;
    std::pmr::vector<Value> values;
    std::pmr::vector<Element> elements;
    std::pmr::vector<std::string_view> libraries;

private:
    IdTable objectIds_;
    IdTable libraryIds_;
};

}  // namespace game::nrbf
