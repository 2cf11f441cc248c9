// Text files as lists of Unicode lines: byte-order marks FF FE, FE FF and EF BB BF, else the
// 8-bit code page; lines end at CR LF, CR, LF and U+2028; a NUL ends the text.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace orvimo {

using TUnicodeStrings = std::vector<std::u16string>;

std::u16string DecodeText(std::span<const uint8_t> bytes);
TUnicodeStrings SplitLines(std::u16string_view text);
TUnicodeStrings LoadUnicodeLines(const std::filesystem::path& fileName); // throws EInOutError

} // namespace orvimo
