#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <vector>

#include "game/core/save/ByteReader.h"
#include "game/core/save/NrbfGraph.h"

namespace game::nrbf {

// Reads one binary object stream into its object graph, strictly: any record the format does not
// allow where it stands, any length or count past the end of the stream, a duplicate object id or
// a reference to an object the stream never defines is an NrbfReadError with the byte offset.
// Bytes after the message end are ignored. Nested objects are read with an explicit stack, never
// by recursion, and nothing is allocated ahead of the bytes that justify it.
class NrbfReader {
public:
    // Fills graph, which must be fresh; throws NrbfReadError.
    static void read(std::span<const std::uint8_t> bytes, Graph& graph);

private:
    // An object whose member values or elements are still being read.
    struct Frame {
        std::size_t object;
        std::int64_t next;
        std::int64_t count;
    };

    NrbfReader(std::span<const std::uint8_t> bytes, Graph& graph);

    void run();
    void readHeader();
    // Reads one record at the top level; false once the message end is read.
    bool readTopLevelRecord();
    void readNextSlot();
    // Reads the member values of the class on top of the stack up to its end or a nested object.
    void readClassMembers(std::size_t frameIndex);
    void readElement(std::size_t frameIndex);
    // Reads the record that holds the next value of a frame; returns the number of slots it fills
    // (0 for a library record, more than 1 for a run of nulls).
    std::int64_t readValueRecord(std::size_t frameIndex, Value& value, bool stringsOnly);
    // Keeps an array element unless it is null; slots is the number of elements it stands for.
    void storeElement(std::size_t frameIndex, const Value& value, std::int64_t slots);

    bool readObjectRecord(RecordType type, std::size_t at);
    // Appends an object of the kind, read from at, to be filled in place.
    Object& addObject(Object::Kind kind, std::int32_t id, std::size_t at);
    // Puts the class just added on the stack, so its member values are read next.
    void pushMembers(std::size_t count);
    void readLibrary();
    void readClassRecord(RecordType type, std::size_t at);
    void readClassWithId(std::size_t at);
    void readMemberTypes(std::span<MemberType> types);
    std::int32_t readLibraryReference();
    void readString(std::size_t at);
    void readBinaryArray(std::size_t at);
    void readArraySingle(RecordType type, std::size_t at);
    void startArray(const Object& array, PrimitiveType primitive);
    void readPrimitiveElements(PrimitiveType type, std::int64_t count);

    std::int32_t readObjectId();
    PrimitiveType readPrimitiveType();
    // Fills into in place: a Value returned by copy right after its fields were written stalls
    // the load that copies it.
    void readPrimitive(PrimitiveType type, Value& into);
    void checkReferences();

    ByteReader in_;
    Graph& graph_;
    // The stack of a save file fits in place; deeper nesting spills over to the heap.
    alignas(Frame) std::array<std::byte, 8 * sizeof(Frame)> stackBuffer_;
    std::pmr::monotonic_buffer_resource stackArena_;
    std::pmr::vector<Frame> stack_;
};

}  // namespace game::nrbf
