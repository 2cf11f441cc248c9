// The 8-bit code page of the program's byte texts: Windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace orvimo {

std::u16string AnsiToUnicode(std::string_view bytes);
// Characters the code page lacks become '?'.
std::string UnicodeToAnsi(std::u16string_view text);

} // namespace orvimo
