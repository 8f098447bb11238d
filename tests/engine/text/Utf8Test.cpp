#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

TEST(Utf8Test, DecodesEveryLengthAndEncodesBack) {
    const std::string text = "aã語😀";  // one, two, three and four bytes
    const std::optional<std::u32string> decoded = Utf8::decode(text);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, (std::u32string{U'a', U'ã', U'語', U'😀'}));
    std::string encoded;
    for (char32_t c : *decoded) {
        encoded += Utf8::encode(c);
    }
    EXPECT_EQ(encoded, text);
}

TEST(Utf8Test, RefusesMalformedBytesAndNamesTheFirstBadOne) {
    struct Case {
        std::string bytes;
        std::size_t badOffset;
    };
    const Case cases[] = {
        {"ok\x80", 2},            // stray continuation byte
        {"ab\xC3", 2},            // truncated two-byte sequence
        {"\xC0\xAF", 0},          // overlong '/'
        {"\xE0\x80\xAF", 0},      // overlong three-byte form
        {"x\xED\xA0\x80", 1},     // a surrogate
        {"\xF4\x90\x80\x80", 0},  // above U+10FFFF
        {"\xE3\x81"
         "a",
         0},  // continuation replaced by a plain byte
    };
    for (const Case& c : cases) {
        std::size_t bad = 99;
        EXPECT_FALSE(Utf8::decode(c.bytes, &bad)) << c.badOffset;
        EXPECT_EQ(bad, c.badOffset);
    }
}

}  // namespace
}  // namespace engine
