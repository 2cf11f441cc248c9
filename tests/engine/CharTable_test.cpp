/*
 * Checks how the lines of a character table are sorted into symbol and word entries, and which
 * entry the bytes of a text then match. TableOf feeds lines straight to the loader, while the
 * CharTableFile tests write real files and go through LoadCharTable, so encodings and failures are
 * covered too. Word and Symbol call the two matchers and return text and consumed count together
 * as a Piece. The two kinds of entry are searched separately: a word that is not found gives an
 * empty text and 0, a symbol that is not found gives # and 1.
 */
#include "CharTable.h"
#include "Errors.h"

#include <gtest/gtest.h>

#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace orvimo;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

TActiveTable TableOf(const std::vector<std::u16string>& lines) {
    TActiveTable table;
    LoadCharTableLines(table, lines, "test.tbl");
    return table;
}

// What a matcher returned: the text and the number of bytes it took, compared as one value so that
// neither can be wrong unnoticed.
struct Piece {
    std::u16string Text;
    int Consumed;
    bool operator==(const Piece&) const = default;
};

// Characters from 0x80 up are written as hex escapes to keep the messages plain ASCII. The switch
// back to decimal matters, since Consumed goes through the same stream afterwards.
std::ostream& operator<<(std::ostream& os, const Piece& p) {
    os << '"';
    for (char16_t c : p.Text)
        if (c < 0x80)
            os << char(c);
        else
            os << "\\u" << std::hex << int(c) << std::dec;
    return os << "\" consuming " << p.Consumed;
}

// Text and count start as junk and 99, so a matcher that leaves an output unwritten fails the
// comparison. The count needs its own uint8_t because the matcher writes through a reference of
// that type, and the length is narrowed too, so at most 255 bytes can be passed.
Piece Word(const TActiveTable& table, std::vector<uint8_t> bytes) {
    Piece p{u"junk", 99};
    uint8_t consumed = 99;
    MatchTableWord(table, bytes.data(), consumed, uint8_t(bytes.size()), p.Text);
    p.Consumed = consumed;
    return p;
}

Piece Symbol(const TActiveTable& table, std::vector<uint8_t> bytes) {
    Piece p{u"junk", 99};
    uint8_t consumed = 99;
    MatchTableSymbol(table, bytes.data(), consumed, uint8_t(bytes.size()), p.Text);
    p.Consumed = consumed;
    return p;
}

} // namespace

// Of the 17 lines seven become symbols and four become words. One character after the equals sign
// makes a symbol, while none or several make a word, which is why "41=A " with its trailing space
// is a word. Lines without an equals sign can still be symbols, as *FE is the character * with key
// FE. Dropped are 4=A, 123=B, FE, the empty line, the plain text and x=1=2.
TEST(CharTable, SortsTheLinesOfAFileIntoEntries) {
    const TActiveTable table = TableOf({u"41=A", u"3D==", u"8140=Hello", u"41=A ", u"=A", u"4=A",
                                        u"123=B", u"*FE", u"FE", u"*fe", u"F0**=Wait", u"F0**=W",
                                        u"", u"plain text", u"8142=", u"\u00E9C3", u"x=1=2"});
    EXPECT_EQ(table.FileName, fs::path("test.tbl"));
    // The counts are asserted before the loops, since these index the entries by the expected
    // length.
    ASSERT_EQ(table.SymbolCount, 7u);
    const std::pair<char16_t, std::string> symbols[] = {
        {u'A', "41"}, {u'=', "3D"},   {u'A', ""},       {u'*', "FE"},
        {u'*', "fe"}, {u'W', "F0**"}, {u'\u00E9', "C3"}};
    for (size_t i = 0; i < std::size(symbols); ++i) {
        EXPECT_EQ(table.Symbols[i].Ch, symbols[i].first) << i;
        EXPECT_EQ(table.Symbols[i].Hex, symbols[i].second) << i;
    }
    ASSERT_EQ(table.WordCount, 4u);
    const std::pair<std::u16string, std::string> words[] = {
        {u"Hello", "8140"}, {u"A ", "41"}, {u"Wait", "F0**"}, {u"", "8142"}};
    for (size_t i = 0; i < std::size(words); ++i) {
        EXPECT_EQ(table.Words[i].Text, words[i].first) << i;
        EXPECT_EQ(table.Words[i].Hex, words[i].second) << i;
    }
}

// Entries that were stored can still be unreachable: =A has an empty key and matches nothing, so
// 0x12 gives # and not A. For F0 07 the byte after the prefix is written into the text as two hex
// digits. With F0 alone the count is still 2, so a caller that advances by it can step past the
// end of its block.
TEST(CharTable, LooksUpTheEdgeCasesOfAFile) {
    const TActiveTable table =
        TableOf({u"41=A", u"3D==", u"8140=Hello", u"=A", u"*FE", u"*fe", u"F0**=Wait"});
    const struct {
        std::vector<uint8_t> bytes;
        Piece word, symbol;
    } cases[] = {
        {{0x41, 0x00}, {u"", 0}, {u"A", 1}},
        {{0x3D}, {u"", 0}, {u"=", 1}},
        {{0x81, 0x40, 0x00, 0x00}, {u"Hello", 2}, {u"#", 1}},
        {{0x81}, {u"", 0}, {u"#", 1}}, // the key is longer than the bytes looked at
        {{0xFE}, {u"", 0}, {u"*", 1}},
        {{0xF0, 0x07}, {u"[:Wait07]", 2}, {u"#", 1}},
        {{0xF0}, {u"[:Wait]", 2}, {u"#", 1}}, // F0 is the last byte of the block
        {{0x12}, {u"", 0}, {u"#", 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Word(table, c.bytes), c.word);
        EXPECT_EQ(Symbol(table, c.bytes), c.symbol);
    }
}

// The order in the file decides, not the length of the key: 41=xy placed before 4142=yz takes one
// byte and hides the longer key. A symbol such as 41=x does not compete, because the word search
// does not look at symbols.
TEST(CharTable, TheFirstMatchInFileOrderWinsWithinEachKind) {
    const TActiveTable symbolFirst = TableOf({u"41=x", u"4142=yz"});
    EXPECT_EQ(Word(symbolFirst, {0x41, 0x42}), (Piece{u"yz", 2}));

    const TActiveTable shortFirst = TableOf({u"41=xy", u"4142=yz"});
    EXPECT_EQ(Word(shortFirst, {0x41, 0x42}), (Piece{u"xy", 1}));

    const TActiveTable same = TableOf({u"41=a", u"41=b", u"4142=one", u"4142=two"});
    EXPECT_EQ(Symbol(same, {0x41}), (Piece{u"a", 1}));
    EXPECT_EQ(Word(same, {0x41, 0x42}), (Piece{u"one", 2}));
}

// AddTableEntry stores keys as given, so one that can never match does no more than sit in the
// list. The bytes are compared as upper-case hex digits: 41 4F reads 414F and begins with 414,
// while 41 3F reads 413F and does not.
TEST(CharTable, KeysMatchOnlyAsUpperCaseDigitsWithinTheBytesLookedAt) {
    TActiveTable table;
    AddTableEntry(table, u"4a", u"lower");
    AddTableEntry(table, u"4G", u"bad");
    AddTableEntry(table, u"010203040", u"nine digits");
    AddTableEntry(table, u"01020304**", u"Pa");
    AddTableEntry(table, u"414", u"three");
    EXPECT_EQ(Word(table, {0x4A}), (Piece{u"", 0}));
    // A prefix of 8 digits takes all four bytes; the parameter byte lies beyond them.
    EXPECT_EQ(Word(table, {1, 2, 3, 4}), (Piece{u"[:Pa]", 5}));
    // Three bytes give six digits, too few for the eight-digit prefix.
    EXPECT_EQ(Word(table, {1, 2, 3}), (Piece{u"", 0}));
    // Three digits consume one byte; the next position is the byte whose high digit matched.
    EXPECT_EQ(Word(table, {0x41, 0x4F}), (Piece{u"three", 1}));
    EXPECT_EQ(Word(table, {0x41, 0x3F}), (Piece{u"", 0}));
}

TEST(CharTable, EmptyTextsAndOneDigitKeys) {
    // A plain entry without text yields nothing and the walk goes on to the next.
    const TActiveTable table = TableOf({u"4142=", u"41=ab", u"F0**=", u"x4", u"4142=later"});
    EXPECT_EQ(Word(table, {0x41, 0x42}), (Piece{u"ab", 1}));
    // Unlike a plain entry, one with a parameter is used even without a text, because the
    // parameter byte alone gives it something to show.
    EXPECT_EQ(Word(table, {0xF0, 0x12}), (Piece{u"[:12]", 2}));
    // A one-digit key still consumes the byte it matched.
    EXPECT_EQ(Symbol(table, {0x4C}), (Piece{u"x", 1}));

    const TActiveTable empty;
    EXPECT_EQ(Word(empty, {0x00}), (Piece{u"", 0}));
    EXPECT_EQ(Symbol(empty, {0x00}), (Piece{u"#", 1}));
}

// The two-character texts make words of all 65539 entries. The list stops at 65535 and the last
// four are dropped silently, while the symbol added afterwards still finds room in its own list.
TEST(CharTable, WordsPastTheCountAreDropped) {
    TActiveTable table;
    for (int i = 0; i < 65536 + 3; ++i)
        AddTableEntry(table, u"00", u"w" + std::u16string(1, char16_t(u'0' + i % 10)));
    AddTableEntry(table, u"41", u"s");
    EXPECT_EQ(table.WordCount, 65535u);
    EXPECT_EQ(table.Words.size(), 65535u);
    EXPECT_EQ(table.SymbolCount, 1u);
}

TEST(CharTable, ClearEmptiesAndAddGoesOnFromTheCounts) {
    TActiveTable table = TableOf({u"41=A", u"4142=AB"});
    ClearCharTable(table);
    EXPECT_TRUE(table.FileName.empty());
    EXPECT_EQ(table.SymbolCount, 0u);
    EXPECT_EQ(table.WordCount, 0u);
    EXPECT_EQ(Symbol(table, {0x41}), (Piece{u"#", 1}));
    AddTableEntry(table, u"42", u"B");
    EXPECT_EQ(table.SymbolCount, 1u);
    EXPECT_EQ(Symbol(table, {0x42}), (Piece{u"B", 1}));
}

// Gives each test its own temporary directory. Dir refers to the path held by Temp, so Temp has to
// stay declared before it.
class CharTableFile : public ::testing::Test {
protected:
    orvimo::test::TempDir Temp;
    const fs::path& Dir = Temp.Path();
    fs::path Write(const fs::path& name, std::string_view bytes) { return Temp.Write(name, bytes); }
};

// Each file maps 41 to the euro sign, in UTF-16 of both byte orders, in UTF-8 and, without a mark,
// in Windows-1252, where it is byte 80. The line ends differ as well: CR LF, LF, CR and none.
TEST_F(CharTableFile, LoadsEachEncodingAndReplacesTheLastLoad) {
    // The literals are split because an escape would otherwise swallow the digit after it: \0
    // followed by 4 would become the single character \04. The s suffix keeps the zero bytes in
    // the string.
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"le.tbl", "\xFF\xFE"
                   "4\0"
                   "1\0=\0\xAC\x20\r\0\n\0"s},
        {"be.tbl", "\xFE\xFF"
                   "\0"
                   "4\0"
                   "1\0=\x20\xAC\0\n"s},
        {"utf8.tbl", "\xEF\xBB\xBF"
                     "41=\xE2\x82\xAC\r"s},
        {"ansi.tbl", "41=\x80"s},
    };
    TActiveTable table;
    for (const auto& f : files) {
        // This entry must be gone after the load, so a loader that only appended would leave two
        // symbols.
        AddTableEntry(table, u"42", u"left over");
        const fs::path file = Write(fs::path(u8"\u00FC_") += f.name, f.bytes);
        LoadCharTable(table, file);
        EXPECT_EQ(table.FileName, file);
        ASSERT_EQ(table.SymbolCount, 1u) << f.name;
        EXPECT_EQ(table.WordCount, 0u) << f.name;
        EXPECT_EQ(table.Symbols[0].Ch, u'\u20AC') << f.name;
        EXPECT_EQ(table.Symbols[0].Hex, "41") << f.name;
    }
}

// Without a mark the bytes are not taken as UTF-16, and the text ends at the zero after the star.
// A lone star makes no entry, and the later 41=A is not reached. The load still counts as done, so
// the file name is set.
TEST_F(CharTableFile, AUtf16FileWithoutMarkEndsAtItsFirstZeroByte) {
    TActiveTable table;
    LoadCharTable(table, Write("nomark.tbl", "*\0F\0E\0\n\0"
                                             "41=A\0"s));
    EXPECT_FALSE(table.FileName.empty());
    EXPECT_EQ(table.SymbolCount, 0u);
    EXPECT_EQ(table.WordCount, 0u);
}

// The first load gives the table something to lose. When the second one throws, the old entries
// and name are gone as well, so a caller that catches the error holds an empty table and not the
// previous one.
TEST_F(CharTableFile, AFailedLoadLeavesNoTable) {
    TActiveTable table;
    LoadCharTable(table, Write(u8"\u6F22.tbl", "41=A\n4142=AB\n"));
    ASSERT_EQ(table.SymbolCount, 1u);
    EXPECT_THROW(LoadCharTable(table, Dir / "missing.tbl"), EInOutError);
    EXPECT_TRUE(table.FileName.empty());
    EXPECT_EQ(table.SymbolCount, 0u);
    EXPECT_EQ(table.WordCount, 0u);
}
