// The text column of the hex view: one line per row of 16 bytes.
#pragma once

#include "CharTable.h"
#include "UnicodeText.h"

#include <cstdint>

namespace orvimo {

TUnicodeStrings AnsiTextLines(const uint8_t* data, uint32_t length);
// `data` holds `units` little-endian UTF-16 code units.
TUnicodeStrings UTF16TextLines(const uint8_t* data, uint32_t units);
TUnicodeStrings TableTextLines(const TActiveTable& table, const uint8_t* data, uint32_t length);

} // namespace orvimo
