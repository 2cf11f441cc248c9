// Decoding of text files by their byte-order mark and splitting them into lines.
#include "UnicodeText.h"

#include "CodePage.h"
#include "FileIO.h"

namespace orvimo {

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kLineSeparator = 0x2028;

void AppendCodePoint(std::u16string& text, uint32_t cp) {
    if (cp < 0x10000) {
        text += char16_t(cp);
        return;
    }
    // Above U+FFFF a surrogate pair is needed: U+1F600 leaves 0xF600 here, whose upper bits give
    // 0xD83D and lower ten bits 0xDE00.
    cp -= 0x10000;
    text += char16_t(0xD800 + (cp >> 10));
    text += char16_t(0xDC00 + (cp & 0x3FF));
}

// Each ill-formed sequence gives one U+FFFD for its longest valid beginning, and decoding goes
// on at the byte that broke it, the usual practice of browsers and of Unicode's advice.
std::u16string DecodeUtf8(std::span<const uint8_t> bytes) {
    std::u16string text;
    // Enough for any input: no sequence yields more units than it has bytes, four bytes making at
    // most two.
    text.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t lead = bytes[i];
        if (lead < 0x80) {
            text += char16_t(lead);
            ++i;
            continue;
        }
        size_t length = 0;
        uint32_t cp = 0;
        uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
        // 0xC0 and 0xC1 could only start overlong forms, so they fall to the last branch with
        // stray continuation bytes and leads above 0xF4.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0Fu;
            if (lead == 0xE0)
                low = 0xA0; // no overlong forms
            if (lead == 0xED)
                high = 0x9F; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07u;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        } else {
            text += kReplacement;
            ++i;
            continue;
        }
        // k counts the bytes accepted so far, the lead included. Only the second byte has the
        // narrowed range; later ones may be anything from 0x80 to 0xBF.
        size_t k = 1;
        for (; k < length && i + k < bytes.size(); ++k) {
            const uint8_t b = bytes[i + k];
            const uint8_t lo = k == 1 ? low : uint8_t(0x80);
            const uint8_t hi = k == 1 ? high : uint8_t(0xBF);
            if (b < lo || b > hi)
                break;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        if (k == length)
            AppendCodePoint(text, cp);
        else
            text += kReplacement;
        // k is at least 1, so the loop always advances. The byte that broke a sequence is read
        // again as a lead: E2 82 41 gives U+FFFD, then 'A'.
        i += k;
    }
    return text;
}

std::u16string DecodeUtf16(std::span<const uint8_t> bytes, bool bigEndian) {
    // An odd last byte is dropped, and surrogates are copied without checking that they pair up.
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t a = bytes[2 * i], b = bytes[2 * i + 1];
        text[i] = bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a);
    }
    return text;
}

bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> mark) {
    if (bytes.size() < mark.size())
        return false;
    size_t i = 0;
    for (uint8_t b : mark)
        if (bytes[i++] != b)
            return false;
    return true;
}

} // namespace

std::u16string DecodeText(std::span<const uint8_t> bytes) {
    std::u16string text;
    if (StartsWith(bytes, {0xFF, 0xFE}))
        text = DecodeUtf16(bytes.subspan(2), false);
    else if (StartsWith(bytes, {0xFE, 0xFF}))
        text = DecodeUtf16(bytes.subspan(2), true);
    else if (StartsWith(bytes, {0xEF, 0xBB, 0xBF}))
        text = DecodeUtf8(bytes.subspan(3));
    else
        text = AnsiToUnicode(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // So a UTF-16 file without a mark, read as 8-bit text, ends at its first zero byte.
    const size_t nul = text.find(u'\0');
    // Applies to every encoding, so a U+0000 in marked text ends it too.
    if (nul != std::u16string::npos)
        text.resize(nul);
    return text;
}

// CR, LF, CR LF and U+2028 each end a line. Blank lines between breaks are kept: "a\n\nb" gives
// "a", "" and "b".
TUnicodeStrings SplitLines(std::u16string_view text) {
    TUnicodeStrings lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c != u'\r' && c != u'\n' && c != kLineSeparator) {
            ++i;
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        // CR LF is taken as one break; counted apart, it would add an empty line after each line.
        i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
        start = i;
    }
    // Text ending in a break gets no extra empty line: "a\n" gives one line, and empty text gives
    // none.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

TUnicodeStrings LoadUnicodeLines(const std::filesystem::path& fileName) {
    const TArr bytes = ReadWholeFile(fileName);
    // SplitLines works on a view of the decoded temporary, which lives until the call has
    // returned.
    return SplitLines(DecodeText(bytes));
}

} // namespace orvimo
