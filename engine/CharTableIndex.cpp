// The fast path of the table lookups that the text lines of a block use.
#include "CharTableIndex.h"

#include "CharTableMatch.h"

#include <algorithm>

namespace orvimo {

using namespace tablematch;

namespace {

// The value of an upper-case hex digit, or -1: the byte text holds only these, so a key with
// any other character never matches and is left out of the trie.
int UpperHexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

TTableIndex::TTableIndex(const TActiveTable& table) : Table_(table), Words_(1), Symbols_(1) {
    const size_t words = std::min<size_t>(table.WordCount, table.Words.size());
    for (size_t i = 0; i < words; ++i)
        Insert(Words_, WordMatchPart(table.Words[i]), static_cast<uint32_t>(i));
    const size_t symbols = std::min<size_t>(table.SymbolCount, table.Symbols.size());
    for (size_t i = 0; i < symbols; ++i)
        Insert(Symbols_, SymbolMatchPart(table.Symbols[i]), static_cast<uint32_t>(i));
}

void TTableIndex::Insert(TTrie& trie, std::string_view part, uint32_t entry) {
    if (part.empty() || part.size() > kMaxDigits)
        return;
    for (char c : part)
        if (UpperHexDigit(c) < 0)
            return;
    uint32_t node = 0;
    for (char c : part) {
        const auto digit = static_cast<size_t>(UpperHexDigit(c));
        if (trie[node].Child[digit] == kNone) {
            trie[node].Child[digit] = static_cast<uint32_t>(trie.size());
            trie.emplace_back();
        }
        node = trie[node].Child[digit];
    }
    // Entries come in file order, so the first one to reach a node keeps it.
    if (trie[node].First == kNone)
        trie[node].First = entry;
}

uint32_t TTableIndex::FirstMatch(const TTrie& trie, const uint8_t* data, size_t digits) {
    // Every key that begins the byte text lies on the path of its digits; the earliest entry
    // among them is the one the walk in file order would stop at.
    uint32_t best = kNone;
    uint32_t node = 0;
    for (size_t k = 0; k < digits; ++k) {
        const uint8_t byte = data[k / 2];
        const size_t digit = (k % 2 == 0) ? byte >> 4 : byte & 0x0F;
        node = trie[node].Child[digit];
        if (node == kNone)
            break;
        best = std::min(best, trie[node].First);
    }
    return best;
}

uint8_t TTableIndex::AppendPiece(const uint8_t* data, uint8_t count, std::u16string& line) const {
    const size_t digits = 2 * std::min<size_t>(count, kMaxDigits / 2);
    const uint32_t word = FirstMatch(Words_, data, digits);
    if (word != kNone) {
        const TWords& entry = Table_.Words[word];
        AppendWordPiece(entry, MakeByteText(data, count).View(), line);
        return Consumed(entry.Hex);
    }
    const uint32_t symbol = FirstMatch(Symbols_, data, digits);
    if (symbol != kNone) {
        const TSymbols& entry = Table_.Symbols[symbol];
        line += entry.Ch;
        return Consumed(entry.Hex);
    }
    line += u'#';
    return 1;
}

} // namespace orvimo
