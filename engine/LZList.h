// The found-block list: one node per LZ77 block found in (or packed into) the ROM,
// doubly linked in strictly ascending offset.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace orvimo {

// Growable byte array; new bytes are 0 when it grows.
using TArr = std::vector<uint8_t>;

struct TLZElem {
    uint32_t Offset = 0;         // ROM offset of the type byte 0x10
    uint32_t Size = 0;           // unpacked size from the header
    uint32_t CompressedSize = 0; // header plus tokens
    bool Decoded = false;        // Data holds the unpacked bytes
    TArr Data;
    TLZElem* Next = nullptr; // non-owning
    TLZElem* Prev = nullptr; // non-owning
};

// The list owns its nodes through Nodes (in allocation order); the links and every pointer
// handed out are plain and stay valid until ClearLZList or the list's destruction.
struct TLZList {
    uint32_t Count = 0;
    TLZElem* First = nullptr;
    TLZElem* Last = nullptr;
    std::vector<std::unique_ptr<TLZElem>> Nodes;

    TLZList() = default;
    TLZList(const TLZList&) = delete;
    TLZList& operator=(const TLZList&) = delete;
    TLZList(TLZList&&) noexcept;
    TLZList& operator=(TLZList&&) noexcept;
    ~TLZList();
};

void ClearLZList(TLZList& list);
TLZElem* AddLZElem(TLZList& list, uint32_t offset, uint32_t size, uint32_t compressedSize);
TLZElem* FindLZElem(const TLZList& list, uint32_t offset);

} // namespace orvimo
