// The text column of the hex view: line k is the text of row k, the bytes 16k to 16k + 15.
#pragma once

#include "CharTable.h"
#include "UnicodeText.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace orvimo {

class TTableIndex;

// Bytes below 0x20 show as '.', the others through the 8-bit code page.
TUnicodeStrings AnsiTextLines(const uint8_t* data, uint32_t length);
// `data` holds `units` little-endian UTF-16 code units, 8 to a line; units below 0x20 and
// above 0xF8FF show as '.', every other unit as it is, each on its own.
TUnicodeStrings UTF16TextLines(const uint8_t* data, uint32_t units);

// One line of each of the two: `length` bytes (at most a row's 16) or `units` units (at most
// 8), as the lists above hold them.
std::u16string AnsiTextLine(const uint8_t* data, uint32_t length);
std::u16string UTF16TextLine(const uint8_t* data, uint32_t units);

// The most UTF-16 units a line of TableTextLines holds. Long texts in a table could otherwise
// make the lines of a large block take many times its size; no cell shows more anyway.
constexpr size_t kMaxTableLineUnits = 1024;

// A character table made ready for the text column: a copy of its entries with every text
// cut to the units a line can hold, and the index over them. It refers to nothing of the
// table it was made from, so it may outlive it; and however long the table's texts are, a
// piece costs at most a line's worth of units.
class TTableText {
public:
    explicit TTableText(const TActiveTable& table);
    ~TTableText();
    TTableText(const TTableText&) = delete;
    TTableText& operator=(const TTableText&) = delete;

    // Appends the piece that begins at `data` (count: 1 to 4 bytes that may be looked at) to
    // `line`, which never grows past kMaxTableLineUnits; returns the bytes the piece consumes.
    uint8_t AppendPiece(const uint8_t* data, uint8_t count, std::u16string& line) const;
    // The bytes the piece consumes, without its text.
    uint8_t PieceBytes(const uint8_t* data, uint8_t count) const;

private:
    std::unique_ptr<const TActiveTable> m_table; // the index refers to it: its place is fixed
    std::unique_ptr<const TTableIndex> m_index;
};

// The pieces that begin in a row make its line; a piece running into the next row stays in
// the line where it begins, so the last row may have no line. A longer line is cut to
// kMaxTableLineUnits; the bytes of the pieces cut off still count.
TUnicodeStrings TableTextLines(const TActiveTable& table, const uint8_t* data, uint32_t length);

} // namespace orvimo
