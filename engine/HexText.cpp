// Hexadecimal text and whole-piece counting.
#include "HexText.h"

#include "Errors.h"

#include <cstddef>
#include <string>

namespace orvimo {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool IsContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The UTF-8 sequence that ends at text[last], whole, as the error quotes it; a byte that ends
// no well-formed sequence stands alone and is quoted as U+FFFD, so that the message stays UTF-8.
std::string CharacterEndingAt(std::string_view text, std::size_t last) {
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    if (byte(last) < 0x80)
        return std::string(1, text[last]);
    std::size_t first = last;
    while (first > 0 && last - first < 3 && IsContinuation(byte(first)))
        --first;
    const uint8_t lead = byte(first);
    const std::size_t length = last - first + 1;
    const std::size_t expected = lead >= 0xC2 && lead <= 0xDF   ? 2
                                 : lead >= 0xE0 && lead <= 0xEF ? 3
                                 : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                : 0;
    bool wellFormed = length >= 2 && length == expected;
    if (wellFormed) {
        // The second byte rules out overlong forms, surrogates and code points past U+10FFFF.
        const uint8_t second = byte(first + 1);
        wellFormed = (lead != 0xE0 || second >= 0xA0) && (lead != 0xED || second < 0xA0) &&
                     (lead != 0xF0 || second >= 0x90) && (lead != 0xF4 || second < 0x90);
    }
    return wellFormed ? std::string(text.substr(first, length)) : std::string("\xEF\xBF\xBD");
}

} // namespace

uint32_t HexToInt(std::string_view text) {
    uint32_t value = 0;
    uint32_t weight = 1;
    // From the end, so that the error names the bad character nearest the end; past eight
    // digits the weight wraps to 0 and only the test of the character remains.
    for (std::size_t i = text.size(); i-- > 0;) {
        const int digit = HexDigit(text[i]);
        if (digit < 0)
            throw EConvertError("'" + CharacterEndingAt(text, i) +
                                "' is not a valid integer value");
        value += uint32_t(digit) * weight;
        weight *= 16;
    }
    return value;
}

bool IsHexString(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (HexDigit(c) < 0)
            return false;
    return true;
}

int32_t NextMultiple(int32_t a, int32_t b) {
    // The product wraps modulo 2^32 as the counts it serves never come near it.
    return int32_t(uint32_t(a / b + 1) * uint32_t(b));
}

} // namespace orvimo
