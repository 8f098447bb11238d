#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 text as code points. Well-formed means what the Unicode standard says: no stray
// continuation byte, no truncated or overlong sequence, no surrogate, nothing above U+10FFFF.
class Utf8 {
public:
    // Bytes of the well-formed sequence at the start of text, or 0 when text does not start with
    // one (or is empty).
    static std::size_t sequenceLength(const std::uint8_t* text, std::size_t available);
    static bool isValid(std::string_view text);
    // Characters of well-formed text as a reader counts them (continuation bytes count none).
    static std::size_t length(std::string_view text);
    // The code points of text, or nothing when it is not well-formed; then badOffset holds the
    // byte offset of the first fault. Texts from data files: the caller reports the fault.
    static std::optional<std::u32string> decode(std::string_view text,
                                                std::size_t* badOffset = nullptr);
    // The text with each maximal ill-formed part replaced by U+FFFD, the replacement the Unicode
    // standard recommends, for text that must be shown or kept whatever its bytes.
    static std::string withReplacements(std::string_view text);
    static std::string encode(char32_t codepoint);
};

}  // namespace engine
