// The text column of the hex view: line k is the text of row k, the bytes 16k to 16k + 15.
#pragma once

#include "CharTable.h"
#include "UnicodeText.h"

#include <cstddef>
#include <cstdint>

namespace orvimo {

// Bytes below 0x20 show as '.', the others through the 8-bit code page.
TUnicodeStrings AnsiTextLines(const uint8_t* data, uint32_t length);
// `data` holds `units` little-endian UTF-16 code units, 8 to a line; units below 0x20 and
// above 0xF8FF show as '.', every other unit as it is, each on its own.
TUnicodeStrings UTF16TextLines(const uint8_t* data, uint32_t units);
// The most UTF-16 units a line of TableTextLines holds. Long texts in a table could otherwise
// make the lines of a large block take many times its size; no cell shows more anyway.
constexpr size_t kMaxTableLineUnits = 1024;

// The pieces that begin in a row make its line; a piece running into the next row stays in
// the line where it begins, so the last row may have no line. A longer line is cut to
// kMaxTableLineUnits; the bytes of the pieces cut off still count.
TUnicodeStrings TableTextLines(const TActiveTable& table, const uint8_t* data, uint32_t length);

} // namespace orvimo
