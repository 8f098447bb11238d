#include "game/core/save/ByteReader.h"

#include <string>

#include "game/core/save/NrbfReadError.h"

namespace nrbf {
namespace {

// Length of the UTF-8 sequence that starts with lead, or 0 when lead cannot start one.
std::size_t utf8SequenceLength(std::uint8_t lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// True when the sequence of the given length at text is well-formed UTF-8 (no overlong forms,
// no surrogates, nothing above U+10FFFF).
bool validSequence(const std::uint8_t* text, std::size_t length) {
    for (std::size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) {
            return false;
        }
    }
    if (length == 3) {
        if (text[0] == 0xE0 && text[1] < 0xA0) {
            return false;
        }
        if (text[0] == 0xED && text[1] >= 0xA0) {
            return false;
        }
    }
    if (length == 4) {
        if (text[0] == 0xF0 && text[1] < 0x90) {
            return false;
        }
        if (text[0] == 0xF4 && text[1] >= 0x90) {
            return false;
        }
    }
    return true;
}

}  // namespace

void ByteReader::fail(std::size_t at, const std::string& message) const {
    throw NrbfReadError(at, message);
}

void ByteReader::failShort(std::size_t count) const {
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
    const std::size_t at = offset_;
    std::uint32_t length = 0;
    for (int i = 0; i < 5; ++i) {
        const std::uint8_t byte = u8();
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
    if (!isAscii(text, length)) {
        checkUtf8(text, length);
    }
    offset_ += length;
    return {reinterpret_cast<const char*>(text), length};
}

void ByteReader::checkUtf8(const std::uint8_t* text, std::size_t length) const {
    for (std::size_t i = 0; i < length;) {
        if (text[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t sequence = utf8SequenceLength(text[i]);
        if (sequence == 0 || i + sequence > length || !validSequence(text + i, sequence)) {
            fail(offset_ + i, "string is not valid UTF-8");
        }
        i += sequence;
    }
}

void ByteReader::utf8Char() {
    const std::size_t at = offset_;
    const std::size_t sequence = utf8SequenceLength(u8());
    if (sequence == 0) {
        fail(at, "character is not valid UTF-8");
    }
    offset_ = at;
    require(sequence);
    if (!validSequence(bytes_.data() + at, sequence)) {
        fail(at, "character is not valid UTF-8");
    }
    offset_ += sequence;
}

}  // namespace nrbf
