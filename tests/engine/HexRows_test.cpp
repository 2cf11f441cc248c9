/*
 * Checks the grid of a hex view: an offset, 16 byte cells and a text column for each row of 16
 * bytes. The text column is compared with what the separate text-line functions give for the same
 * bytes, over random data and random character tables. Further tests fix the cases where text and
 * rows part ways, such as an odd byte count, a table entry that spans two rows and texts longer
 * than a line.
 */
#include "CharTable.h"
#include "HexRows.h"
#include "TextLines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace orvimo;

namespace {

// Values wrap after 255, so byte 299 of a run from 0 is 299 - 256 = 0x2B.
std::vector<uint8_t> Iota(size_t n, uint8_t first = 0) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(first + i);
    return bytes;
}

THexRows RowsOf(const std::vector<uint8_t>& bytes, THexText text = THexText::Ansi,
                const TActiveTable& table = {}) {
    return THexRows(bytes, text, table);
}

// Every line as the rows give it, up to the last row.
TUnicodeStrings LinesOf(const THexRows& rows) {
    TUnicodeStrings lines;
    for (uint32_t r = 0; r < rows.RowCount(); ++r)
        lines.push_back(rows.CellText(THexRows::TextCol, r));
    // There can be more rows than text lines, and the surplus rows read as empty. Just the tail is
    // trimmed: an empty line with text after it stays, so the positions still match.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// Keys run from 1 to 8 digits, so some have an odd count. A quarter of the entries on average get
// the ** form, the others plain texts of 1 to 5 characters.
TActiveTable RandomTable(std::mt19937& rng) {
    static const char16_t* const kDigits = u"0123456789ABCDEF";
    TActiveTable table;
    const size_t entries = rng() % 30;
    for (size_t e = 0; e < entries; ++e) {
        std::u16string key;
        const size_t digits = 1 + rng() % 8;
        for (size_t i = 0; i < digits; ++i)
            key += kDigits[i % 2 == 0 ? rng() % 4 : rng() % 16]; // keys that overlap
        switch (rng() % 4) {
        case 0:
            AddTableEntry(table, key + u"**", u"p");
            break;
        case 1:
            AddTableEntry(table, key, std::u16string(1, char16_t(u'a' + rng() % 26)));
            break;
        default:
            AddTableEntry(table, key, std::u16string(1 + rng() % 5, u'w'));
        }
    }
    return table;
}

} // namespace

TEST(HexRows, NoBlockIsOneRowWithoutEvenAnOffset) {
    const THexRows rows;
    EXPECT_FALSE(rows.HasBlock());
    EXPECT_EQ(rows.RowCount(), 1u);
    for (uint32_t col = 0; col < THexRows::ColCount; ++col)
        EXPECT_EQ(rows.CellText(col, 0), u"") << col;
}

// With 300 bytes, row 18 starts at 288 and column 12 holds its byte 11, which is byte 299. Column
// 0 is the offset, so byte columns count from 1; column 18 lies past the text and is empty.
TEST(HexRows, CellsOfTheRows) {
    const struct {
        size_t bytes;
        uint32_t row, col;
        std::u16string text;
    } cases[] = {
        {1, 0, 0, u"00000000"}, {1, 0, 1, u"00"},
        {1, 0, 2, u""},         {1, 1, 0, u""},
        {16, 0, 16, u"0F"},     {17, 1, 0, u"00000010"},
        {17, 1, 1, u"10"},      {17, 1, 2, u""},
        {0, 0, 0, u"00000000"}, {4096, 255, 0, u"00000FF0"},
        {300, 18, 12, u"2B"},   {300, 0, 18, u""},
    };
    for (const auto& c : cases) {
        const THexRows rows = RowsOf(Iota(c.bytes));
        EXPECT_EQ(rows.CellText(c.col, c.row), c.text)
            << c.bytes << " bytes, row " << c.row << ", col " << c.col;
    }
    EXPECT_EQ(RowsOf(Iota(1)).RowCount(), 1u);
    EXPECT_EQ(RowsOf(Iota(16)).RowCount(), 1u);
    EXPECT_EQ(RowsOf(Iota(17)).RowCount(), 2u);
    EXPECT_EQ(RowsOf({}).RowCount(), 1u);
    // Upper-case digits.
    EXPECT_EQ(RowsOf({0xAB, 0x0C}).CellText(1, 0), u"AB");
}

TEST(HexRows, LinesAreThoseOfTheTextLines) {
    std::mt19937 rng(2024);
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> bytes(rng() % 90);
        // About two thirds of the bytes are 00, 11, 22 or 33, whose first digits are those the
        // random keys use, so table entries match often.
        for (auto& b : bytes)
            b = rng() % 3 == 0 ? uint8_t(rng()) : uint8_t(rng() % 4 * 0x11);
        const auto n = uint32_t(bytes.size());
        const TActiveTable table = RandomTable(rng);
        const struct {
            THexText text;
            TUnicodeStrings expected;
        } kinds[] = {
            {THexText::Ansi, AnsiTextLines(bytes.data(), n)},
            {THexText::Utf16, UTF16TextLines(bytes.data(), n / 2)},
            {THexText::Table, TableTextLines(table, bytes.data(), n)},
        };
        for (const auto& kind : kinds) {
            const THexRows rows(bytes, kind.text, table);
            ASSERT_EQ(rows.LineCount(), kind.expected.size()) << round;
            ASSERT_EQ(LinesOf(rows), kind.expected) << "round " << round;
            ASSERT_LE(rows.LineCount(), rows.RowCount());
        }
    }
}

TEST(HexRows, OddUtf16LeavesTheLastByteOutOfTheText) {
    // 17 bytes make 8 units of 0x4141, all in row 0. The last byte still has its hex cell in row
    // 1, but no text.
    std::vector<uint8_t> bytes(17, 0x41);
    const THexRows rows(bytes, THexText::Utf16, {});
    EXPECT_EQ(rows.RowCount(), 2u);
    EXPECT_EQ(rows.CellText(17, 0), std::u16string(8, u'\u4141'));
    EXPECT_EQ(rows.CellText(17, 1), u"");
    EXPECT_EQ(rows.CellText(1, 1), u"41");
}

TEST(HexRows, TableLinesMayBeFewerThanTheRows) {
    TActiveTable table;
    AddTableEntry(table, u"0F10", u"<>");
    const THexRows rows(Iota(17), THexText::Table, table);
    EXPECT_EQ(rows.RowCount(), 2u);
    EXPECT_EQ(rows.LineCount(), 1u);
    EXPECT_EQ(rows.CellText(17, 0), std::u16string(15, u'#') + u"<>");
    EXPECT_EQ(rows.CellText(17, 1), u"");
}

// The rows stand on their own: the bytes and the table they were made from may go.
TEST(HexRows, RowsKeepTheirOwnCopies) {
    auto bytes = std::make_unique<std::vector<uint8_t>>(Iota(40, 0x30));
    auto table = std::make_unique<TActiveTable>();
    AddTableEntry(*table, u"31", u"one");
    const THexRows rows(*bytes, THexText::Table, *table);
    const std::u16string line = rows.CellText(17, 0);
    bytes.reset();
    // The table is changed before it is freed, so rows that still looked at it would show the new
    // text. The last check makes sure the entry was in the line at all.
    ClearCharTable(*table);
    AddTableEntry(*table, u"31", u"changed");
    table.reset();
    EXPECT_EQ(rows.CellText(2, 0), u"31");
    EXPECT_EQ(rows.CellText(17, 0), line);
    EXPECT_NE(line.find(u"one"), std::u16string::npos);
}

// A table whose texts are far longer than a line costs no more than a line per row.
TEST(HexRows, LongTableTextsAreCutAtTheLineLimit) {
    TActiveTable table;
    AddTableEntry(table, u"00", std::u16string(65536, u'x'));
    AddTableEntry(table, u"01**", std::u16string(65536, u'p'));
    std::vector<uint8_t> bytes(64, 0x00);
    bytes[16] = 0x01;
    const THexRows rows(bytes, THexText::Table, table);
    EXPECT_EQ(LinesOf(rows), TableTextLines(table, bytes.data(), uint32_t(bytes.size())));
    EXPECT_EQ(rows.CellText(17, 0), std::u16string(kMaxTableLineUnits, u'x'));
    // Byte 16 opens row 1 and matches the ** entry. Its leading "[:" counts towards the limit,
    // leaving room for two fewer characters of the text.
    EXPECT_EQ(rows.CellText(17, 1), u"[:" + std::u16string(kMaxTableLineUnits - 2, u'p'));
}
