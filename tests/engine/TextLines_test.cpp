/*
 * Checks how raw bytes become lines of text. AnsiTextLines and UTF16TextLines cut at a fixed 16
 * bytes or 8 units, while TableTextLines lets the matched table keys decide how far it moves, so
 * its rows can overrun. Small hand-made tables are compared with written-out strings; random ones
 * are compared with ReferenceTableLines, which rebuilds the lines from MatchTableWord and
 * MatchTableSymbol. The random test also holds TTableIndex to those two lookups at each offset.
 * The last two tests pin the limit kMaxTableLineUnits, for the length of a line and for the memory
 * it keeps.
 */
#include "CharTable.h"
#include "CharTableIndex.h"
#include "TextLines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace orvimo;

namespace {

using L = TUnicodeStrings;

// Counts up from first and wraps after 0xFF. With the default start, the runs of up to 32 bytes
// used here end at 0x60, so they hold no control bytes.
std::vector<uint8_t> Iota(size_t n, uint8_t first = 0x41) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(first + i);
    return bytes;
}

std::vector<size_t> Sizes(const L& lines) {
    std::vector<size_t> sizes;
    for (const auto& l : lines)
        sizes.push_back(l.size());
    return sizes;
}

TActiveTable TableOf(const std::vector<std::u16string>& lines) {
    TActiveTable table;
    LoadCharTableLines(table, lines, "t.tbl");
    return table;
}

// The text lines as the two public lookups give them, position by position.
L ReferenceTableLines(const TActiveTable& table, const std::vector<uint8_t>& data) {
    L lines;
    std::u16string line, piece;
    uint32_t lineBytes = 0;
    size_t position = 0;
    while (position < data.size()) {
        // The lookups are offered four bytes at most, and fewer near the end, so that count never
        // reaches past data.
        const auto count = uint8_t(std::min<size_t>(data.size() - position, 4));
        uint8_t consumed = 0;
        // piece outlives the loop turn, so the reference relies on the lookup replacing its old
        // text. The word lookup goes first, and the symbol lookup gets its chance when the word
        // lookup yields no text.
        MatchTableWord(table, data.data() + position, consumed, count, piece);
        if (piece.empty())
            MatchTableSymbol(table, data.data() + position, consumed, count, piece);
        line += piece;
        position += consumed;
        lineBytes += consumed;
        // The overhang is carried over by subtracting 16, not by resetting to zero. Fifteen single
        // bytes and then a two-byte piece make 17: the line closes and the next one starts with 1
        // byte already counted, so it needs just 15 more.
        if (lineBytes >= 16) {
            lines.push_back(line);
            line.clear();
            lineBytes -= 16;
        }
    }
    // The last, short row becomes a line if it has text. Data that ends exactly on a row leaves
    // line empty here and adds nothing.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(TextLines, NoBytesGiveNoLines) {
    // An array cannot have zero elements, so one spare byte supplies a valid pointer while the
    // length of 0 says there is nothing to read.
    const uint8_t none[1] = {};
    EXPECT_TRUE(AnsiTextLines(none, 0).empty());
    EXPECT_TRUE(UTF16TextLines(none, 0).empty());
    EXPECT_TRUE(TableTextLines(TActiveTable{}, none, 0).empty());
}

TEST(TextLines, AnsiGivesOneLinePerRowOf16) {
    const struct {
        size_t bytes;
        std::vector<size_t> sizes;
    } cases[] = {{15, {15}}, {16, {16}}, {17, {16, 1}}, {32, {16, 16}}};
    for (const auto& c : cases) {
        const auto data = Iota(c.bytes);
        EXPECT_EQ(Sizes(AnsiTextLines(data.data(), uint32_t(c.bytes))), c.sizes) << c.bytes;
    }
}

TEST(TextLines, AnsiShowsControlBytesAsDots) {
    std::vector<uint8_t> data(32);
    for (size_t i = 0; i < 32; ++i)
        data[i] = uint8_t(i);
    // These follow the 32 control bytes and make the third row. 0x2E is a real dot; 0x80 and 0x9F
    // show their Windows-1252 characters, and 0x81, which has none there, comes out as U+0081.
    const std::vector<uint8_t> high = {0x20, 0x2E, 0x7F, 0x80, 0x81, 0x9F, 0xA0, 0xFF};
    data.insert(data.end(), high.begin(), high.end());
    const L lines = AnsiTextLines(data.data(), uint32_t(data.size()));
    EXPECT_EQ(lines, (L{std::u16string(16, u'.'), std::u16string(16, u'.'),
                        u" .\u007F\u20AC\u0081\u0178\u00A0\u00FF"}));
}

TEST(TextLines, Utf16ShowsEachUnitOnItsOwn) {
    // Values on both sides of each boundary: units below 0x20 become dots, and so do 0xF900 and
    // 0xFFFF, while lone surrogates and 0xE000 to 0xF8FF are kept as they are. Ten units put the
    // break after the eighth.
    const std::vector<uint16_t> units = {0x0000, 0x001F, 0x0020, 0xD800, 0xDFFF,
                                         0xE000, 0xF8FF, 0xF900, 0xFFFF, 0x4E2D};
    std::vector<uint8_t> data;
    for (uint16_t u : units) {
        data.push_back(uint8_t(u));
        data.push_back(uint8_t(u >> 8));
    }
    data.push_back(0x41); // an odd last byte lies in no unit
    // The length is given in units, not bytes: 10 here for 21 bytes of data.
    const L lines = UTF16TextLines(data.data(), uint32_t(units.size()));
    EXPECT_EQ(lines, (L{u".. \xD800\xDFFF\xE000\xF8FF.", u".\u4E2D"}));

    const auto eight = Iota(16);
    EXPECT_EQ(Sizes(UTF16TextLines(eight.data(), 8)), (std::vector<size_t>{8}));
    const auto nine = Iota(18);
    EXPECT_EQ(Sizes(UTF16TextLines(nine.data(), 9)), (std::vector<size_t>{8, 1}));
}

TEST(TextLines, AnEmptyTableShowsEveryByteAsHash) {
    const auto data = Iota(20);
    EXPECT_EQ(TableTextLines(TActiveTable{}, data.data(), 20),
              (L{std::u16string(16, u'#'), u"####"}));
    EXPECT_EQ(TableTextLines(TActiveTable{}, data.data(), 5), (L{u"#####"}));
}

TEST(TextLines, APieceStaysInTheLineWhereItBegins) {
    // Bytes 0 to 13 have no key and give fourteen hashes, 0x0E gives the star, and 0F 10 together
    // give <>. That row used 17 bytes, so the next begins at 0x11 with its own star.
    const TActiveTable table = TableOf({u"0F10=<>", u"*0E", u"*11"});
    std::vector<uint8_t> data(20);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i);
    // The two-byte piece at byte 15 stays in line 0; line 1 begins with the piece at byte 17.
    EXPECT_EQ(TableTextLines(table, data.data(), 20), (L{u"##############*<>", u"*##"}));
    // With 17 bytes the second row has no line.
    EXPECT_EQ(TableTextLines(table, data.data(), 17), (L{u"##############*<>"}));
}

TEST(TextLines, AParameterKeyAtTheLastByte) {
    const TActiveTable table = TableOf({u"F0**=Wait", u"@41"});
    // Traced: 41 gives @, F0 takes 07 as its parameter and gives [:Wait07], 41 gives @ again, and
    // the last F0 has no byte left for a parameter, so its text closes without digits.
    const std::vector<uint8_t> data = {0x41, 0xF0, 0x07, 0x41, 0xF0};
    EXPECT_EQ(TableTextLines(table, data.data(), 5), (L{u"@[:Wait07]@[:Wait]"}));
}

TEST(TextLines, OneAndThreeDigitKeysMoveOnByOneByte) {
    TActiveTable table;
    // At byte 0 the digits 4142 begin with 414, which wins over the shorter 4. It covers a byte
    // and a half but moves on by one byte, so 42 and 43 are still looked up and each match the key
    // 4.
    AddTableEntry(table, u"414", u"<3>");
    AddTableEntry(table, u"4", u"f");
    const std::vector<uint8_t> data = {0x41, 0x42, 0x43};
    EXPECT_EQ(TableTextLines(table, data.data(), 3), (L{u"<3>ff"}));
}

TEST(TextLines, TheTableIndexAgreesWithThePlainLookups) {
    // The seed is fixed and the standard defines this generator's sequence, so a failing round can
    // be repeated.
    std::mt19937 rng(12345);
    auto pick = [&](size_t n) { return size_t(rng() % n); };
    const std::string digits = "0123456789ABCDEF";
    // Few byte values and short keys, so that keys overlap and match often.
    for (int round = 0; round < 300; ++round) {
        const uint8_t values[4] = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
        auto keyDigits = [&](size_t n) {
            std::u16string key;
            for (size_t i = 0; i < n; ++i) {
                // A value is picked anew for each digit, so a key byte can mix two of them: 0x12
                // and 0x34 can give 14.
                const uint8_t v = values[pick(4)];
                const char c = digits[i % 2 == 0 ? v >> 4 : v & 15];
                // About one digit in forty is replaced by a character that is no upper-case hex
                // digit, to cover malformed keys.
                key += char16_t(pick(40) == 0 ? u"a*G "[pick(4)] : char16_t(c));
            }
            return key;
        };
        TActiveTable table;
        const size_t entries = pick(40);
        for (size_t e = 0; e < entries; ++e) {
            // Lengths run from 0 to 10 digits, which takes in empty keys, odd lengths and keys
            // longer than the four bytes a lookup is offered.
            std::u16string key = keyDigits(pick(11));
            const size_t kind = pick(5);
            if (kind == 0)
                key += u"**";
            // Most texts repeat their key, so a mismatch shows which entry was chosen. The others
            // are empty or a single character.
            std::u16string value = kind == 1 ? u"" : kind == 2 ? u"s" : u"w" + key;
            AddTableEntry(table, key, value);
        }
        std::vector<uint8_t> data(pick(80));
        for (auto& b : data)
            b = pick(8) == 0 ? uint8_t(rng()) : values[pick(4)];

        ASSERT_EQ(TableTextLines(table, data.data(), uint32_t(data.size())),
                  ReferenceTableLines(table, data))
            << "round " << round;

        // Comparing whole lines tests just the offsets where a piece begins; this loop tries the
        // index at each byte.
        const TTableIndex index(table);
        for (size_t at = 0; at < data.size(); ++at) {
            const auto count = uint8_t(std::min<size_t>(data.size() - at, 4));
            std::u16string expected;
            uint8_t consumed = 0;
            MatchTableWord(table, data.data() + at, consumed, count, expected);
            if (expected.empty())
                MatchTableSymbol(table, data.data() + at, consumed, count, expected);
            std::u16string got;
            // AppendPiece adds to its target, so got starts empty on each turn and then holds this
            // piece alone.
            ASSERT_EQ(index.AppendPiece(data.data() + at, count, got), consumed);
            ASSERT_EQ(got, expected);
            ASSERT_EQ(index.PieceBytes(data.data() + at, count), consumed);
        }
    }
}

TEST(TextLines, LongTableTextsAreCutAtTheLineLimit) {
    TActiveTable table;
    // A row of sixteen such bytes asks for about four times the limit, so its text is cut long
    // before its bytes run out. The row must still use up all its bytes, or y would not open the
    // second line.
    AddTableEntry(table, u"00", std::u16string(kMaxTableLineUnits / 4, u'x'));
    AddTableEntry(table, u"01", u"y");
    std::vector<uint8_t> data(40, 0x00);
    data[16] = 0x01; // the row still begins its line at byte 16
    const L lines = TableTextLines(table, data.data(), uint32_t(data.size()));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::u16string(kMaxTableLineUnits, u'x'));
    EXPECT_EQ(lines[1], u"y" + std::u16string(kMaxTableLineUnits - 1, u'x'));
    EXPECT_EQ(lines[2].size(), kMaxTableLineUnits);
}

// A table is outside input: however long its texts, a line costs a line's units, in length
// and in the room it keeps.
TEST(TextLines, LongTableTextsTakeNoMoreRoomThanALine) {
    TActiveTable table;
    AddTableEntry(table, u"00", std::u16string(65536, u'x'));
    AddTableEntry(table, u"01**", std::u16string(65536, u'p'));
    std::vector<uint8_t> data(4096, 0x00);
    // Puts 0x01 at the start of each odd row. Its key takes the next byte as a parameter, so rows
    // still end at multiples of 16.
    for (size_t i = 16; i < data.size(); i += 32)
        data[i] = 0x01;
    const L lines = TableTextLines(table, data.data(), uint32_t(data.size()));
    ASSERT_EQ(lines.size(), data.size() / 16);
    for (size_t k = 0; k < lines.size(); ++k) {
        ASSERT_EQ(lines[k].size(), kMaxTableLineUnits) << k;
        // Length alone would not reveal a line that was cut short but kept the buffer of a
        // 65536-unit text, so the capacity is bounded too, with a little slack for rounding up.
        ASSERT_LE(lines[k].capacity(), kMaxTableLineUnits + 16) << k;
        // Unit 1 tells the two kinds of row apart: plain text has x there, while a parameter piece
        // opens with [ and a colon.
        ASSERT_EQ(lines[k][1], k % 2 == 0 ? u'x' : u':') << k;
    }
}
