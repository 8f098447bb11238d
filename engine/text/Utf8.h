#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 text as code points. Texts come from data files, so malformed bytes are a data fault that
// the caller reports, never something to guess around.
class Utf8 {
public:
    // The code points of text, or nothing when it is not well-formed UTF-8 (a stray continuation
    // byte, a truncated or overlong sequence, a surrogate or a value above U+10FFFF); then
    // badOffset holds the byte offset of the first fault.
    static std::optional<std::u32string> decode(std::string_view text,
                                                std::size_t* badOffset = nullptr);
    static std::string encode(char32_t codepoint);
};

}  // namespace engine
