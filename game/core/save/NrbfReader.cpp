/*
 * Parses a binary object stream in one forward pass and fills a Graph with what it finds. After
 * the header, the loop reads top-level records while the stack is empty and otherwise the next
 * slots of the topmost frame, until the end record arrives. Nested objects push frames instead of
 * recursing, so deep nesting does not deepen the call stack. References may point forward, so they
 * are checked after the last record. Errors are thrown and leave the graph half filled, so the
 * caller must discard it then.
 */
#include "game/core/save/NrbfReader.h"

#include <algorithm>
#include <limits>
#include <string>

namespace game::nrbf {
namespace {

// Keeps lengths within a 32-bit signed count, which also bounds the products computed from them.
constexpr std::int64_t kMaxElements = std::numeric_limits<std::int32_t>::max();

// Bytes on the wire of a fixed-size primitive; 0 for the variable-size ones.
std::size_t fixedWidth(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

bool isValuePrimitive(std::uint8_t code) {
    // Callers cast the code to PrimitiveType only after this test; 0, 4 and 17 are among the codes
    // it refuses.
    return code >= 1 && code <= 16 && code != 4;
}

// Whether a value record (code as peeked, -1 at the end) may be an object written in place,
// whose reading adds to the graph's value table.
bool isObjectRecord(int code) {
    switch (code) {
        case static_cast<int>(RecordType::ObjectNull):
        case static_cast<int>(RecordType::ObjectNullMultiple256):
        case static_cast<int>(RecordType::ObjectNullMultiple):
        case static_cast<int>(RecordType::MemberReference):
        case static_cast<int>(RecordType::MemberPrimitiveTyped):
        // A string adds an object but no member values, so a reference into the value table
        // survives reading it.
        case static_cast<int>(RecordType::BinaryObjectString):
        case static_cast<int>(RecordType::BinaryLibrary):
            return false;
        default:
            // Unknown codes and the end of the stream land here too. They take the careful path,
            // and reading them then fails with the proper message.
            return true;
    }
}

std::string recordName(std::uint8_t code) {
    return "record kind " + std::to_string(code);
}

}  // namespace

void NrbfReader::read(std::span<const std::uint8_t> bytes, Graph& graph) {
    NrbfReader(bytes, graph).run();
}

NrbfReader::NrbfReader(std::span<const std::uint8_t> bytes, Graph& graph)
    : in_(bytes),
      graph_(graph),
      stackArena_(stackBuffer_.data(), stackBuffer_.size()),
      stack_(&stackArena_) {
    // Has to come before any record is read, because it resets the id tables.
    graph_.setStreamSize(bytes.size());
    stack_.reserve(8);
}

void NrbfReader::run() {
    readHeader();
    for (;;) {
        // A record counts as top-level only when no open object still waits for values. Otherwise
        // the next bytes belong to the innermost open object.
        if (stack_.empty()) {
            if (!readTopLevelRecord()) {
                break;
            }
        } else {
            readNextSlot();
        }
    }
    // Only now are all ids known, so a reference to an object defined later in the stream is
    // accepted.
    checkReferences();
}

void NrbfReader::readHeader() {
    if (in_.u8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
        in_.fail(0, "the stream does not start with a serialization header");
    }
    // Only stored here; whether such an object exists is checked at the end.
    graph_.rootId = in_.i32();
    in_.i32();  // header id: unused by object streams
    const std::size_t versionAt = in_.offset();
    const std::int32_t major = in_.i32();
    const std::int32_t minor = in_.i32();
    if (major != 1 || minor != 0) {
        in_.fail(versionAt, "unsupported stream version " + std::to_string(major) + "." +
                                std::to_string(minor));
    }
}

bool NrbfReader::readTopLevelRecord() {
    const std::size_t at = in_.offset();
    const std::uint8_t code = in_.u8();
    const auto type = static_cast<RecordType>(code);
    // The one way to end the loop without an error. Bytes after this record are not looked at.
    if (type == RecordType::MessageEnd) {
        return false;
    }
    if (type == RecordType::BinaryLibrary) {
        readLibrary();
        return true;
    }
    if (type == RecordType::ObjectNull) {
        return true;  // the standard writer's encoding of a null root
    }
    // A reference or a bare primitive is valid only inside an object, so between objects it ends
    // up here as an error.
    if (!readObjectRecord(type, at)) {
        in_.fail(at, "unexpected " + recordName(code) + " between objects");
    }
    return true;
}

void NrbfReader::readNextSlot() {
    const std::size_t frameIndex = stack_.size() - 1;
    const Frame& frame = stack_[frameIndex];
    if (frame.next == frame.count) {
        // Closes an array's element range before the frame is dropped. By now the arrays nested in
        // it have finished, so their elements lie inside the range as well.
        graph_.objects[frame.object].endElement = graph_.elements.size();
        stack_.pop_back();
        return;
    }
    if (graph_.objects[frame.object].kind == Object::Kind::Class) {
        readClassMembers(frameIndex);
    } else {
        readElement(frameIndex);
    }
}

void NrbfReader::readClassMembers(std::size_t frameIndex) {
    // The tables may grow while members are read, so only positions are kept.
    const Object& object = graph_.objects[stack_[frameIndex].object];
    const std::size_t firstValue = object.firstValue;
    const ClassLayout& layout = graph_.layouts[object.layout];
    const std::size_t firstType = layout.firstMember;
    const bool hasTypes = layout.hasTypes;
    // A nested object ends the run: its own values come next in the stream.
    const std::size_t depth = stack_.size();
    std::int64_t next = stack_[frameIndex].next;
    const std::int64_t count = stack_[frameIndex].count;
    while (next < count) {
        const auto member = static_cast<std::size_t>(next);
        if (hasTypes) {
            // Primitive members carry no record of their own; the type table says how to read them.
            const MemberType& type = graph_.types[firstType + member];
            if (type.binaryType == BinaryType::Primitive) {
                // Reading a primitive never grows the value table, so passing the slot itself is
                // fine.
                readPrimitive(type.primitive, graph_.values[firstValue + member]);
                ++next;
                continue;
            }
        }
        // readValueRecord measures a null run against the frame's own position, so the local count
        // must be written back first.
        stack_[frameIndex].next = next;
        std::int64_t slots = 0;
        if (isObjectRecord(in_.peek())) {
            // A nested object may grow the value table, so its value goes through a local.
            Value value;
            slots = readValueRecord(frameIndex, value, false);
            // The iterator is taken after the read, since a nested object may have moved the
            // table.
            std::fill_n(graph_.values.begin() + static_cast<std::ptrdiff_t>(firstValue + member),
                        slots, value);
        } else {
            // Read straight into the slot: copying a value just written stalls the copy's loads.
            const auto slot =
                graph_.values.begin() + static_cast<std::ptrdiff_t>(firstValue + member);
            // A library record gives 0 slots: the position stays, and the next turn of the loop
            // reads the real value into this same slot.
            slots = readValueRecord(frameIndex, *slot, false);
            if (slots > 1) {
                // A run of 3 nulls at member 2 fills members 2, 3 and 4. readValueRecord has
                // already checked that they exist.
                std::fill_n(slot + 1, slots - 1, *slot);
            }
        }
        next += slots;
        // Compares depth rather than record kind: an inline string or an object without members
        // pushes no frame, and the run simply goes on.
        if (stack_.size() != depth) {
            break;
        }
    }
    // Saved before the nested frame is worked on, so this object resumes at the member after it.
    stack_[frameIndex].next = next;
}

void NrbfReader::readElement(std::size_t frameIndex) {
    // Arrays of primitives never get here, as startArray consumes them at once. String arrays
    // accept only strings, references and nulls.
    const bool stringsOnly =
        graph_.objects[stack_[frameIndex].object].elementType == BinaryType::String;
    Value value;
    const std::int64_t slots = readValueRecord(frameIndex, value, stringsOnly);
    storeElement(frameIndex, value, slots);
}

// Reads one record where a value is expected and gives the number of slots it covers: 1 for a
// value, the run length for nulls, 0 for a library record that merely precedes the value. The
// caller advances the frame by that number.
std::int64_t NrbfReader::readValueRecord(std::size_t frameIndex, Value& value, bool stringsOnly) {
    const std::size_t at = in_.offset();
    value.offset = at;
    const std::uint8_t code = in_.u8();
    const auto type = static_cast<RecordType>(code);
    std::int64_t slots = 1;
    switch (type) {
        case RecordType::ObjectNull:
            break;
        case RecordType::ObjectNullMultiple256:
            // A run of 0 is possible on the wire; the range check at the end refuses it.
            slots = in_.u8();
            break;
        case RecordType::ObjectNullMultiple:
            slots = in_.count("null run length");
            break;
        case RecordType::MemberReference:
            value.kind = Value::Kind::Reference;
            value.reference = in_.i32();
            break;
        case RecordType::BinaryObjectString:
            readString(at);
            value.kind = Value::Kind::Reference;
            // The string just read is the last object added, because strings contain no others.
            value.reference = graph_.objects.back().id;
            break;
        case RecordType::BinaryLibrary:
            if (stringsOnly) {
                in_.fail(at, "unexpected library record inside a string array");
            }
            readLibrary();
            // Leaves before the range check, which would refuse 0 slots.
            return 0;
        case RecordType::MemberPrimitiveTyped:
            if (stringsOnly) {
                in_.fail(at, "unexpected primitive inside a string array");
            }
            readPrimitive(readPrimitiveType(), value);
            // readPrimitive set the offset to the data, two bytes further on; errors should point
            // at the record's start.
            value.offset = at;
            break;
        default: {
            // A nested object written in place: it becomes the value, and its own values follow
            // on the stack before this frame's next slot.
            const std::size_t objectCount = graph_.objects.size();
            if (stringsOnly || !readObjectRecord(type, at)) {
                in_.fail(at, "unexpected " + recordName(code) + " as a member value");
            }
            value.kind = Value::Kind::Reference;
            // objectCount was taken before the record was read, so it is the position of the
            // object that the record added.
            value.reference = graph_.objects[objectCount].id;
            break;
        }
    }
    // Fetched only now, since a nested object may have pushed a frame and moved the stack. The
    // frame has not advanced yet: with 5 slots and next at 3, a run of 2 fits and a run of 3
    // fails.
    const Frame& frame = stack_[frameIndex];
    if (slots < 1 || slots > frame.count - frame.next) {
        in_.fail(at, "null run of " + std::to_string(slots) + " does not fit the " +
                         std::to_string(frame.count - frame.next) + " value(s) left");
    }
    return slots;
}

void NrbfReader::storeElement(std::size_t frameIndex, const Value& value, std::int64_t slots) {
    Frame& frame = stack_[frameIndex];
    if (value.kind != Value::Kind::Null) {
        // Nulls only advance the index, so three nulls followed by a string store one element,
        // with index 3.
        graph_.elements.push_back({graph_.objects[frame.object].id, frame.next, value});
    }
    frame.next += slots;
}

// Reads the rest of an object record whose code byte, at offset at, has already been consumed.
// False means the type is not an object and nothing more was read; the caller words the error for
// its own context.
bool NrbfReader::readObjectRecord(RecordType type, std::size_t at) {
    switch (type) {
        case RecordType::ClassWithId:
            readClassWithId(at);
            return true;
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            readClassRecord(type, at);
            return true;
        case RecordType::BinaryObjectString:
            readString(at);
            return true;
        case RecordType::BinaryArray:
            readBinaryArray(at);
            return true;
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            readArraySingle(type, at);
            return true;
        default:
            return false;
    }
}

// The reference is good only until the next object is added, because the table may move.
Object& NrbfReader::addObject(Object::Kind kind, std::int32_t id, std::size_t at) {
    Object* object = graph_.addObject(id);
    if (object == nullptr) {
        in_.fail(at, "object id " + std::to_string(id) + " is defined twice");
    }
    object->kind = kind;
    object->offset = at;
    return *object;
}

void NrbfReader::pushMembers(std::size_t count) {
    if (count > 0) {
        // Takes the last object in the table as the owner, so this must follow addObject directly.
        // An object without members gets no frame and is complete at once.
        stack_.push_back({graph_.objects.size() - 1, 0, static_cast<std::int64_t>(count)});
    }
}

std::int32_t NrbfReader::readObjectId() {
    const std::size_t at = in_.offset();
    const std::int32_t id = in_.i32();
    // Negative ids are accepted; only 0 is refused.
    if (id == 0) {
        in_.fail(at, "object id 0 is not allowed");
    }
    return id;
}

void NrbfReader::readLibrary() {
    const std::size_t at = in_.offset();
    const std::int32_t id = in_.i32();
    const std::string_view name = in_.lengthPrefixedString();
    // Libraries have an id table of their own, so a library and an object may share a number.
    if (!graph_.addLibrary(id, name)) {
        in_.fail(at, "library id " + std::to_string(id) + " is defined twice");
    }
}

std::int32_t NrbfReader::readLibraryReference() {
    const std::size_t at = in_.offset();
    const std::int32_t id = in_.i32();
    // Unlike object references, a library must already have been read when a class names it.
    if (!graph_.libraryName(id)) {
        in_.fail(at, "class refers to library id " + std::to_string(id) +
                         ", which no earlier library record defines");
    }
    return id;
}

// The fields are read in stream order: object id, class name, member count, names, types if the
// record has them, library id if it is not a system class. The member values follow and are left
// to the frame pushed at the end.
void NrbfReader::readClassRecord(RecordType type, std::size_t at) {
    const std::int32_t id = readObjectId();

    // Filled in place; a failure below discards the whole graph.
    ClassLayout& layout = graph_.layouts.emplace_back();
    layout.name = in_.lengthPrefixedString();
    const std::size_t countAt = in_.offset();
    const std::int32_t memberCount = in_.count("member count");
    // Every member name takes at least one byte, which bounds the tables below.
    if (static_cast<std::size_t>(memberCount) > in_.remaining()) {
        in_.fail(countAt, "member count " + std::to_string(memberCount) +
                              " runs past the end of the stream");
    }
    layout.firstMember = graph_.names.size();
    layout.memberCount = static_cast<std::size_t>(memberCount);
    for (std::int32_t i = 0; i < memberCount; ++i) {
        graph_.names.push_back(in_.lengthPrefixedString());
    }
    // The type table runs parallel to the name table, filled only for records with types.
    graph_.types.resize(graph_.names.size());
    layout.hasTypes = type == RecordType::SystemClassWithMembersAndTypes ||
                      type == RecordType::ClassWithMembersAndTypes;
    if (layout.hasTypes) {
        // The span points into the type table, which must not grow while it is filled;
        // readMemberTypes only writes to existing entries.
        readMemberTypes(std::span(graph_.types).subspan(layout.firstMember, layout.memberCount));
    }
    const bool systemClass = type == RecordType::SystemClassWithMembers ||
                             type == RecordType::SystemClassWithMembersAndTypes;
    if (!systemClass) {
        layout.libraryId = readLibraryReference();
    }

    const std::size_t firstValue = graph_.values.size();
    // All slots are claimed, as nulls, before any value is read, so they stay in one block. With 3
    // members from position 10 they take 10 to 12, and a nested object starts at 13 or later.
    graph_.values.resize(firstValue + layout.memberCount);
    Object& object = addObject(Object::Kind::Class, id, at);
    // Lets later ClassWithId records name this object as the source of their layout.
    object.carriesLayout = true;
    object.layout = graph_.layouts.size() - 1;
    object.firstValue = firstValue;
    pushMembers(layout.memberCount);
}

void NrbfReader::readMemberTypes(std::span<MemberType> types) {
    // Two passes, because the stream holds all the type codes first and the details after them.
    // For a primitive, a string and a class member that is three codes, then the primitive's code,
    // then the class name and library id.
    for (MemberType& member : types) {
        const std::size_t at = in_.offset();
        const std::uint8_t code = in_.u8();
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            in_.fail(at, "unknown member type " + std::to_string(code));
        }
        member.binaryType = static_cast<BinaryType>(code);
    }
    for (MemberType& member : types) {
        switch (member.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                member.primitive = readPrimitiveType();
                break;
            case BinaryType::SystemClass:
                member.className = in_.lengthPrefixedString();
                break;
            case BinaryType::Class:
                member.className = in_.lengthPrefixedString();
                // Read only to move past it; the id is not checked against the known libraries.
                in_.i32();  // the class's library id
                break;
            default:
                break;
        }
    }
}

void NrbfReader::readClassWithId(std::size_t at) {
    const std::int32_t id = readObjectId();
    const std::size_t metadataAt = in_.offset();
    const std::int32_t metadataId = in_.i32();
    const Object* metadata = graph_.find(metadataId);
    // Only an object whose own record held the class information will do. One that itself came
    // from a ClassWithId record is refused.
    if (metadata == nullptr || !metadata->carriesLayout) {
        in_.fail(metadataAt, "class refers to the class information of object " +
                                 std::to_string(metadataId) + ", which no earlier record carries");
    }
    // Copied out now, because adding the new object below may move the table that metadata points
    // into.
    const std::size_t layoutIndex = metadata->layout;
    const std::size_t memberCount = graph_.layouts[layoutIndex].memberCount;
    const std::size_t firstValue = graph_.values.size();
    graph_.values.resize(firstValue + memberCount);
    Object& object = addObject(Object::Kind::Class, id, at);
    object.layout = layoutIndex;
    object.firstValue = firstValue;
    pushMembers(memberCount);
}

void NrbfReader::readString(std::size_t at) {
    const std::int32_t id = readObjectId();
    const std::string_view text = in_.lengthPrefixedString();
    addObject(Object::Kind::String, id, at).text = text;
}

void NrbfReader::readBinaryArray(std::size_t at) {
    // Built in a local first: the object joins the graph in startArray, once shape, lengths and
    // element type have all been read.
    Object array;
    array.kind = Object::Kind::Array;
    array.offset = at;
    array.id = readObjectId();
    const std::size_t shapeAt = in_.offset();
    const std::uint8_t shape = in_.u8();
    if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
        in_.fail(shapeAt, "unknown array shape " + std::to_string(shape));
    }
    const auto arrayType = static_cast<BinaryArrayType>(shape);
    const std::size_t rankAt = in_.offset();
    const std::int32_t rank = in_.count("array rank");
    if (rank == 0) {
        in_.fail(rankAt, "array rank is 0");
    }
    std::int64_t total = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
        const std::size_t lengthAt = in_.offset();
        // Checking after each factor keeps the product from overflowing: both factors are below
        // 2^31, so it stays below 2^62. Dimensions 2 and 3 give 6 elements, while 65536 by 65536
        // is refused.
        total *= in_.count("array length");
        if (total > kMaxElements) {
            in_.fail(lengthAt, "array has more than 2^31 - 1 elements");
        }
    }
    const bool withLowerBounds = arrayType == BinaryArrayType::SingleOffset ||
                                 arrayType == BinaryArrayType::JaggedOffset ||
                                 arrayType == BinaryArrayType::RectangularOffset;
    bool zeroBased = true;
    if (withLowerBounds) {
        for (std::int32_t i = 0; i < rank; ++i) {
            // The read comes first in the condition so that it happens for each dimension. The
            // other way round, one nonzero bound would leave the later ones unread and shift the
            // rest of the stream.
            zeroBased = in_.i32() == 0 && zeroBased;
        }
    }
    MemberType element;
    // An element type is encoded like that of a single member, so a span of one reuses the same
    // code.
    readMemberTypes(std::span(&element, 1));
    array.elementType = element.binaryType;
    array.length = total;
    // Jagged shapes give false even with one dimension starting at 0.
    array.zeroBasedSingleDimension =
        zeroBased && rank == 1 &&
        (arrayType == BinaryArrayType::Single || arrayType == BinaryArrayType::SingleOffset);
    startArray(array, element.primitive);
}

void NrbfReader::readArraySingle(RecordType type, std::size_t at) {
    Object array;
    array.kind = Object::Kind::Array;
    array.offset = at;
    array.id = readObjectId();
    // No product is needed here: with one dimension from 0, the length is the total, and the
    // default zero-based flag holds.
    array.length = in_.count("array length");
    PrimitiveType primitive = PrimitiveType::Null;
    if (type == RecordType::ArraySinglePrimitive) {
        array.elementType = BinaryType::Primitive;
        primitive = readPrimitiveType();
    } else {
        array.elementType =
            type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
    }
    startArray(array, primitive);
}

void NrbfReader::startArray(const Object& array, PrimitiveType primitive) {
    const std::int64_t length = array.length;
    const bool primitiveElements = array.elementType == BinaryType::Primitive;
    Object& added = addObject(Object::Kind::Array, array.id, array.offset);
    added.elementType = array.elementType;
    added.zeroBasedSingleDimension = array.zeroBasedSingleDimension;
    added.length = length;
    // Set before a surrounding array stores its reference to this one. The range therefore begins
    // with that entry of the parent, and readers must compare the array id of each element.
    added.firstElement = graph_.elements.size();
    // Gives empty and primitive arrays an empty range, as no frame will close it for them.
    added.endElement = added.firstElement;
    const std::size_t index = graph_.objects.size() - 1;
    if (primitiveElements) {
        // The game never needs primitive array contents; they are checked and skipped.
        readPrimitiveElements(primitive, length);
    } else if (length > 0) {
        // The length is not held against the bytes left: a run of nulls can cover a huge array in
        // a few bytes, and nothing is allocated per element here.
        stack_.push_back({index, 0, length});
    }
}

void NrbfReader::readPrimitiveElements(PrimitiveType type, std::int64_t count) {
    const std::size_t width = fixedWidth(type);
    if (width > 0) {
        // At most (2^31 - 1) * 8, which fits easily in 64 bits.
        const auto bytes = static_cast<std::uint64_t>(count) * width;
        if (bytes > in_.remaining()) {
            in_.fail(in_.offset(), "array of " + std::to_string(count) +
                                       " primitives runs past the end of the stream");
        }
        in_.skip(static_cast<std::size_t>(bytes));
        return;
    }
    Value skipped;
    // Char and Decimal vary in size, so they are read one by one. Each takes at least a byte, so a
    // count that is too large fails at the end of the stream.
    for (std::int64_t i = 0; i < count; ++i) {
        readPrimitive(type, skipped);
    }
}

PrimitiveType NrbfReader::readPrimitiveType() {
    const std::size_t at = in_.offset();
    const std::uint8_t code = in_.u8();
    if (!isValuePrimitive(code)) {
        in_.fail(at, "invalid primitive type " + std::to_string(code));
    }
    return static_cast<PrimitiveType>(code);
}

void NrbfReader::readPrimitive(PrimitiveType type, Value& value) {
    value.kind = Value::Kind::Primitive;
    value.primitive = type;
    value.offset = in_.offset();
    // Each width gets its own read, so the common ones compile to a single load.
    switch (fixedWidth(type)) {
        case 1:
            // Bits are not sign-extended: an Int16 of -1 arrives as 0xFFFF, and whoever uses it
            // must apply the type.
            value.bits = in_.fixed(1);
            return;
        case 2:
            value.bits = in_.fixed(2);
            return;
        case 4:
            value.bits = in_.fixed(4);
            return;
        case 8:
            value.bits = in_.fixed(8);
            return;
        default:
            break;
    }
    value.bits = 0;
    // Both contents are checked and passed over; only the type and offset remain in the value.
    if (type == PrimitiveType::Char) {
        in_.utf8Char();
    } else if (type == PrimitiveType::Decimal) {
        in_.lengthPrefixedString();
    } else {
        in_.fail(value.offset, "invalid primitive type " + std::to_string(static_cast<int>(type)));
    }
}

void NrbfReader::checkReferences() {
    const auto check = [this](const Value& value) {
        // Only references are looked up. The offset kept with the value lets the error point at
        // the record that made the reference, long after it was read.
        if (value.kind == Value::Kind::Reference && graph_.find(value.reference) == nullptr) {
            in_.fail(value.offset, "reference to object id " + std::to_string(value.reference) +
                                       ", which the stream never defines");
        }
    };
    for (const Value& value : graph_.values) {
        check(value);
    }
    for (const Element& element : graph_.elements) {
        check(element.value);
    }
    // A missing root is accepted only when the stream defines no objects at all, as with a null
    // root. Offset 1 is where the root id begins, right after the header's code byte.
    if (graph_.root() == nullptr && !graph_.objects.empty()) {
        in_.fail(1, "root object id " + std::to_string(graph_.rootId) + " is not in the stream");
    }
}

}  // namespace game::nrbf
