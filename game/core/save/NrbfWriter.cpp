/*
 * Builds the output by appending records to one byte buffer: a public record call writes its type
 * byte and then its fields, while the plain value calls write bare bytes. Space comes from append,
 * which advances size_. Nesting and counts are not checked, so after a class or array record the
 * caller must supply exactly the announced values in order. Inline strings draw ids from the same
 * counter as allocateId(), so the order of calls decides the numbering.
 */
#include "game/core/save/NrbfWriter.h"

#include <algorithm>
#include <cstring>

namespace game::nrbf {
namespace {

// Large enough for the game's record without growing.
constexpr std::size_t kInitialCapacity = 1024;

}  // namespace

NrbfWriter::NrbfWriter(StringSharing sharing) : sharing_(sharing), bytes_(kInitialCapacity) {}

std::vector<std::uint8_t> NrbfWriter::take() {
    bytes_.resize(size_);
    // Must fall to 0 with the move: append computes bytes_.size() - size_ unsigned, and a stale
    // size_ against the emptied vector would wrap.
    size_ = 0;
    return std::move(bytes_);
}

void NrbfWriter::grow(std::size_t count) {
    // Doubling keeps repeated appends cheap; the second operand covers a request beyond the
    // doubled size and the empty buffer left by take(). With 1000 of 1024 bytes used, 3000 more
    // gives max(2048, 4000) = 4000. Growth can move the storage, so a pointer from append is good
    // only until the next append.
    bytes_.resize(std::max(bytes_.size() * 2, size_ + count));
}

void NrbfWriter::fixed(std::uint64_t value, int width) {
    std::uint8_t* at = append(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) {
        // Low byte first whatever the host's byte order: 300 in four bytes becomes 2C 01 00 00.
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void NrbfWriter::lengthPrefixedString(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // Seven bits per byte, lowest first, with the high bit set while more follow: a length of 300
    // becomes AC 02. The length counts bytes, not characters.
    while (length >= 0x80) {
        byte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    byte(static_cast<std::uint8_t>(length));
    if (!text.empty()) {
        std::memcpy(append(text.size()), text.data(), text.size());
    }
}

void NrbfWriter::header(std::int32_t rootId) {
    record(RecordType::SerializedStreamHeader);
    int32(rootId);
    int32(-1);  // header id
    int32(1);   // major version
    int32(0);   // minor version
}

void NrbfWriter::library(std::int32_t id, std::string_view name) {
    record(RecordType::BinaryLibrary);
    int32(id);
    lengthPrefixedString(name);
}

void NrbfWriter::classInfo(std::int32_t id, std::string_view className,
                           std::span<const MemberSpec> members) {
    int32(id);
    lengthPrefixedString(className);
    int32(static_cast<std::int32_t>(members.size()));
    for (const MemberSpec& member : members) {
        lengthPrefixedString(member.name);
    }
}

void NrbfWriter::memberTypes(std::span<const MemberSpec> members) {
    for (const MemberSpec& member : members) {
        byte(static_cast<std::uint8_t>(member.binaryType));
    }
    // A second pass, because the format puts all type bytes before any extra type information. A
    // Primitive member followed by an Object member gives two type bytes, then one primitive byte.
    for (const MemberSpec& member : members) {
        if (member.binaryType == BinaryType::Primitive ||
            member.binaryType == BinaryType::PrimitiveArray) {
            byte(static_cast<std::uint8_t>(member.primitive));
        } else if (member.binaryType == BinaryType::SystemClass) {
            lengthPrefixedString(member.className);
        }
    }
}

void NrbfWriter::classWithMembersAndTypes(std::int32_t id, std::string_view className,
                                          std::span<const MemberSpec> members,
                                          std::int32_t libraryId) {
    record(RecordType::ClassWithMembersAndTypes);
    classInfo(id, className, members);
    memberTypes(members);
    int32(libraryId);
}

void NrbfWriter::systemClassWithMembersAndTypes(std::int32_t id, std::string_view className,
                                                std::span<const MemberSpec> members) {
    record(RecordType::SystemClassWithMembersAndTypes);
    classInfo(id, className, members);
    memberTypes(members);
}

// Reuses the member table of the class record whose id is metadataId, so only the values follow,
// in that table's order.
void NrbfWriter::classWithId(std::int32_t id, std::int32_t metadataId) {
    record(RecordType::ClassWithId);
    int32(id);
    int32(metadataId);
}

// Exactly length elements must follow; a nullRun(n) counts as n of them.
void NrbfWriter::arraySingleString(std::int32_t id, std::int32_t length) {
    record(RecordType::ArraySingleString);
    int32(id);
    int32(length);
}

void NrbfWriter::messageEnd() {
    record(RecordType::MessageEnd);
}

void NrbfWriter::memberReference(std::int32_t id) {
    record(RecordType::MemberReference);
    int32(id);
}

void NrbfWriter::int32(std::int32_t value) {
    fixed(static_cast<std::uint32_t>(value), 4);
}

void NrbfWriter::int64(std::int64_t value) {
    fixed(static_cast<std::uint64_t>(value), 8);
}

void NrbfWriter::boolean(bool value) {
    byte(value ? 1 : 0);
}

void NrbfWriter::string(const std::optional<std::string>& value) {
    if (!value) {
        record(RecordType::ObjectNull);
        return;
    }
    if (sharing_ == StringSharing::ShareEqual) {
        if (const std::int32_t written = findWritten(*value); written != 0) {
            memberReference(written);
            return;
        }
    }
    // Taken only for text written inline: a null or a reference uses up no id.
    const std::int32_t id = allocateId();
    record(RecordType::BinaryObjectString);
    int32(id);
    lengthPrefixedString(*value);
    if (sharing_ == StringSharing::ShareEqual) {
        rememberWritten(*value, id);
    }
}

std::int32_t NrbfWriter::findWritten(std::string_view text) const {
    const auto first = std::span(firstStrings_).first(firstStringCount_);
    const auto it = std::find_if(first.begin(), first.end(), [text](const WrittenString& written) {
        return written.text == text;
    });
    if (it != first.end()) {
        return it->id;
    }
    // Spares hashing the text while the in-place strings have not spilled over.
    if (moreStrings_.empty()) {
        return 0;
    }
    const auto more = moreStrings_.find(text);
    return more == moreStrings_.end() ? 0 : more->second;
}

void NrbfWriter::rememberWritten(std::string_view text, std::int32_t id) {
    if (firstStringCount_ < firstStrings_.size()) {
        firstStrings_[firstStringCount_++] = {text, id};
    } else {
        moreStrings_.emplace(text, id);
    }
}

void NrbfWriter::nullRun(std::int32_t count) {
    if (count <= 0) {
        return;
    }
    // Picks the shortest form: 1 null takes one byte, 2 to 255 take two, more take five. 256 would
    // wrap to 0 in the byte-sized count.
    if (count == 1) {
        record(RecordType::ObjectNull);
    } else if (count <= 255) {
        record(RecordType::ObjectNullMultiple256);
        byte(static_cast<std::uint8_t>(count));
    } else {
        record(RecordType::ObjectNullMultiple);
        int32(count);
    }
}

}  // namespace game::nrbf
