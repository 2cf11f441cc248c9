// A trie over the hex digits of a table's keys that finds, at one position of a block, the
// first entry in file order that matches, without trying every entry.
#pragma once

#include "CharTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvimo {

class TTableIndex {
public:
    // The table must outlive the index and stay unchanged while the index is used.
    explicit TTableIndex(const TActiveTable& table);
    explicit TTableIndex(const TActiveTable&& table) = delete;

    // Appends to line what MatchTableWord gives or, when that is empty, what MatchTableSymbol
    // gives, and returns the bytes consumed.
    uint8_t AppendPiece(const uint8_t* data, uint8_t count, std::u16string& line) const;
    // The bytes that AppendPiece would consume, without making the piece's text.
    uint8_t PieceBytes(const uint8_t* data, uint8_t count) const;

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    // One node per digit string that begins some key; First is the first entry whose match
    // part is exactly that string.
    struct TNode {
        std::array<uint32_t, 16> Child;
        uint32_t First = kNone;
        TNode() { Child.fill(kNone); }
    };
    // The two digits of the first byte taken in one step: the node they lead to and the first
    // entry whose match part is one or both of them.
    struct TByteStep {
        uint32_t Node = kNone;
        uint32_t First = kNone;
    };
    struct TTrie {
        std::vector<TNode> Nodes = std::vector<TNode>(1);
        std::array<TByteStep, 256> ByFirstByte{};
    };

    // What a matching entry gives, worked out once: the bytes consumed and, for a parameter
    // key, where the parameter's digits stand in the byte text.
    struct TPieceShape {
        uint8_t Consumed = 1;
        bool Parameter = false;
        uint8_t ParameterAt = 0;
    };

    static void Insert(TTrie& trie, std::string_view part, uint32_t entry);
    static void MakeFirstByteSteps(TTrie& trie);
    static uint32_t FirstMatch(const TTrie& trie, const uint8_t* data, size_t digits);

    const TActiveTable& Table_;
    TTrie Words_;
    TTrie Symbols_;
    std::vector<TPieceShape> WordShapes_;
    std::vector<uint8_t> SymbolConsumed_;
};

} // namespace orvimo
