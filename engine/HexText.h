// Hexadecimal text as the user types it (no prefix, either case) and counting in whole pieces.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvimo {

// Reads hexadecimal text; the empty text is 0 and only the last 8 digits count. Throws
// EConvertError "'%s' is not a valid integer value" naming the bad character nearest the end.
// The text is UTF-8 (what a window's field gives), so the message quotes a non-ASCII character
// whole; a byte that is not part of a well-formed character is quoted as U+FFFD.
uint32_t HexToInt(std::string_view text);

// True when the text is non-empty and every character is 0-9, A-F or a-f.
bool IsHexString(std::string_view text);

// (a div b + 1) * b with a signed quotient truncated toward zero; b must be at least 1.
int32_t NextMultiple(int32_t a, int32_t b);

} // namespace orvimo
