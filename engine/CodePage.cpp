// Windows-1252 by a table: only 0x80-0x9F differ from Latin-1.
#include "CodePage.h"

#include <array>

namespace orvimo {

namespace {

// Entry i is the character of byte 0x80 + i, so the order matters in both directions. The entries
// are all different, so every byte survives the trip to Unicode and back.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The byte of a character, or -1 when the code page lacks it.
int AnsiByteOf(char16_t c) {
    // 0x80 to 0x9F must go through the search instead: 0x81 is found at index 1 and gives byte
    // 0x81, while 0x80 is not in the table and gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            return int(0x80 + i);
    return -1;
}

} // namespace

char16_t AnsiCharToUnicode(uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return char16_t(byte);
}

std::u16string AnsiToUnicode(std::string_view bytes) {
    std::u16string text(bytes.size(), u'\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        text[i] = AnsiCharToUnicode(static_cast<uint8_t>(bytes[i]));
    return text;
}

std::string UnicodeToAnsi(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A surrogate without its partner, also one at the very end, falls through to AnsiByteOf
        // and gives its own '?'.
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            bytes += '?';
            ++i;
            continue;
        }
        const int b = AnsiByteOf(c);
        // The sign is tested before the cast, which would turn -1 into 0xFF, a valid character.
        bytes += b < 0 ? '?' : static_cast<char>(static_cast<uint8_t>(b));
    }
    return bytes;
}

} // namespace orvimo
