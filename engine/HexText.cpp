// Hexadecimal text and whole-piece counting.
#include "HexText.h"

#include "Errors.h"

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

} // namespace

uint32_t HexToInt(std::string_view text) {
    uint32_t value = 0;
    uint32_t weight = 1;
    // From the end, so that the error names the bad character nearest the end; past eight
    // digits the weight wraps to 0 and only the test of the character remains.
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        const int digit = HexDigit(*it);
        if (digit < 0)
            throw EConvertError("'" + std::string(1, *it) + "' is not a valid integer value");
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
