// What the hex grid shows: rows of 16 bytes, each headed by its offset and followed by its text
// line. The rows hold their own copy of the bytes, so they stay whole when the block or the ROM
// image they came from is freed or moved.
#pragma once

#include "CharTable.h"
#include "TextLines.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace orvimo {

// The text column's kinds, in the order of the view's combo box.
enum class THexText : uint8_t { Ansi = 0, Utf16 = 1, Table = 2 };

class THexRows {
public:
    static constexpr uint32_t RowBytes = 16;
    static constexpr uint32_t ColCount = 18; // offset, 16 bytes, text
    static constexpr uint32_t TextCol = 17;

    // No block: one row without even an offset.
    THexRows();
    // `table` serves THexText::Table only; the rows keep what they need of it.
    THexRows(std::span<const uint8_t> bytes, THexText text, const TActiveTable& table);
    ~THexRows();
    THexRows(THexRows&&) noexcept;
    THexRows& operator=(THexRows&&) noexcept;

    bool HasBlock() const { return m_hasBlock; }
    THexText Text() const { return m_text; }
    uint32_t ByteCount() const { return static_cast<uint32_t>(m_bytes.size()); }
    // (n - 1) div 16 + 1 rows of n bytes, at least one.
    uint32_t RowCount() const { return m_rowCount; }
    // The rows that have a text line: every row but, with a table, perhaps the last.
    uint32_t LineCount() const { return m_lineCount; }

    // Column 0 the offset of the row from the first byte as 8 upper-case hex digits, columns 1
    // to 16 its bytes as 2 upper-case hex digits, column 17 its text line; a cell outside the
    // rows, past the last byte or without a line is empty.
    std::u16string CellText(uint32_t col, uint32_t row) const;
    // Line `row` of the text kind, as AnsiTextLines, UTF16TextLines (of n div 2 units) or
    // TableTextLines of the bytes give it; empty for a row without a line. The lines are made
    // when asked for: a table's texts could make them many times the size of the block.
    std::u16string TextLine(uint32_t row) const;

private:
    void FindTableLines();

    bool m_hasBlock = false;
    THexText m_text = THexText::Ansi;
    std::vector<uint8_t> m_bytes;
    uint32_t m_rowCount = 1;
    uint32_t m_lineCount = 0;
    std::unique_ptr<const TTableText> m_table;
    // With a table: where row r's line begins, as bytes past the row's first byte (0 to 4),
    // since its first piece may start after pieces of the row before run into it.
    std::vector<uint8_t> m_lineStart;
};

} // namespace orvimo
