#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace game::nrbf {

// A cursor over the stream's bytes. Every read checks the bytes left first and throws
// NrbfReadError with the offset where the value starts, so nothing reads past the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return bytes_.size() - offset_; }
    std::size_t size() const { return bytes_.size(); }

    // The small reads are inline: a save file is mostly made of them.
    std::uint8_t u8() {
        require(1);
        return bytes_[offset_++];
    }
    // The next byte without moving past it; -1 at the end of the stream.
    int peek() const { return offset_ < bytes_.size() ? bytes_[offset_] : -1; }
    std::int32_t i32() { return static_cast<std::int32_t>(fixed(4)); }
    std::uint64_t u64() { return fixed(8); }
    // Little-endian unsigned value of 1 to 8 bytes.
    std::uint64_t fixed(std::size_t width) {
        require(width);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            value |= std::uint64_t{bytes_[offset_ + i]} << (8 * i);
        }
        offset_ += width;
        return value;
    }
    void skip(std::size_t count) {
        require(count);
        offset_ += count;
    }
    // A string with the 7-bit encoded byte length in front, as its raw bytes: ill-formed UTF-8 is
    // the reader's to replace (engine/text/Utf8.h). The view points into the stream's bytes.
    std::string_view lengthPrefixedString() {
        // Names and game strings are short: a one-byte length.
        if (offset_ < bytes_.size()) {
            const std::size_t length = bytes_[offset_];
            if (length < 0x80 && length < remaining()) {
                const std::uint8_t* text = bytes_.data() + offset_ + 1;
                offset_ += 1 + length;
                return {reinterpret_cast<const char*>(text), length};
            }
        }
        return anyLengthPrefixedString();
    }
    // One UTF-8 encoded character (the Char primitive).
    void utf8Char();
    // An Int32 count that must not be negative.
    std::int32_t count(const char* what);

    [[noreturn]] void fail(std::size_t at, const std::string& message) const;

private:
    void require(std::size_t count) const {
        if (count > remaining()) {
            failShort(count);
        }
    }
    [[noreturn]] void failShort(std::size_t count) const;
    // lengthPrefixedString for any length, with the errors.
    std::string_view anyLengthPrefixedString();
    std::uint32_t lengthPrefix();

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace game::nrbf
