/*
 * Checks the conversion between Windows-1252 bytes and UTF-16 in both directions. Bytes survive
 * the round trip, whereas characters without a place in the code page come back as question marks.
 */
#include "CodePage.h"

#include <gtest/gtest.h>

#include <string>

using namespace orvimo;

TEST(CodePage, ReadsEveryByteAsWindows1252) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::u16string text = AnsiToUnicode(all);
    ASSERT_EQ(text.size(), 256u);
    for (int b = 0; b < 0x80; ++b)
        EXPECT_EQ(text[b], char16_t(b));
    for (int b = 0xA0; b < 0x100; ++b)
        EXPECT_EQ(text[b], char16_t(b));
    // Samples from the range where 1252 differs from Latin-1. The undefined bytes 81, 8D, 8F, 90
    // and 9D become the control characters of the same value, which is what lets them return
    // unchanged below.
    const struct {
        int byte;
        char16_t ch;
    } high[] = {{0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F},
                {0x90, 0x0090}, {0x92, 0x2019}, {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178}};
    for (const auto& h : high)
        EXPECT_EQ(text[h.byte], h.ch) << h.byte;

    // Every byte comes back, the five undefined ones included.
    EXPECT_EQ(UnicodeToAnsi(text), all);
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    const struct {
        std::u16string text;
        std::string bytes;
    } cases[] = {
        {u"", ""},
        {u"A\u20AC\u00E9", "A\x80\xE9"},
        {u"\u0080", "?"},          // a C1 control that 1252 puts elsewhere
        {u"\u4E2D\u6587", "??"},   // one '?' per character
        {u"a\U0001F600b", "a?b"},  // a surrogate pair is one character
        {u"\xD800z\xDC00", "?z?"}, // lone surrogates
        {std::u16string(1, u'\0'), std::string(1, '\0')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnicodeToAnsi(c.text), c.bytes) << c.bytes;
}
