#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

TEST(Utf8Test, DecodesEveryLengthAndEncodesBack) {
    const std::string text = "aã語😀\U0010FFFF";  // one, two, three and four bytes, the last one
    const std::optional<std::u32string> decoded = Utf8::decode(text);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, (std::u32string{U'a', U'ã', U'語', U'😀', U'\U0010FFFF'}));
    EXPECT_TRUE(Utf8::isValid(text));
    EXPECT_EQ(Utf8::length(text), 5u);
    EXPECT_EQ(Utf8::withReplacements(text), text);
    std::string encoded;
    for (char32_t c : *decoded) {
        encoded += Utf8::encode(c);
    }
    EXPECT_EQ(encoded, text);
}

// Each fault: where decoding stops, and what is shown instead (one U+FFFD per maximal ill-formed
// part).
TEST(Utf8Test, RefusesMalformedBytesNamesTheFirstAndReplacesEachMaximalPart) {
    struct Case {
        std::string bytes;
        std::size_t badOffset;
        std::string replaced;
    };
    const Case cases[] = {
        {"ok\x80", 2, "ok\uFFFD"},                                  // stray continuation
        {"\x80\xBF", 0, "\uFFFD\uFFFD"},                            // two of them
        {"ab\xC3", 2, "ab\uFFFD"},                                  // truncated at the end
        {"\xE2\x82x", 0, "\uFFFDx"},                                // cut short by a letter
        {"\xF0\x9F\x90", 0, "\uFFFD"},                              // four bytes, three there
        {"\xC0\xAF", 0, "\uFFFD\uFFFD"},                            // overlong '/'
        {"\xE0\x80\xAF", 0, "\uFFFD\uFFFD\uFFFD"},                  // overlong three-byte
        {"\xF0\x8F\xBF\xBF", 0, "\uFFFD\uFFFD\uFFFD\uFFFD"},        // overlong four-byte
        {"x\xED\xA0\x80", 1, "x\uFFFD\uFFFD\uFFFD"},                // a surrogate
        {"\xF4\x90\x80\x80", 0, "\uFFFD\uFFFD\uFFFD\uFFFD"},        // above U+10FFFF
        {"\xF5\x80", 0, "\uFFFD\uFFFD"},                            // a lead past U+10FFFF
        {"e\xFFn", 1, "e\uFFFDn"},                                  // never a UTF-8 byte
        {"a\xF1\x80\x80\xE1\x80\xC2z", 1, "a\uFFFD\uFFFD\uFFFDz"},  // three cut short in a row
    };
    for (const Case& c : cases) {
        std::size_t bad = 99;
        EXPECT_FALSE(Utf8::decode(c.bytes, &bad)) << c.replaced;
        EXPECT_EQ(bad, c.badOffset) << c.replaced;
        EXPECT_FALSE(Utf8::isValid(c.bytes)) << c.replaced;
        EXPECT_EQ(Utf8::withReplacements(c.bytes), c.replaced);
    }
}

}  // namespace
}  // namespace engine
