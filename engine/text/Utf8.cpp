#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Length of the sequence a lead byte starts, or 0 for a byte that cannot lead one.
int sequenceLength(unsigned char lead) {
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

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::optional<std::u32string> Utf8::decode(std::string_view text, std::size_t* badOffset) {
    static constexpr char32_t kSmallestOfLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    std::u32string codepoints;
    std::size_t i = 0;
    const auto fail = [&]() -> std::optional<std::u32string> {
        if (badOffset != nullptr) {
            *badOffset = i;
        }
        return std::nullopt;
    };
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = sequenceLength(lead);
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            return fail();
        }
        char32_t value = length == 1 ? lead : (lead & (0x7F >> length));
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if (!isContinuation(next)) {
                return fail();
            }
            value = (value << 6) | (next & 0x3F);
        }
        if (value < kSmallestOfLength[length] || value > 0x10FFFF ||
            (value >= 0xD800 && value <= 0xDFFF)) {
            return fail();
        }
        codepoints.push_back(value);
        i += static_cast<std::size_t>(length);
    }
    return codepoints;
}

std::string Utf8::encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

}  // namespace engine
