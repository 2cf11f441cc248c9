#include "Errors.h"
#include "HexText.h"

#include <gtest/gtest.h>

#include <string>

using namespace orvimo;

TEST(HexToInt, ReadsPlainHexadecimal) {
    struct Case {
        std::string text;
        uint32_t value;
    };
    const Case cases[] = {
        {"", 0},
        {"ff", 0xFF},
        {"FF", 0xFF},
        {"fF", 0xFF},
        {"08000000", 0x08000000},
        {"F8000000", 0xF8000000},
        {"123456789", 0x23456789},
        {"0000000000000010", 0x10},
        {std::string(292, '0') + "0000ABCD", 0xABCD},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexToInt(c.text), c.value) << c.text;
}

TEST(HexToInt, NamesTheBadCharacterNearestTheEnd) {
    struct Case {
        std::string text;
        std::string named;
    };
    const std::string replacement = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"1G", "G"},
        {" 1", " "},
        {"0x10", "x"},
        {"-1", "-"},
        {"G1x", "x"},
        // Typed text arrives as UTF-8: a character of any length is quoted whole, also where
        // the weight has long wrapped to 0.
        {"Ä1", "Ä"},
        {"F8000000ß", "ß"},
        {"ä12345678", "ä"},
        {"12中34", "中"},
        {"€100", "€"},
        {"1😀2", "😀"},
        {"a😀éb", "é"},
        // Bytes that make no character stand for U+FFFD, so that the message stays UTF-8: a lead
        // byte without its continuation, a continuation without its lead, one continuation too
        // many, an overlong form, a surrogate, a code point past U+10FFFF.
        {std::string("\xC4") + "1", replacement},
        {"1\x80", replacement},
        {"\xE2\x82\xAC\x80", replacement},
        {"\xC0\xAF", replacement},
        {"\xED\xA0\x80", replacement},
        {"\xF4\x90\x80\x80", replacement},
    };
    for (const auto& c : cases) {
        try {
            HexToInt(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + c.named + "' is not a valid integer value")
                << c.text;
        }
    }
}

TEST(IsHexString, AcceptsOnlyNonEmptyHexDigits) {
    EXPECT_FALSE(IsHexString(""));
    EXPECT_TRUE(IsHexString("abc"));
    EXPECT_TRUE(IsHexString("ABC"));
    EXPECT_FALSE(IsHexString("12 "));
    EXPECT_FALSE(IsHexString("0x10"));
    EXPECT_FALSE(IsHexString("$FF"));
}

TEST(NextMultiple, CountsWholePieces) {
    const int32_t cases[][3] = {{-1, 16, 16}, {0, 16, 16}, {15, 16, 16}, {16, 16, 32},
                                {-1, 8, 8},   {8, 8, 16},  {-1, 1, 0},   {4, 1, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(NextMultiple(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}
