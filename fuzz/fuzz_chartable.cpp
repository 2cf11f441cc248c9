// Arbitrary bytes as a table file and as a block: decoding, splitting and loading never fail,
// and the indexed lookup of the text lines gives what the plain lookups give.
#include "CharTable.h"
#include "CharTableIndex.h"
#include "TextLines.h"
#include "UnicodeText.h"

#include <algorithm>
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

void CheckPieceAt(const TActiveTable& table, const TTableIndex& index, const uint8_t* data,
                  uint8_t count) {
    std::u16string expected;
    uint8_t consumed = 0;
    MatchTableWord(table, data, consumed, count, expected);
    if (expected.empty())
        MatchTableSymbol(table, data, consumed, count, expected);
    // A parameter byte may lie one past the bytes looked at.
    Check(consumed >= 1 && consumed <= count + 1);
    std::u16string got;
    Check(index.AppendPiece(data, count, got) == consumed);
    Check(got == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const std::u16string text = DecodeText(bytes);
    Check(text.find(u'\0') == std::u16string::npos);
    const TUnicodeStrings lines = SplitLines(text);
    for (const auto& line : lines)
        Check(line.find_first_of(u"\r\n\u2028") == std::u16string::npos);

    TActiveTable table;
    LoadCharTableLines(table, lines, "fuzz.tbl");
    Check(table.SymbolCount == table.Symbols.size() && table.WordCount == table.Words.size());

    // The block: the second half of the input, so that keys and bytes come from one source.
    const std::span<const uint8_t> block = bytes.subspan(size / 2);
    const auto length = static_cast<uint32_t>(block.size());
    const TUnicodeStrings shown = TableTextLines(table, block.data(), length);
    Check(shown.size() <= (size_t(length) + 15) / 16);
    for (const auto& line : shown)
        Check(!line.empty() && line.size() <= kMaxTableLineUnits);

    const TTableIndex index(table);
    for (size_t at = 0; at < block.size(); at += 1 + at % 7) {
        const auto count = static_cast<uint8_t>(std::min<size_t>(block.size() - at, 4));
        CheckPieceAt(table, index, block.data() + at, count);
    }

    (void)AnsiTextLines(block.data(), length);
    (void)UTF16TextLines(block.data(), length / 2);
    return 0;
}
