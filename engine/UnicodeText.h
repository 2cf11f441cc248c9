// Text files as lists of Unicode lines: byte-order marks FF FE, FE FF and EF BB BF, else the
// 8-bit code page; lines end at CR LF, CR, LF and U+2028; a NUL ends the text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvimo {

using TUnicodeStrings = std::vector<std::u16string>;

// The text of a file's bytes, up to its first NUL character. The mark is not part of the text;
// bad UTF-8 becomes U+FFFD and an odd last byte of UTF-16 is dropped.
std::u16string DecodeText(std::span<const uint8_t> bytes);
// A last line without a line end is a line; a line end at the very end adds no empty line.
TUnicodeStrings SplitLines(std::u16string_view text);
TUnicodeStrings LoadUnicodeLines(const std::filesystem::path& fileName); // throws EInOutError

} // namespace orvimo
