/*
 * Writes a GameData as the bytes of a binary object stream and reads such bytes back. encode sends
 * the root record, then the two list objects, then their storage arrays through one writer,
 * linking them by ids that are handed out before the records carrying them. decode has the bytes
 * parsed into an object graph, from which RecordDecoder picks the six fields; the first mismatch
 * throws NrbfReadError, which decode turns into a read-error result. Both directions use the same
 * class names, member tables and limits, so changing one of these changes what is written and what
 * is accepted.
 */
#include "game/core/GameDataCodec.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/text/Utf8.h"

#include "game/core/save/NrbfGraph.h"
#include "game/core/save/NrbfReadError.h"
#include "game/core/save/NrbfReader.h"

namespace game {

namespace {

using nrbf::BinaryType;
using nrbf::MemberSpec;
using nrbf::PrimitiveType;

constexpr std::string_view kRecordClass = "GameData";
// Compared as a whole with the library names in a stream: a class from a library that is neither
// this one nor the core one makes the load a read error.
constexpr std::string_view kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// Also the library assumed in checkClasses for a class that names none.
constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr std::string_view kStringListClass =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

// The order matters twice: encode writes the values in this order, and RecordDecoder::decode
// addresses the entries by the literal indices 0 to 5. Inserting or moving a member means changing
// both.
const std::array<MemberSpec, 6> kRecordMembers = {{
    {"chapters", BinaryType::SystemClass, PrimitiveType::Null, kStringListClass},
    {"coins", BinaryType::Primitive, PrimitiveType::Int64, {}},
    {"companionSkin", BinaryType::String, PrimitiveType::Null, {}},
    {"skinsEnabled", BinaryType::SystemClass, PrimitiveType::Null, kStringListClass},
    {"firstTimeInGame", BinaryType::Primitive, PrimitiveType::Boolean, {}},
    {"language", BinaryType::String, PrimitiveType::Null, {}},
}};

// list() takes these by index too: 0 for the storage, 1 for the size, 2 for the version;
// writeListValues writes them in the same order.
const std::array<MemberSpec, 3> kListMembers = {{
    {"_items", BinaryType::StringArray, PrimitiveType::Null, {}},
    {"_size", BinaryType::Primitive, PrimitiveType::Int32, {}},
    {"_version", BinaryType::Primitive, PrimitiveType::Int32, {}},
}};

// The storage size a list has after growing one append at a time: 0 entries give 0, 4 give 4, 5
// give 8. checkListLength must have passed before: at its limit of 1,000,000 entries the result is
// 1,048,576, which fits the 32-bit return type.
std::int32_t listCapacity(std::size_t entries) {
    std::size_t capacity = entries == 0 ? 0 : 4;
    while (capacity < entries) {
        capacity *= 2;
    }
    return static_cast<std::int32_t>(capacity);
}

// Must directly follow the class record that opens the list, since it supplies the values of that
// record's three members. itemsId points ahead to the array that writeStorage writes later under
// the same id.
void writeListValues(nrbf::NrbfWriter& writer, std::int32_t itemsId, const StringList& list) {
    writer.memberReference(itemsId);
    writer.int32(static_cast<std::int32_t>(list.size()));
    writer.int32(static_cast<std::int32_t>(list.size()));  // one modification per append
}

// Writes the array at its full capacity, not at the list's length, and gathers neighbouring nulls
// into one run. For {"a", null, "b"} the capacity is 4, and the calls are a run of 0, "a", a run
// of 1, "b", and a last run of 1 for the unused slot.
void writeStorage(nrbf::NrbfWriter& writer, std::int32_t id, const StringList& list) {
    const std::int32_t capacity = listCapacity(list.size());
    writer.arraySingleString(id, capacity);
    std::int32_t nulls = 0;
    for (const NullableString& entry : list) {
        if (!entry) {
            ++nulls;
            continue;
        }
        writer.nullRun(nulls);
        nulls = 0;
        writer.string(entry);
    }
    // Nulls at the end of the list and the unused slots form a single run: {"a", null} has
    // capacity 4, so the run is 1 + 4 - 2 = 3. Together with the entries above, this must fill
    // exactly the declared capacity.
    writer.nullRun(nulls + capacity - static_cast<std::int32_t>(list.size()));
}

// A list of exactly kMaxListEntries passes, matching the bound that list() applies when reading.
void checkListLength(std::string_view name, const StringList& list) {
    if (list.size() > GameDataCodec::kMaxListEntries) {
        throw std::length_error(
            std::string(name) + " has " + std::to_string(list.size()) + " entries, more than the " +
            std::to_string(GameDataCodec::kMaxListEntries) + " a save file may hold");
    }
}

// Counts bytes, not characters; a null and an empty string both count as 0.
std::size_t textBytes(const NullableString& text) {
    return text ? text->size() : 0;
}

std::size_t textBytes(const StringList& list) {
    std::size_t total = 0;
    for (const NullableString& entry : list) {
        total += textBytes(entry);
    }
    return total;
}

// The field whose strings take the most bytes: the one to name when the record is too large.
std::string_view largestField(const GameData& record) {
    // coins and firstTimeInGame are left out because their size does not grow with their content.
    // On a tie max_element gives the earliest entry, so chapters comes before the others.
    const std::pair<std::string_view, std::size_t> fields[] = {
        {"chapters", textBytes(record.chapters)},
        {"companionSkin", textBytes(record.companionSkin)},
        {"skinsEnabled", textBytes(record.skinsEnabled)},
        {"language", textBytes(record.language)},
    };
    return std::max_element(std::begin(fields), std::end(fields),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// Names a value in error messages ("chapters", "skinsEnabled._size", "chapters[2]"); the text is
// built only when a message needs it, so a good file costs no string work.
struct ValueName {
    // The names are views, so the text they point to must outlive this object; here they point to
    // the constant member tables or to literals.
    std::string_view base;
    std::string_view member = {};
    // A negative index means the value is not a list entry; index 0 is a real one and prints as
    // "chapters[0]".
    std::int64_t index = -1;

    std::string text() const {
        std::string name(base);
        if (!member.empty()) {
            name += ".";
            name += member;
        }
        if (index >= 0) {
            name += '[';
            name += std::to_string(index);
            name += ']';
        }
        return name;
    }
};

// Where each expected member sits in a class's member table.
template <std::size_t N>
using MemberPositions = std::array<std::size_t, N>;

// Turns the object graph into a GameData, checking every member it uses; a member that does not
// hold together is a read error at the offset of its value.
class RecordDecoder {
public:
    // Only a reference is kept, so the graph must outlive the decoder. The result does not depend
    // on it: the decoded strings are std::string values of their own.
    explicit RecordDecoder(const nrbf::Graph& graph) : graph_(graph) {}

    // The class check covers the whole graph and comes before the root is looked at, so a class of
    // an unknown library is a read error even where the root alone would have meant no record.
    // Once the root is known to be a GameData, a member that does not fit is an error, never "no
    // record".
    LoadResult decode() const {
        checkClasses();
        const nrbf::Object* root = graph_.root();
        if (root == nullptr || !isRecordClass(*root)) {
            return LoadResult::noRecord();
        }
        const auto positions = memberPositions(*root, kRecordMembers, {"GameData"});
        // One member after the other, so which fault is reported does not depend on the compiler.
        StringList chapters = list(*root, positions, 0);
        const std::int64_t coins = int64Member(*root, positions, 1);
        NullableString companionSkin = string(*root, positions, 2);
        StringList skinsEnabled = list(*root, positions, 3);
        const bool firstTimeInGame = booleanMember(*root, positions, 4);
        NullableString language = string(*root, positions, 5);
        // These go straight to the GameData constructor, so they must follow its parameter order.
        // Swapping the two lists or the two strings would still compile and would put the values
        // in the wrong fields.
        return LoadResult::loadedFrom(std::move(chapters), coins, std::move(companionSkin),
                                      std::move(skinsEnabled), firstTimeInGame,
                                      std::move(language));
    }

private:
    // Callers rely on this not returning: stringValue and referenced, for example, dereference
    // their object pointer right after the check that calls it. GameDataCodec::decode catches the
    // exception.
    [[noreturn]] static void fail(std::size_t offset, const std::string& message) {
        throw nrbf::NrbfReadError(offset, message);
    }

    // The standard reader looks up the class of every class record it meets and fails on one that
    // does not exist. The save format knows two libraries: the game's own, which may hold any
    // class, and the core library, of which a save holds only the list of strings.
    void checkClasses() const {
        for (const nrbf::Object& object : graph_.objects) {
            if (object.kind != nrbf::Object::Kind::Class || !object.carriesLayout) {
                continue;
            }
            const nrbf::ClassLayout& layout = graph_.layouts[object.layout];
            // A class without a library id, or with an id that has no library name, is treated as
            // a core class and so has to pass the narrow check at the end of the loop.
            const std::string_view library =
                layout.libraryId ? graph_.libraryName(*layout.libraryId).value_or(kCoreLibrary)
                                 : kCoreLibrary;
            if (library == kGameLibrary) {
                continue;
            }
            // The cleaned name is for messages only; the comparisons below use the bytes as they
            // stand in the stream.
            const std::string className = engine::Utf8::withReplacements(layout.name);
            if (library != kCoreLibrary) {
                fail(object.offset, "class " + className + " is in the library \"" +
                                        engine::Utf8::withReplacements(library) +
                                        "\", which the game does not have");
            }
            if (layout.name != kStringListClass && !isBoxedPrimitive(layout)) {
                fail(object.offset, "class " + className +
                                        " of the core library is neither the list of strings nor "
                                        "a boxed primitive value");
            }
        }
    }

    // A primitive value boxed as an object ("System.Int32" with its one member "m_value"): a class
    // the core library has, which the standard reader reads, so such a root is just no record.
    bool isBoxedPrimitive(const nrbf::ClassLayout& layout) const {
        // Pairs each class name with the one type its "m_value" may have.
        static constexpr std::pair<std::string_view, PrimitiveType> kBoxes[] = {
            {"System.Boolean", PrimitiveType::Boolean}, {"System.Byte", PrimitiveType::Byte},
            {"System.Char", PrimitiveType::Char},       {"System.Double", PrimitiveType::Double},
            {"System.Int16", PrimitiveType::Int16},     {"System.Int32", PrimitiveType::Int32},
            {"System.Int64", PrimitiveType::Int64},     {"System.SByte", PrimitiveType::SByte},
            {"System.Single", PrimitiveType::Single},   {"System.UInt16", PrimitiveType::UInt16},
            {"System.UInt32", PrimitiveType::UInt32},   {"System.UInt64", PrimitiveType::UInt64},
        };
        const auto box = std::find_if(std::begin(kBoxes), std::end(kBoxes), [&](const auto& entry) {
            return entry.first == layout.name;
        });
        const std::span<const std::string_view> names = graph_.memberNames(layout);
        if (box == std::end(kBoxes) || names.size() != 1 || names[0] != "m_value") {
            return false;
        }
        const std::span<const nrbf::MemberType> types = graph_.memberTypes(layout);
        // A layout that declares no member types has nothing to contradict the name, so it is
        // accepted. With types, "System.Int32" whose m_value is declared as Int64 is not a box,
        // and checkClasses then rejects the class.
        return types.empty() ||
               (types[0].binaryType == BinaryType::Primitive && types[0].primitive == box->second);
    }

    // Name and library must both match, and the library id must be present: unlike in
    // checkClasses, no default library is assumed. A root that is a string or an array gives false
    // here and ends as "no record".
    bool isRecordClass(const nrbf::Object& object) const {
        if (object.kind != nrbf::Object::Kind::Class) {
            return false;
        }
        const nrbf::ClassLayout& layout = graph_.layouts[object.layout];
        return layout.name == kRecordClass && layout.libraryId &&
               graph_.libraryName(*layout.libraryId) == kGameLibrary;
    }

    // The class must have exactly the expected members, in any order; gives where each one is.
    template <std::size_t N>
    MemberPositions<N> memberPositions(const nrbf::Object& object,
                                       const std::array<MemberSpec, N>& expected,
                                       const ValueName& what) const {
        const auto names = graph_.memberNames(graph_.layouts[object.layout]);
        MemberPositions<N> positions{};
        // The standard writer keeps the declared order; the expected names are distinct, so
        // matching them one by one proves each is there exactly once.
        if (names.size() == N && std::equal(names.begin(), names.end(), expected.begin(),
                                            [](std::string_view name, const MemberSpec& spec) {
                                                return name == spec.name;
                                            })) {
            // In declared order each member sits at its own index, so the positions are simply 0
            // to N - 1.
            std::iota(positions.begin(), positions.end(), std::size_t{0});
            return positions;
        }
        // Any other order is resolved name by name: if the stream has coins first and chapters
        // second, positions[0] becomes 1 and positions[1] becomes 0. A missing name ends with a
        // count of 0 and a repeated one with 2 or more, and both fail.
        for (std::size_t i = 0; i < N; ++i) {
            std::size_t count = 0;
            for (std::size_t position = 0; position < names.size(); ++position) {
                if (names[position] == expected[i].name) {
                    positions[i] = position;
                    ++count;
                }
            }
            if (count != 1) {
                fail(object.offset, what.text() + " has " + std::to_string(count) +
                                        " members named " + std::string(expected[i].name) +
                                        ", not 1");
            }
        }
        // Every expected name has been found exactly once by now, so a different total can only
        // mean extra members, such as a seventh one in the record.
        if (names.size() != N) {
            fail(object.offset, what.text() + " has " + std::to_string(names.size()) +
                                    " members, not " + std::to_string(N));
        }
        return positions;
    }

    // The value of a member, after checking the type the class record declares for it (if any).
    const nrbf::Value& member(const nrbf::Object& object, std::size_t position,
                              const MemberSpec& spec) const {
        const nrbf::ClassLayout& layout = graph_.layouts[object.layout];
        if (const auto types = graph_.memberTypes(layout); !types.empty()) {
            const nrbf::MemberType& declared = types[position];
            const bool matches = declared.binaryType == spec.binaryType &&
                                 declared.primitive == spec.primitive &&
                                 declared.className == spec.className;
            // A member declared as plain Object says nothing about its content, so it is let
            // through, as is a layout without types. That is why callers still check the kind of
            // the value they get back.
            if (!matches && declared.binaryType != BinaryType::Object) {
                fail(object.offset, "member " + std::string(spec.name) +
                                        " is declared with a type other than its own");
            }
        }
        return graph_.members(object)[position];
    }

    // Here index counts in the expected table, and positions translates it to the place in the
    // stream. The positions must come from memberPositions for this same object, or the wrong
    // value is read.
    template <std::size_t N>
    const nrbf::Value& member(const nrbf::Object& object, const MemberPositions<N>& positions,
                              const std::array<MemberSpec, N>& specs, std::size_t index) const {
        return member(object, positions[index], specs[index]);
    }

    // Requires the exact primitive type, with no widening: an Int32 where coins should be is an
    // error. The bits come back as 64 bits whatever the type, and the caller narrows them. The
    // message has wording for the three types the record and its lists use, with Int64 as the last
    // branch.
    static std::int64_t primitive(const nrbf::Value& value, PrimitiveType type,
                                  const ValueName& what) {
        if (value.kind != nrbf::Value::Kind::Primitive || value.primitive != type) {
            fail(value.offset, what.text() + " is not " +
                                   (type == PrimitiveType::Boolean ? "a boolean"
                                    : type == PrimitiveType::Int32 ? "a 32-bit integer"
                                                                   : "a 64-bit integer"));
        }
        return static_cast<std::int64_t>(value.bits);
    }

    std::int64_t int64Member(const nrbf::Object& object, const MemberPositions<6>& positions,
                             std::size_t index) const {
        return primitive(member(object, positions, kRecordMembers, index), PrimitiveType::Int64,
                         {kRecordMembers[index].name});
    }

    // Any bits other than zero count as true.
    bool booleanMember(const nrbf::Object& object, const MemberPositions<6>& positions,
                       std::size_t index) const {
        return primitive(member(object, positions, kRecordMembers, index), PrimitiveType::Boolean,
                         {kRecordMembers[index].name}) != 0;
    }

    // A null becomes an empty optional, which stays distinct from an empty string. Anything else
    // has to be a reference to a string object; a primitive, an id that is not in the graph, or an
    // object of another kind fails at the offset of the value.
    NullableString stringValue(const nrbf::Value& value, const ValueName& what) const {
        if (value.kind == nrbf::Value::Kind::Null) {
            return std::nullopt;
        }
        const nrbf::Object* object =
            value.kind == nrbf::Value::Kind::Reference ? graph_.find(value.reference) : nullptr;
        if (object == nullptr || object->kind != nrbf::Object::Kind::String) {
            fail(value.offset, what.text() + " is not a string");
        }
        return engine::Utf8::withReplacements(object->text);
    }

    NullableString string(const nrbf::Object& object, const MemberPositions<6>& positions,
                          std::size_t index) const {
        return stringValue(member(object, positions, kRecordMembers, index),
                           {kRecordMembers[index].name});
    }

    // Follows a reference that must not be null. list() deals with a null list before it calls
    // this, so the null message arises for the storage: "chapters._items is null, not a string
    // array".
    const nrbf::Object& referenced(const nrbf::Value& value, nrbf::Object::Kind kind,
                                   const ValueName& what, const char* expected) const {
        if (value.kind == nrbf::Value::Kind::Null) {
            fail(value.offset, what.text() + " is null, not " + expected);
        }
        const nrbf::Object* object =
            value.kind == nrbf::Value::Kind::Reference ? graph_.find(value.reference) : nullptr;
        if (object == nullptr || object->kind != kind) {
            fail(value.offset, what.text() + " is not " + expected);
        }
        return *object;
    }

    bool isStringList(const nrbf::Object& object) const {
        // Both lists of a standard stream share one class record, so it is checked once.
        if (object.layout == stringListLayout_) {
            return true;
        }
        const nrbf::ClassLayout& layout = graph_.layouts[object.layout];
        const bool matches =
            layout.name == kStringListClass &&
            (!layout.libraryId || graph_.libraryName(*layout.libraryId) == kCoreLibrary);
        if (matches) {
            // This writes to a mutable member from a const method, so one decoder must not be used
            // by two threads at the same time.
            stringListLayout_ = object.layout;
        }
        return matches;
    }

    // Reads one list in steps that build on each other: the class is checked before its members
    // are located, and the size is compared with the storage array before entries() allocates by
    // it.
    StringList list(const nrbf::Object& record, const MemberPositions<6>& recordPositions,
                    std::size_t index) const {
        const std::string_view name = kRecordMembers[index].name;
        const nrbf::Value& value = member(record, recordPositions, kRecordMembers, index);
        // The standard reader gives a null list as it is; the game takes it for an empty one.
        if (value.kind == nrbf::Value::Kind::Null) {
            return {};
        }
        const nrbf::Object& list =
            referenced(value, nrbf::Object::Kind::Class, {name}, "a list of strings");
        if (!isStringList(list)) {
            fail(value.offset, std::string(name) + " is not a list of strings");
        }
        const auto positions = memberPositions(list, kListMembers, {name});
        const nrbf::Value& itemsValue = member(list, positions, kListMembers, 0);
        const nrbf::Object& items =
            referenced(itemsValue, nrbf::Object::Kind::Array, {name, "_items"}, "a string array");
        if (items.elementType != BinaryType::String || !items.zeroBasedSingleDimension) {
            fail(itemsValue.offset, std::string(name) + "._items is not a string array");
        }
        const nrbf::Value& sizeValue = member(list, positions, kListMembers, 1);
        const auto size =
            static_cast<std::int32_t>(primitive(sizeValue, PrimitiveType::Int32, {name, "_size"}));
        // Only the type of _version is checked; its value is dropped, so a list that was modified
        // more often than it has entries still loads.
        primitive(member(list, positions, kListMembers, 2), PrimitiveType::Int32,
                  {name, "_version"});
        // The size may be smaller than the storage, as with 5 entries in an array of 8; the slots
        // after it are spare. A negative size has to be refused here, before the conversion to an
        // unsigned type below.
        if (size < 0 || size > items.length) {
            fail(sizeValue.offset, std::string(name) + "._size " + std::to_string(size) +
                                       " is outside its storage array of " +
                                       std::to_string(items.length));
        }
        // Null runs let a tiny file declare a huge list, so the bound is a fixed one.
        if (static_cast<std::size_t>(size) > GameDataCodec::kMaxListEntries) {
            fail(sizeValue.offset, std::string(name) + "._size " + std::to_string(size) +
                                       " is more than the " +
                                       std::to_string(GameDataCodec::kMaxListEntries) +
                                       " entries a save list may have");
        }
        return entries(items, size, name);
    }

    StringList entries(const nrbf::Object& items, std::int32_t size, std::string_view name) const {
        // All entries start as null, so only the indices that have an element need filling: with
        // size 3 and elements at 0 and 2, entry 1 stays null.
        StringList entries(static_cast<std::size_t>(size));
        for (const nrbf::Element& element : graph_.elementRange(items)) {
            // Elements of another array are passed over, and so are those in the spare slots,
            // whatever they hold. The index test also keeps the write below inside the vector.
            if (element.array != items.id || element.index >= size) {
                continue;
            }
            entries[static_cast<std::size_t>(element.index)] =
                stringValue(element.value, {name, {}, element.index});
        }
        return entries;
    }

    const nrbf::Graph& graph_;
    // The layout last found to be the list class, if any.
    mutable std::size_t stringListLayout_ = SIZE_MAX;
};

}  // namespace

std::vector<std::uint8_t> GameDataCodec::encode(const GameData& record,
                                                nrbf::StringSharing sharing) {
    // Both lists are checked before anything is written, because the capacity and the 32-bit sizes
    // computed later rely on the limit.
    checkListLength("chapters", record.chapters);
    checkListLength("skinsEnabled", record.skinsEnabled);
    nrbf::NrbfWriter writer(sharing);
    const std::int32_t rootId = writer.allocateId();
    const std::int32_t libraryId = writer.allocateId();
    writer.header(rootId);
    writer.library(libraryId, kGameLibrary);
    // This announces six members, so exactly six values must follow in the order of
    // kRecordMembers, from the reference to chapters down to language. Nothing else may be written
    // between them.
    writer.classWithMembersAndTypes(rootId, kRecordClass, kRecordMembers, libraryId);
    const std::int32_t chaptersId = writer.allocateId();
    // A forward reference: the list object itself follows after the root record, under this id.
    writer.memberReference(chaptersId);
    writer.int64(record.coins);
    writer.string(record.companionSkin);
    const std::int32_t skinsId = writer.allocateId();
    writer.memberReference(skinsId);
    writer.boolean(record.firstTimeInGame);
    writer.string(record.language);

    const std::int32_t chaptersItemsId = writer.allocateId();
    writer.systemClassWithMembersAndTypes(chaptersId, kStringListClass, kListMembers);
    writeListValues(writer, chaptersItemsId, record.chapters);
    // Empty standard lists all share one empty storage array.
    const bool sharedEmptyStorage = record.chapters.empty() && record.skinsEnabled.empty();
    const std::int32_t skinsItemsId = sharedEmptyStorage ? chaptersItemsId : writer.allocateId();
    // Names the chapters list as the holder of the class description instead of repeating it, so
    // the chapters list has to be written first.
    writer.classWithId(skinsId, chaptersId);
    writeListValues(writer, skinsItemsId, record.skinsEnabled);

    writeStorage(writer, chaptersItemsId, record.chapters);
    // With both lists empty, the skins list already points to the chapters array, and a second
    // array would repeat its id. If only one list is empty, each still gets an array of its own.
    if (!sharedEmptyStorage) {
        writeStorage(writer, skinsItemsId, record.skinsEnabled);
    }
    writer.messageEnd();
    std::vector<std::uint8_t> bytes = writer.take();
    // The size is known only once the stream is complete. Exactly kMaxFileBytes is allowed, as in
    // decode, and a record beyond it throws, so the caller gets no bytes to save.
    if (bytes.size() > kMaxFileBytes) {
        throw std::length_error("the record takes " + std::to_string(bytes.size()) +
                                " bytes, most of them in " + std::string(largestField(record)) +
                                ", more than the " + std::to_string(kMaxFileBytes) +
                                " a save file may have");
    }
    return bytes;
}

// The size is tested before parsing, so an oversized input costs no graph; its error carries
// offset 0 because no single byte is at fault.
LoadResult GameDataCodec::decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxFileBytes) {
        return LoadResult::readError(0, std::to_string(bytes.size()) + " bytes, more than the " +
                                            std::to_string(kMaxFileBytes) +
                                            " a save file may have");
    }
    // Only errors about the stream become a result. Other exceptions, such as std::bad_alloc, pass
    // on to the caller.
    try {
        nrbf::Graph graph;
        nrbf::NrbfReader::read(bytes, graph);
        return RecordDecoder(graph).decode();
    } catch (const nrbf::NrbfReadError& error) {
        return LoadResult::readError(error.offset(), error.reason());
    }
}

}  // namespace game
