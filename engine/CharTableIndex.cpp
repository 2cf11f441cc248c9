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

TTableIndex::TTableIndex(const TActiveTable& table) : Table_(table) {
    const size_t words = std::min<size_t>(table.WordCount, table.Words.size());
    WordShapes_.resize(words);
    for (size_t i = 0; i < words; ++i) {
        const TWords& word = table.Words[i];
        const std::string_view part = WordMatchPart(word);
        Insert(Words_, part, static_cast<uint32_t>(i));
        TPieceShape& shape = WordShapes_[i];
        shape.Consumed = Consumed(word.Hex);
        shape.Parameter = IsParameterKey(word.Hex);
        // Only entries with a part of at most 8 digits are in the trie and can be used.
        shape.ParameterAt = static_cast<uint8_t>(std::min(part.size(), kMaxDigits));
    }
    const size_t symbols = std::min<size_t>(table.SymbolCount, table.Symbols.size());
    SymbolConsumed_.resize(symbols);
    for (size_t i = 0; i < symbols; ++i) {
        Insert(Symbols_, SymbolMatchPart(table.Symbols[i]), static_cast<uint32_t>(i));
        SymbolConsumed_[i] = Consumed(table.Symbols[i].Hex);
    }
    MakeFirstByteSteps(Words_);
    MakeFirstByteSteps(Symbols_);
}

void TTableIndex::Insert(TTrie& trie, std::string_view part, uint32_t entry) {
    if (part.empty() || part.size() > kMaxDigits)
        return;
    for (char c : part)
        if (UpperHexDigit(c) < 0)
            return;
    std::vector<TNode>& nodes = trie.Nodes;
    uint32_t node = 0;
    for (char c : part) {
        const auto digit = static_cast<size_t>(UpperHexDigit(c));
        if (nodes[node].Child[digit] == kNone) {
            nodes[node].Child[digit] = static_cast<uint32_t>(nodes.size());
            nodes.emplace_back();
        }
        node = nodes[node].Child[digit];
    }
    // Entries come in file order, so the first one to reach a node keeps it.
    if (nodes[node].First == kNone)
        nodes[node].First = entry;
}

void TTableIndex::MakeFirstByteSteps(TTrie& trie) {
    const std::vector<TNode>& nodes = trie.Nodes;
    for (size_t b = 0; b < trie.ByFirstByte.size(); ++b) {
        TByteStep& step = trie.ByFirstByte[b];
        const uint32_t high = nodes[0].Child[b >> 4];
        if (high == kNone)
            continue;
        step.First = nodes[high].First;
        step.Node = nodes[high].Child[b & 0x0F];
        if (step.Node != kNone)
            step.First = std::min(step.First, nodes[step.Node].First);
    }
}

uint32_t TTableIndex::FirstMatch(const TTrie& trie, const uint8_t* data, size_t digits) {
    // Every key that begins the byte text lies on the path of its digits; the earliest entry
    // among them is the one the walk in file order would stop at.
    const TByteStep& first = trie.ByFirstByte[data[0]];
    uint32_t best = first.First;
    uint32_t node = first.Node;
    for (size_t k = 2; k < digits && node != kNone; ++k) {
        const uint8_t byte = data[k / 2];
        const size_t digit = (k % 2 == 0) ? byte >> 4 : byte & 0x0F;
        node = trie.Nodes[node].Child[digit];
        if (node != kNone)
            best = std::min(best, trie.Nodes[node].First);
    }
    return best;
}

uint8_t TTableIndex::AppendPiece(const uint8_t* data, uint8_t count, std::u16string& line) const {
    if (count == 0) {
        line += u'#';
        return 1;
    }
    const size_t digits = 2 * std::min<size_t>(count, kMaxDigits / 2);
    const uint32_t word = FirstMatch(Words_, data, digits);
    if (word != kNone) {
        const TPieceShape& shape = WordShapes_[word];
        if (!shape.Parameter) {
            line += Table_.Words[word].Text;
            return shape.Consumed;
        }
        static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
        line += u"[:";
        line += Table_.Words[word].Text;
        for (size_t k = shape.ParameterAt; k < shape.ParameterAt + 2u && k < digits; ++k)
            line += kDigits[k % 2 == 0 ? data[k / 2] >> 4 : data[k / 2] & 0x0F];
        line += u']';
        return shape.Consumed;
    }
    const uint32_t symbol = FirstMatch(Symbols_, data, digits);
    if (symbol != kNone) {
        line += Table_.Symbols[symbol].Ch;
        return SymbolConsumed_[symbol];
    }
    line += u'#';
    return 1;
}

uint8_t TTableIndex::PieceBytes(const uint8_t* data, uint8_t count) const {
    if (count == 0)
        return 1;
    const size_t digits = 2 * std::min<size_t>(count, kMaxDigits / 2);
    const uint32_t word = FirstMatch(Words_, data, digits);
    if (word != kNone)
        return WordShapes_[word].Consumed;
    const uint32_t symbol = FirstMatch(Symbols_, data, digits);
    return symbol != kNone ? SymbolConsumed_[symbol] : uint8_t{1};
}

} // namespace orvimo
