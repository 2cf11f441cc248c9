// What the lookups of a character table share: the byte text, the part of a key that must
// begin it, the bytes a match consumes and the text it gives.
#pragma once

#include "CharTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvimo::tablematch {

// At most 4 bytes, two digits each, are looked at.
constexpr size_t kMaxDigits = 8;

struct TByteText {
    char Digits[kMaxDigits] = {};
    size_t Length = 0;
    std::string_view View() const { return {Digits, Length}; }
};

// The bytes as upper-case hex digits; count is brought into 0 to 4.
TByteText MakeByteText(const uint8_t* data, uint8_t count);

bool IsParameterKey(std::string_view key);

// The characters that must begin the byte text for the entry to give a piece; empty when the
// entry never gives one (an empty key or prefix, or a plain key with an empty text).
std::string_view WordMatchPart(const TWords& word);
std::string_view SymbolMatchPart(const TSymbols& symbol);

// The key's length div 2, the "**" counting as one byte, but at least 1.
uint8_t Consumed(std::string_view key);

// Appends what a matching multi-character entry shows: its text, or for a parameter key
// "[:", the text, the parameter's digits as far as the byte text holds them, and "]".
void AppendWordPiece(const TWords& word, std::string_view byteText, std::u16string& out);

} // namespace orvimo::tablematch
