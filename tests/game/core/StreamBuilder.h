/*
 * Appends the pieces of a stream to a public byte vector, integers with their lowest byte first.
 * The methods return the builder, so calls chain in the order the bytes must appear. Ids, order
 * and completeness are not checked and are up to the caller.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Raw bytes of a hand-made binary object stream, for encodings our writer never produces.
class StreamBuilder {
public:
    StreamBuilder& u8(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    StreamBuilder& i32(std::int32_t value) { return fixed(static_cast<std::uint32_t>(value), 4); }
    StreamBuilder& i64(std::int64_t value) { return fixed(static_cast<std::uint64_t>(value), 8); }
    // A string with its 7-bit encoded length in front.
    StreamBuilder& str(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        // Each byte carries seven bits, lowest first, and its top bit says that more follow. A
        // length of 300 becomes AC 02, while 127 fits in one byte.
        while (length >= 0x80) {
            u8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        u8(static_cast<std::uint8_t>(length));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    StreamBuilder& header(std::int32_t rootId) { return u8(0).i32(rootId).i32(-1).i32(1).i32(0); }
    StreamBuilder& library(std::int32_t id, std::string_view name) {
        return u8(12).i32(id).str(name);
    }
    StreamBuilder& string(std::int32_t id, std::string_view text) {
        return u8(6).i32(id).str(text);
    }
    StreamBuilder& reference(std::int32_t id) { return u8(9).i32(id); }
    StreamBuilder& end() { return u8(11); }

    std::vector<std::uint8_t> bytes;

private:
    StreamBuilder& fixed(std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i) {
            // Shifting gives the same order on every host: i32(1) becomes 01 00 00 00.
            u8(static_cast<std::uint8_t>(value >> (8 * i)));
        }
        return *this;
    }
};
