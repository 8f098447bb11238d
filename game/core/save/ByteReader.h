#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace nrbf {

// A cursor over the stream's bytes. Every read checks the bytes left first and throws
// NrbfReadError with the offset where the value starts, so nothing reads past the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return bytes_.size() - offset_; }
    std::size_t size() const { return bytes_.size(); }

    std::uint8_t u8();
    std::int32_t i32();
    std::uint64_t u64();
    // Little-endian unsigned value of 1 to 8 bytes.
    std::uint64_t fixed(std::size_t width);
    void skip(std::size_t count);
    // A string with the 7-bit encoded byte length in front, checked for valid UTF-8. The view
    // points into the stream's bytes.
    std::string_view lengthPrefixedString();
    // One UTF-8 encoded character (the Char primitive).
    void utf8Char();
    // An Int32 count that must not be negative.
    std::int32_t count(const char* what);

    [[noreturn]] void fail(std::size_t at, const std::string& message) const;

private:
    void require(std::size_t count) const;
    std::uint32_t lengthPrefix();

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace nrbf
