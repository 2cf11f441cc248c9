// Arbitrary bytes as a table file and as a block: the rows of the hex view give, cell by cell,
// the offsets, the bytes and the lines that the text-line lists give.
#include "CharTable.h"
#include "HexRows.h"
#include "TextLines.h"
#include "UnicodeText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

using namespace orvimo;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void CheckRows(std::span<const uint8_t> block, THexText text, const TActiveTable& table,
               const TUnicodeStrings& lines) {
    const THexRows rows(block, text, table);
    const size_t n = block.size();
    Check(rows.RowCount() == (n == 0 ? 1 : (n - 1) / 16 + 1));
    Check(rows.LineCount() == lines.size());
    for (uint32_t row = 0; row < rows.RowCount(); ++row) {
        Check(rows.CellText(0, row).size() == 8);
        for (uint32_t col = 1; col <= 16; ++col)
            Check(rows.CellText(col, row).size() == (16 * row + col - 1 < n ? 2u : 0u));
        Check(rows.TextLine(row) == (row < lines.size() ? lines[row] : std::u16string()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    TActiveTable table;
    LoadCharTableLines(table, SplitLines(DecodeText(bytes.first(size / 2))), "fuzz.tbl");
    const std::span<const uint8_t> block = bytes.subspan(size / 2);
    const auto n = static_cast<uint32_t>(block.size());
    CheckRows(block, THexText::Ansi, table, AnsiTextLines(block.data(), n));
    CheckRows(block, THexText::Utf16, table, UTF16TextLines(block.data(), n / 2));
    CheckRows(block, THexText::Table, table, TableTextLines(table, block.data(), n));
    return 0;
}
