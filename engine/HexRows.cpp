/*
 * Turns a private copy of a block's bytes into the cells of a hex grid, 16 bytes to a row. The
 * constructor fixes the row and line counts, and for a table it also walks the bytes once to note
 * where each row's text begins. CellText then builds one cell at a time and hands the text column
 * to TextLine, which decodes just the row asked for. Nothing is cached between calls.
 */
#include "HexRows.h"

#include <algorithm>

namespace orvimo {

namespace {

constexpr char16_t kDigits[] = u"0123456789ABCDEF";

} // namespace

THexRows::THexRows() = default;
THexRows::~THexRows() = default;
THexRows::THexRows(THexRows&&) noexcept = default;
THexRows& THexRows::operator=(THexRows&&) noexcept = default;

THexRows::THexRows(std::span<const uint8_t> bytes, THexText text, const TActiveTable& table)
    : m_hasBlock(true), m_text(text), m_bytes(bytes.begin(), bytes.end()) {
    const auto n = static_cast<uint32_t>(m_bytes.size());
    // 16 bytes give 1 row and 17 give 2; n of 0 is handled apart because n - 1 would wrap around.
    m_rowCount = n == 0 ? 1 : (n - 1) / RowBytes + 1;
    switch (m_text) {
    case THexText::Ansi:
        m_lineCount = (n + RowBytes - 1) / RowBytes;
        break;
    case THexText::Utf16: {
        // An odd last byte forms no unit: 17 bytes make 8 units and so one line, though there are
        // two rows.
        const uint32_t units = n / 2;
        m_lineCount = (units + RowBytes / 2 - 1) / (RowBytes / 2);
        break;
    }
    case THexText::Table:
        // The table must be in place first, as FindTableLines measures pieces with it.
        m_table = std::make_unique<const TTableText>(table);
        FindTableLines();
        break;
    }
}

// One walk over the pieces, as TableTextLines makes them, keeping only where each line
// begins; a line's text is made again from there when it is shown.
void THexRows::FindTableLines() {
    const auto n = static_cast<uint32_t>(m_bytes.size());
    m_lineStart.assign(m_rowCount, 0);
    m_lineCount = 0;
    const uint8_t* data = m_bytes.data();
    // A parameter key may take one byte past the end, so the position can pass n by one.
    uint64_t position = 0;
    // Stops as soon as the pieces cover all bytes, so a last row swallowed by the row before gets
    // no line.
    for (uint32_t row = 0; row < m_rowCount && position < n; ++row) {
        const uint64_t rowStart = uint64_t(row) * RowBytes;
        // If a piece at byte 14 takes 4 bytes, the next one begins at 18, and row 1 stores 18 - 16
        // = 2.
        m_lineStart[row] = static_cast<uint8_t>(position - rowStart);
        ++m_lineCount;
        const uint64_t rowEnd = std::min<uint64_t>(rowStart + RowBytes, n);
        while (position < rowEnd) {
            // A piece is offered at most 4 bytes, and fewer near the end of the block.
            const auto count = static_cast<uint8_t>(std::min<uint64_t>(n - position, 4));
            position += m_table->PieceBytes(data + position, count);
        }
    }
}

std::u16string THexRows::TextLine(uint32_t row) const {
    if (!m_hasBlock || row >= m_lineCount)
        return {};
    const auto n = static_cast<uint32_t>(m_bytes.size());
    const uint32_t rowStart = row * RowBytes;
    switch (m_text) {
    case THexText::Ansi:
        return AnsiTextLine(m_bytes.data() + rowStart, std::min(RowBytes, n - rowStart));
    case THexText::Utf16: {
        const uint32_t units = n / 2;
        const uint32_t first = row * (RowBytes / 2);
        // With 11 units, row 1 starts at unit 8 and shows the remaining 3.
        return UTF16TextLine(m_bytes.data() + rowStart, std::min(RowBytes / 2, units - first));
    }
    case THexText::Table:
        break;
    }
    std::u16string line;
    // Repeats the walk of FindTableLines with the same start, limit and count, so AppendPiece has
    // to advance exactly as PieceBytes does or lines would overlap or skip bytes.
    uint64_t position = uint64_t(rowStart) + m_lineStart[row];
    const uint64_t rowEnd = std::min<uint64_t>(uint64_t(rowStart) + RowBytes, n);
    while (position < rowEnd) {
        const auto count = static_cast<uint8_t>(std::min<uint64_t>(n - position, 4));
        position += m_table->AppendPiece(m_bytes.data() + position, count, line);
    }
    return line;
}

std::u16string THexRows::CellText(uint32_t col, uint32_t row) const {
    if (!m_hasBlock || row >= m_rowCount || col >= ColCount)
        return {};
    if (col == 0) {
        std::u16string text(8, u'0');
        uint32_t offset = row * RowBytes;
        // Fills the digits from the right, four bits at a time: row 18 has offset 288 and reads
        // 00000120.
        for (int i = 7; i >= 0; --i, offset >>= 4)
            text[static_cast<size_t>(i)] = kDigits[offset & 15];
        return text;
    }
    if (col == TextCol)
        return TextLine(row);
    // Column 1 is the row's first byte, so row 2, column 5 is byte 36. Cells past the end of a
    // short last row stay empty.
    const uint64_t at = uint64_t(row) * RowBytes + (col - 1);
    if (at >= m_bytes.size())
        return {};
    const uint8_t byte = m_bytes[static_cast<size_t>(at)];
    return {kDigits[byte >> 4], kDigits[byte & 15]};
}

} // namespace orvimo
