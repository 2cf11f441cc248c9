// The three text columns of the hex view: ANSI, UTF-16 and through a character table.
#include "TextLines.h"

#include "CharTableIndex.h"
#include "CodePage.h"

#include <algorithm>
#include <array>

namespace orvimo {

namespace {

constexpr uint32_t kRowBytes = 16;
constexpr uint32_t kRowUnits = kRowBytes / 2;

std::array<char16_t, 256> MakeAnsiShown() {
    std::array<char16_t, 256> shown{};
    for (size_t b = 0; b < shown.size(); ++b)
        shown[b] = b < 0x20 ? u'.' : AnsiCharToUnicode(static_cast<uint8_t>(b));
    return shown;
}

// The entries as the index uses them, with no text longer than a line: a piece is cut where
// its line would be cut, so what a line shows is the same.
std::unique_ptr<const TActiveTable> CutTexts(const TActiveTable& table) {
    auto cut = std::make_unique<TActiveTable>();
    cut->FileName = table.FileName;
    const size_t symbols = std::min<size_t>(table.SymbolCount, table.Symbols.size());
    cut->Symbols.assign(table.Symbols.begin(),
                        table.Symbols.begin() + static_cast<std::ptrdiff_t>(symbols));
    cut->SymbolCount = static_cast<uint32_t>(symbols);
    const size_t words = std::min<size_t>(table.WordCount, table.Words.size());
    cut->Words.reserve(words);
    for (size_t i = 0; i < words; ++i) {
        const TWords& word = table.Words[i];
        TWords& copy = cut->Words.emplace_back();
        copy.Text = word.Text.substr(0, kMaxTableLineUnits);
        copy.Hex = word.Hex;
    }
    cut->WordCount = static_cast<uint16_t>(words);
    return cut;
}

} // namespace

std::u16string AnsiTextLine(const uint8_t* data, uint32_t length) {
    static const std::array<char16_t, 256> shown = MakeAnsiShown();
    std::u16string line(length, u'\0');
    for (uint32_t i = 0; i < length; ++i)
        line[i] = shown[data[i]];
    return line;
}

std::u16string UTF16TextLine(const uint8_t* data, uint32_t units) {
    std::u16string line(units, u'\0');
    for (uint32_t i = 0; i < units; ++i) {
        const auto unit = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
        line[i] = (unit < 0x20 || unit > 0xF8FF) ? u'.' : unit;
    }
    return line;
}

TUnicodeStrings AnsiTextLines(const uint8_t* data, uint32_t length) {
    TUnicodeStrings lines;
    lines.reserve((size_t(length) + kRowBytes - 1) / kRowBytes);
    for (uint32_t start = 0; start < length; start += kRowBytes)
        lines.push_back(AnsiTextLine(data + start, std::min(kRowBytes, length - start)));
    return lines;
}

TUnicodeStrings UTF16TextLines(const uint8_t* data, uint32_t units) {
    TUnicodeStrings lines;
    lines.reserve((size_t(units) + kRowUnits - 1) / kRowUnits);
    for (uint32_t start = 0; start < units; start += kRowUnits)
        lines.push_back(
            UTF16TextLine(data + 2 * size_t(start), std::min(kRowUnits, units - start)));
    return lines;
}

TTableText::TTableText(const TActiveTable& table)
    : m_table(CutTexts(table)), m_index(std::make_unique<TTableIndex>(*m_table)) {}

TTableText::~TTableText() = default;

uint8_t TTableText::AppendPiece(const uint8_t* data, uint8_t count, std::u16string& line) const {
    if (line.size() >= kMaxTableLineUnits)
        return m_index->PieceBytes(data, count);
    const uint8_t consumed = m_index->AppendPiece(data, count, line);
    if (line.size() > kMaxTableLineUnits)
        line.resize(kMaxTableLineUnits);
    return consumed;
}

uint8_t TTableText::PieceBytes(const uint8_t* data, uint8_t count) const {
    return m_index->PieceBytes(data, count);
}

TUnicodeStrings TableTextLines(const TActiveTable& table, const uint8_t* data, uint32_t length) {
    const TTableText text(table);
    TUnicodeStrings lines;
    lines.reserve((size_t(length) + kRowBytes - 1) / kRowBytes);
    // A line that a long piece made roomy is copied out at its own length, so that no line
    // keeps the room; any other is handed over as it is.
    const auto addLine = [&lines](std::u16string& line) {
        if (line.capacity() > line.size() + kRowBytes) {
            lines.emplace_back(line);
            line.clear();
        } else {
            lines.push_back(std::move(line));
            line = std::u16string();
            line.reserve(kRowBytes);
        }
    };
    std::u16string line;
    line.reserve(kRowBytes);
    uint32_t lineBytes = 0;
    // A parameter key may take one byte past the end, so the position can pass length by one.
    uint64_t position = 0;
    while (position < length) {
        const auto count = static_cast<uint8_t>(std::min<uint64_t>(length - position, 4));
        const uint8_t consumed = text.AppendPiece(data + position, count, line);
        position += consumed;
        lineBytes += consumed;
        if (lineBytes >= kRowBytes) {
            // Bytes that the last piece took past the row count against the next line.
            addLine(line);
            lineBytes -= kRowBytes;
        }
    }
    if (!line.empty())
        addLine(line);
    return lines;
}

} // namespace orvimo
