#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/core/save/NrbfTypes.h"

namespace game::nrbf {

// Whether a string equal to one written before is written again or referenced. The standard
// writer references only the very same string object; sharing equal strings reproduces its output
// whenever equal strings were one object, which is how the game builds its records.
enum class StringSharing { ShareEqual, WriteEach };

// One member of a class record's member table.
struct MemberSpec {
    std::string_view name;
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;
    std::string_view className;  // SystemClass members only
};

// Emits binary object stream records into a byte buffer. Callers write records in stream order
// and hand out object ids with allocateId() in the order the standard writer meets the objects.
class NrbfWriter {
public:
    explicit NrbfWriter(StringSharing sharing = StringSharing::ShareEqual);

    std::int32_t allocateId() { return nextId_++; }

    void header(std::int32_t rootId);
    void library(std::int32_t id, std::string_view name);
    void classWithMembersAndTypes(std::int32_t id, std::string_view className,
                                  std::span<const MemberSpec> members, std::int32_t libraryId);
    void systemClassWithMembersAndTypes(std::int32_t id, std::string_view className,
                                        std::span<const MemberSpec> members);
    void classWithId(std::int32_t id, std::int32_t metadataId);
    void arraySingleString(std::int32_t id, std::int32_t length);
    void messageEnd();

    // Member values and array elements.
    void memberReference(std::int32_t id);
    void int32(std::int32_t value);
    void int64(std::int64_t value);
    void boolean(bool value);
    // ObjectNull when absent, else the string inline, or a reference to an equal one written
    // before when strings are shared. The writer keeps a view of the text, which must outlive it.
    void string(const std::optional<std::string>& value);
    // count nulls in a row, as the standard writer packs them.
    void nullRun(std::int32_t count);

    // The bytes written so far; the writer is empty afterwards.
    std::vector<std::uint8_t> take();

private:
    struct WrittenString {
        std::string_view text;
        std::int32_t id = 0;
    };

    // Room for count more bytes at the end of the output, which grows when full.
    std::uint8_t* append(std::size_t count) {
        if (count > bytes_.size() - size_) {
            grow(count);
        }
        std::uint8_t* at = bytes_.data() + size_;
        size_ += count;
        return at;
    }
    void grow(std::size_t count);
    void byte(std::uint8_t value) { *append(1) = value; }
    void record(RecordType type) { byte(static_cast<std::uint8_t>(type)); }
    void fixed(std::uint64_t value, int width);
    void lengthPrefixedString(std::string_view text);
    void classInfo(std::int32_t id, std::string_view className,
                   std::span<const MemberSpec> members);
    void memberTypes(std::span<const MemberSpec> members);
    // The id of a string equal to text written before, or 0.
    std::int32_t findWritten(std::string_view text) const;
    void rememberWritten(std::string_view text, std::int32_t id);

    StringSharing sharing_;
    std::int32_t nextId_ = 1;
    // The strings of a save record fit in place; further ones go to a hash map, so a record
    // with many strings still writes in linear time.
    std::array<WrittenString, 8> firstStrings_;
    std::size_t firstStringCount_ = 0;
    std::unordered_map<std::string_view, std::int32_t> moreStrings_;
    // The output, sized to its capacity; the first size_ bytes are written.
    std::vector<std::uint8_t> bytes_;
    std::size_t size_ = 0;
};

}  // namespace game::nrbf
