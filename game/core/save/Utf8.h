#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// UTF-8 as the stream's strings use it. The standard reader decodes ill-formed bytes to U+FFFD
// rather than failing, so a string of the stream is kept as its raw bytes and decoded only when
// the game takes it.
namespace game::nrbf::utf8 {

// Bytes of the well-formed sequence at the start of text (no overlong forms, no surrogates,
// nothing above U+10FFFF), or 0 when text does not start with one.
std::size_t sequenceLength(const std::uint8_t* text, std::size_t available);
bool isValid(std::string_view text);
// The text with each maximal ill-formed part replaced by U+FFFD, the replacement the Unicode
// standard recommends and the standard reader makes.
std::string decoded(std::string_view text);

}  // namespace game::nrbf::utf8
