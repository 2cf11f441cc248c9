// The found-block list: nodes are owned by the list's Nodes vector and linked by plain pointers,
// so emptying the list is a flat loop however many blocks a ROM holds.
#include "LZList.h"

#include <utility>

namespace orvimo {

TLZList::TLZList(TLZList&& other) noexcept
    : Count(std::exchange(other.Count, 0)), First(std::exchange(other.First, nullptr)),
      Last(std::exchange(other.Last, nullptr)), Nodes(std::move(other.Nodes)) {
    other.Nodes.clear();
}

TLZList& TLZList::operator=(TLZList&& other) noexcept {
    if (this != &other) {
        ClearLZList(*this);
        Count = std::exchange(other.Count, 0);
        First = std::exchange(other.First, nullptr);
        Last = std::exchange(other.Last, nullptr);
        Nodes = std::move(other.Nodes);
        other.Nodes.clear();
    }
    return *this;
}

TLZList::~TLZList() = default;

void ClearLZList(TLZList& list) {
    // The links are not owners: releasing the nodes through the vector never recurses.
    list.Nodes.clear();
    list.First = nullptr;
    list.Last = nullptr;
    list.Count = 0;
}

namespace {

TLZElem* NewNode(TLZList& list) {
    list.Nodes.push_back(std::make_unique<TLZElem>());
    ++list.Count;
    return list.Nodes.back().get();
}

void LinkBetween(TLZList& list, TLZElem* node, TLZElem* prev, TLZElem* next) {
    node->Prev = prev;
    node->Next = next;
    if (prev != nullptr) {
        prev->Next = node;
    } else {
        list.First = node;
    }
    if (next != nullptr) {
        next->Prev = node;
    } else {
        list.Last = node;
    }
}

} // namespace

TLZElem* AddLZElem(TLZList& list, uint32_t offset, uint32_t size, uint32_t compressedSize) {
    TLZElem* node = nullptr;
    if (list.Last == nullptr) {
        node = NewNode(list);
        LinkBetween(list, node, nullptr, nullptr);
    } else if (offset > list.Last->Offset) {
        // The scan adds in ascending order, so this is its only path.
        node = NewNode(list);
        LinkBetween(list, node, list.Last, nullptr);
    } else {
        TLZElem* n = list.Last;
        while (node == nullptr) {
            if (n->Offset == offset) {
                node = n; // reused: links, Count and Data stay
            } else if (n->Prev == nullptr || n->Prev->Offset < offset) {
                node = NewNode(list);
                LinkBetween(list, node, n->Prev, n);
            } else {
                n = n->Prev;
            }
        }
    }
    node->Offset = offset;
    node->Size = size;
    node->CompressedSize = compressedSize;
    node->Decoded = false;
    return node;
}

TLZElem* FindLZElem(const TLZList& list, uint32_t offset) {
    for (TLZElem* n = list.First; n != nullptr; n = n->Next) {
        if (n->Offset == offset) {
            return n;
        }
        if (n->Offset > offset) {
            break; // strictly ascending: no later node can match
        }
    }
    return nullptr;
}

} // namespace orvimo
