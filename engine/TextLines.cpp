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

} // namespace

TUnicodeStrings AnsiTextLines(const uint8_t* data, uint32_t length) {
    static const std::array<char16_t, 256> shown = MakeAnsiShown();
    TUnicodeStrings lines;
    lines.reserve((size_t(length) + kRowBytes - 1) / kRowBytes);
    for (uint32_t start = 0; start < length; start += kRowBytes) {
        const uint32_t n = std::min(kRowBytes, length - start);
        std::u16string line(n, u'\0');
        for (uint32_t i = 0; i < n; ++i)
            line[i] = shown[data[start + i]];
        lines.push_back(std::move(line));
    }
    return lines;
}

TUnicodeStrings UTF16TextLines(const uint8_t* data, uint32_t units) {
    TUnicodeStrings lines;
    lines.reserve((size_t(units) + kRowUnits - 1) / kRowUnits);
    for (uint32_t start = 0; start < units; start += kRowUnits) {
        const uint32_t n = std::min(kRowUnits, units - start);
        std::u16string line(n, u'\0');
        for (uint32_t i = 0; i < n; ++i) {
            const size_t at = 2 * (size_t(start) + i);
            const auto unit = static_cast<char16_t>(data[at] | data[at + 1] << 8);
            line[i] = (unit < 0x20 || unit > 0xF8FF) ? u'.' : unit;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

TUnicodeStrings TableTextLines(const TActiveTable& table, const uint8_t* data, uint32_t length) {
    const TTableIndex index(table);
    TUnicodeStrings lines;
    lines.reserve((size_t(length) + kRowBytes - 1) / kRowBytes);
    std::u16string line;
    line.reserve(kRowBytes);
    uint32_t lineBytes = 0;
    // A parameter key may take one byte past the end, so the position can pass length by one.
    uint64_t position = 0;
    while (position < length) {
        const auto count = static_cast<uint8_t>(std::min<uint64_t>(length - position, 4));
        const uint8_t consumed = index.AppendPiece(data + position, count, line);
        if (line.size() > kMaxTableLineUnits)
            line.resize(kMaxTableLineUnits);
        position += consumed;
        lineBytes += consumed;
        if (lineBytes >= kRowBytes) {
            // Bytes that the last piece took past the row count against the next line.
            lines.push_back(std::move(line));
            line.clear();
            line.reserve(kRowBytes);
            lineBytes -= kRowBytes;
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

} // namespace orvimo
