#include "game/core/save/NrbfWriter.h"

#include <algorithm>

namespace nrbf {
namespace {

// Large enough for the game's record without growing.
constexpr std::size_t kInitialCapacity = 1024;

}  // namespace

NrbfWriter::NrbfWriter(StringSharing sharing) : sharing_(sharing) {
    bytes_.reserve(kInitialCapacity);
    writtenStrings_.reserve(8);
}

void NrbfWriter::fixed(std::uint64_t value, int width) {
    std::uint8_t littleEndian[8];
    for (int i = 0; i < width; ++i) {
        littleEndian[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    bytes_.insert(bytes_.end(), littleEndian, littleEndian + width);
}

void NrbfWriter::lengthPrefixedString(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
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
        bytes_.push_back(static_cast<std::uint8_t>(member.binaryType));
    }
    for (const MemberSpec& member : members) {
        if (member.binaryType == BinaryType::Primitive ||
            member.binaryType == BinaryType::PrimitiveArray) {
            bytes_.push_back(static_cast<std::uint8_t>(member.primitive));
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

void NrbfWriter::classWithId(std::int32_t id, std::int32_t metadataId) {
    record(RecordType::ClassWithId);
    int32(id);
    int32(metadataId);
}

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
    bytes_.push_back(value ? 1 : 0);
}

void NrbfWriter::string(const std::optional<std::string>& value) {
    if (!value) {
        record(RecordType::ObjectNull);
        return;
    }
    if (sharing_ == StringSharing::ShareEqual) {
        const auto it = std::find_if(writtenStrings_.begin(), writtenStrings_.end(),
                                     [&](const auto& entry) { return entry.first == *value; });
        if (it != writtenStrings_.end()) {
            memberReference(it->second);
            return;
        }
    }
    const std::int32_t id = allocateId();
    record(RecordType::BinaryObjectString);
    int32(id);
    lengthPrefixedString(*value);
    if (sharing_ == StringSharing::ShareEqual) {
        writtenStrings_.emplace_back(*value, id);
    }
}

void NrbfWriter::nullRun(std::int32_t count) {
    if (count <= 0) {
        return;
    }
    if (count == 1) {
        record(RecordType::ObjectNull);
    } else if (count <= 255) {
        record(RecordType::ObjectNullMultiple256);
        bytes_.push_back(static_cast<std::uint8_t>(count));
    } else {
        record(RecordType::ObjectNullMultiple);
        int32(count);
    }
}

}  // namespace nrbf
