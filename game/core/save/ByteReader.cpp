/*
 * Holds the longer and the failing paths of a cursor over the stream's bytes. The inline reads in
 * the header come here when a string needs a longer prefix or a check fails. Problems end in fail,
 * which throws, so callers have no result to test.
 */
#include "game/core/save/ByteReader.h"

#include <string>

#include "engine/text/Utf8.h"

#include "game/core/save/NrbfReadError.h"

namespace game::nrbf {

void ByteReader::fail(std::size_t at, const std::string& message) const {
    throw NrbfReadError(at, message);
}

void ByteReader::failShort(std::size_t count) const {
    // The subtraction cannot wrap, as require calls this only when count exceeds what is left: 8
    // wanted with 3 left reports 5.
    fail(offset_, "the stream ends " + std::to_string(count - remaining()) +
                      " byte(s) before the value is complete");
}

std::int32_t ByteReader::count(const char* what) {
    const std::size_t at = offset_;
    const std::int32_t value = i32();
    if (value < 0) {
        fail(at, std::string(what) + " is negative (" + std::to_string(value) + ")");
    }
    return value;
}

std::uint32_t ByteReader::lengthPrefix() {
    // Strings shorter than 128 bytes have a one-byte prefix.
    if (offset_ < bytes_.size() && bytes_[offset_] < 0x80) {
        return bytes_[offset_++];
    }
    // Seven bits per byte, lowest first, with the top bit meaning more follow: AC 02 gives 0x2C +
    // (2 << 7) = 300.
    const std::size_t at = offset_;
    std::uint32_t length = 0;
    for (int i = 0; i < 5; ++i) {
        const std::uint8_t byte = u8();
        // The fifth byte supplies bits 28 to 30, so 7 is its largest value.
        if (i == 4 && byte > 0x07) {
            fail(at, "string length prefix is larger than 2^31 - 1");
        }
        length |= std::uint32_t{byte & 0x7Fu} << (7 * i);
        if ((byte & 0x80) == 0) {
            return length;
        }
    }
    fail(at, "string length prefix is longer than 5 bytes");
}

std::string_view ByteReader::anyLengthPrefixedString() {
    const std::size_t at = offset_;
    const std::uint32_t length = lengthPrefix();
    if (length > remaining()) {
        fail(at, "string length " + std::to_string(length) + " runs past the end of the stream");
    }
    const std::uint8_t* text = bytes_.data() + offset_;
    offset_ += length;
    return {reinterpret_cast<const char*>(text), length};
}

void ByteReader::utf8Char() {
    require(1);
    const std::size_t sequence = engine::Utf8::sequenceLength(bytes_.data() + offset_, remaining());
    if (sequence == 0) {
        fail(offset_, "character is not valid UTF-8");
    }
    offset_ += sequence;
}

}  // namespace game::nrbf
