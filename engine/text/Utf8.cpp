/*
 * Checks, decodes, repairs and encodes UTF-8. lead() and sequencePart() hold the rules for
 * well-formed bytes; sequenceLength() reduces their answer to a length or 0, and isValid() and
 * decode() step through the text by it. withReplacements() calls sequencePart() directly, because
 * it also needs the length of a broken part. length() and encode() apply no such checks and rely
 * on their input.
 */
#include "engine/text/Utf8.h"

#include <cstring>

namespace engine {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length a lead byte announces and the range its first continuation byte must lie in, which
// rules out overlong forms, surrogates and code points above U+10FFFF; length 0 for a byte that
// cannot lead.
struct Lead {
    std::size_t length;
    std::uint8_t low;
    std::uint8_t high;
};

Lead lead(std::uint8_t byte) {
    if (byte < 0x80) {
        return {1, 0, 0};
    }
    // C0 and C1 are left out because they could only start overlong forms: C1 BF would spell
    // U+007F, which fits one byte.
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    // After E0, a second byte below A0 would give a value under U+0800, which fits two bytes.
    if (byte == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    // ED A0 would begin the surrogates at U+D800, so the second byte stops at 9F.
    if (byte == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (byte >= 0xE1 && byte <= 0xEF) {
        return {3, 0x80, 0xBF};
    }
    // After F0, a second byte below 90 would give a value under U+10000, which fits three bytes.
    if (byte == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    // F4 90 would begin at U+110000, past the last code point, so the second byte stops at 8F.
    if (byte == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    if (byte >= 0xF1 && byte <= 0xF3) {
        return {4, 0x80, 0xBF};
    }
    return {0, 0, 0};
}

// How many bytes from text on belong to the sequence its first byte starts: all of a well-formed
// one, else the maximal part that could still have begun one (at least 1). complete tells which.
std::size_t sequencePart(const std::uint8_t* text, std::size_t available, bool& complete) {
    const Lead first = lead(text[0]);
    complete = first.length == 1;
    if (first.length <= 1) {
        return 1;
    }
    std::size_t taken = 1;
    while (taken < first.length && taken < available) {
        // Only the first continuation byte has a special range. E2 82 41 stops at 41 and returns
        // 2, incomplete; F0 80 returns 1, since 80 is below the 90 that F0 demands.
        const std::uint8_t low = taken == 1 ? first.low : 0x80;
        const std::uint8_t high = taken == 1 ? first.high : 0xBF;
        if (text[taken] < low || text[taken] > high) {
            return taken;
        }
        ++taken;
    }
    complete = taken == first.length;
    return taken;
}

bool isAscii(const std::uint8_t* text, std::size_t length) {
    std::uint64_t highBits = 0;
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        // Copied because text + i need not be aligned for a 64-bit read.
        std::memcpy(&word, text + i, sizeof word);
        highBits |= word;
    }
    for (; i < length; ++i) {
        highBits |= text[i];
    }
    // An ASCII byte has its top bit clear, so one set bit in the combined word betrays another
    // byte. The mask covers all eight positions, so byte order does not matter.
    return (highBits & 0x8080808080808080u) == 0;
}

const std::uint8_t* bytesOf(std::string_view text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

}  // namespace

std::size_t Utf8::sequenceLength(const std::uint8_t* text, std::size_t available) {
    // sequencePart() reads the first byte unconditionally, so empty input must stop here.
    if (available == 0) {
        return 0;
    }
    bool complete = false;
    const std::size_t length = sequencePart(text, available, complete);
    return complete ? length : 0;
}

bool Utf8::isValid(std::string_view text) {
    const std::uint8_t* bytes = bytesOf(text);
    // Plain ASCII, and empty text, skips the walk through the sequences.
    if (isAscii(bytes, text.size())) {
        return true;
    }
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(bytes + i, text.size() - i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::size_t Utf8::length(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        // Continuation bytes have the form 10xxxxxx, so C3 A9 counts as one.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

std::optional<std::u32string> Utf8::decode(std::string_view text, std::size_t* badOffset) {
    const std::uint8_t* bytes = bytesOf(text);
    std::u32string codepoints;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(bytes + i, text.size() - i);
        if (length == 0) {
            if (badOffset != nullptr) {
                *badOffset = i;
            }
            return std::nullopt;
        }
        // The lead keeps 7, 5, 4 or 3 bits of the value, each continuation byte 6.
        char32_t value = length == 1 ? bytes[i] : (bytes[i] & (0x7F >> length));
        // For E2 82 AC the lead leaves 2, then 82 makes it 0x82 and AC makes it 0x20AC.
        for (std::size_t k = 1; k < length; ++k) {
            value = (value << 6) | (bytes[i + k] & 0x3F);
        }
        codepoints.push_back(value);
        i += length;
    }
    return codepoints;
}

std::string Utf8::withReplacements(std::string_view text) {
    if (isValid(text)) {
        return std::string(text);
    }
    const std::uint8_t* bytes = bytesOf(text);
    std::string result;
    // Leaves room for two replacements; with more, the string may have to grow.
    result.reserve(text.size() + 2 * kReplacement.size());
    for (std::size_t i = 0; i < text.size();) {
        bool complete = false;
        const std::size_t length = sequencePart(bytes + i, text.size() - i, complete);
        // 41 E2 82 42 becomes A, one U+FFFD for the two broken bytes, then B. A part is at least
        // one byte long, so the loop moves on.
        result.append(complete ? text.substr(i, length) : kReplacement);
        i += length;
    }
    return result;
}

// The reverse of decode() for one code point: U+20AC gives E2 82 AC. The value is not checked, so
// the caller must pass neither a surrogate nor anything above U+10FFFF.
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
