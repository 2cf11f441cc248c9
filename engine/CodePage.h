// The 8-bit code page of the program's byte texts: Windows-1252.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvimo {

// The character of one byte. The five bytes that Windows-1252 leaves undefined (81, 8D, 8F,
// 90, 9D) stand for the control characters of the same number, as Windows reads them.
char16_t AnsiCharToUnicode(uint8_t byte);

std::u16string AnsiToUnicode(std::string_view bytes);
// Characters the code page lacks become '?', one for each character (a surrogate pair is one).
std::string UnicodeToAnsi(std::u16string_view text);

} // namespace orvimo
