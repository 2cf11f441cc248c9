// The found-block list: order, reuse, lookup, emptying and ownership.
#include "LZList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace orvimo {
namespace {

// Follows the Next links alone, so a test can check the forward chain separately from the Prev
// links that Backward follows.
std::vector<uint32_t> Forward(const TLZList& list) {
    std::vector<uint32_t> out;
    for (const TLZElem* n = list.First; n != nullptr; n = n->Next) {
        out.push_back(n->Offset);
    }
    return out;
}

std::vector<uint32_t> Backward(const TLZList& list) {
    std::vector<uint32_t> out;
    for (const TLZElem* n = list.Last; n != nullptr; n = n->Prev) {
        out.push_back(n->Offset);
    }
    return out;
}

// Size and CompressedSize are derived from the offset: 4 gives 104 and 11. The sums are unsigned
// and wrap, so 0xFFFFFFFC gives 96 and 3; the order test reads offsets only.
TLZList Build(std::initializer_list<uint32_t> offsets) {
    TLZList list;
    for (const uint32_t o : offsets) {
        AddLZElem(list, o, o + 100, o + 7);
    }
    return list;
}

TEST(LZList, KeepsAscendingOffsetsWhateverTheOrderOfAdding) {
    // Between them, the first three rows insert at the front, at the end and in the middle. The
    // last two straddle 0x80000000: a signed comparison would take it for a negative number and
    // sort it before 0x7FFFFFFC.
    const struct {
        std::initializer_list<uint32_t> Added;
        std::vector<uint32_t> Order;
    } cases[] = {
        {{8, 4, 12}, {4, 8, 12}},
        {{12, 8, 4}, {4, 8, 12}},
        {{4, 12, 8}, {4, 8, 12}},
        {{0x7FFFFFFC, 0x80000000, 0}, {0, 0x7FFFFFFC, 0x80000000}},
        {{0x80000000, 0x7FFFFFFC, 0xFFFFFFFC}, {0x7FFFFFFC, 0x80000000, 0xFFFFFFFC}},
    };
    for (const auto& c : cases) {
        const TLZList list = Build(c.Added);
        EXPECT_EQ(list.Count, c.Order.size());
        EXPECT_EQ(Forward(list), c.Order);
        EXPECT_EQ(Backward(list), std::vector<uint32_t>(c.Order.rbegin(), c.Order.rend()));
        EXPECT_EQ(list.First->Prev, nullptr);
        EXPECT_EQ(list.Last->Next, nullptr);
    }
}

TEST(LZList, NewNodeHoldsTheGivenValues) {
    TLZList list;
    TLZElem* n = AddLZElem(list, 0x40, 512, 77);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Offset, 0x40u);
    EXPECT_EQ(n->Size, 512u);
    EXPECT_EQ(n->CompressedSize, 77u);
    EXPECT_FALSE(n->Decoded);
    EXPECT_TRUE(n->Data.empty());
    EXPECT_EQ(list.First, n);
    EXPECT_EQ(list.Last, n);
}

TEST(LZList, AddingAnOffsetAgainReusesItsNode) {
    TLZList list = Build({8, 4, 12});
    // These are the first, middle and last node, so reuse is checked at both ends of the chain as
    // well as inside it.
    for (const uint32_t again : {4u, 8u, 12u}) {
        TLZElem* node = FindLZElem(list, again);
        ASSERT_NE(node, nullptr);
        // Set before the second add, so that the cleared flag and the kept bytes checked below can
        // only result from that add.
        node->Decoded = true;
        node->Data = {1, 2, 3};
        TLZElem* reused = AddLZElem(list, again, 999, 55);
        EXPECT_EQ(reused, node);
        EXPECT_EQ(list.Count, 3u);
        EXPECT_EQ(reused->Size, 999u);
        EXPECT_EQ(reused->CompressedSize, 55u);
        EXPECT_FALSE(reused->Decoded);
        EXPECT_EQ(reused->Data, (TArr{1, 2, 3})); // the caller replaces it
        EXPECT_EQ(Forward(list), (std::vector<uint32_t>{4, 8, 12}));
        EXPECT_EQ(Backward(list), (std::vector<uint32_t>{12, 8, 4}));
    }
}

TEST(LZList, FindsOnlyExactOffsets) {
    const TLZList empty;
    EXPECT_EQ(FindLZElem(empty, 0), nullptr);

    const TLZList list = Build({4, 8, 0x80000000});
    for (const uint32_t o : {4u, 8u, 0x80000000u}) {
        ASSERT_NE(FindLZElem(list, o), nullptr);
        EXPECT_EQ(FindLZElem(list, o)->Offset, o);
    }
    // One miss for each place a search can fail: before the first node, between 4 and 8, just
    // after 8, just below the last node, and past the end.
    for (const uint32_t o : {0u, 6u, 12u, 0x7FFFFFFCu, 0xFFFFFFFFu}) {
        EXPECT_EQ(FindLZElem(list, o), nullptr) << o;
    }
}

TEST(LZList, ClearEmptiesAndTheListCanBeFilledAgain) {
    TLZList list;
    // Clearing a list that never held a node must leave it empty too.
    ClearLZList(list);
    EXPECT_EQ(list.Count, 0u);
    EXPECT_EQ(list.First, nullptr);

    list = Build({4, 8, 12});
    ClearLZList(list);
    EXPECT_EQ(list.Count, 0u);
    EXPECT_EQ(list.First, nullptr);
    EXPECT_EQ(list.Last, nullptr);
    EXPECT_EQ(FindLZElem(list, 8), nullptr);

    AddLZElem(list, 16, 1, 6);
    EXPECT_EQ(Forward(list), (std::vector<uint32_t>{16}));
}

TEST(LZList, ManyNodesAreReleasedWithoutRecursion) {
    TLZList list;
    // Freeing nodes by recursion would take one stack frame per node, and 150000 of them could
    // exhaust the stack. Each node also owns 8 bytes of Data to be released with it.
    for (uint32_t i = 0; i < 150000; ++i) {
        AddLZElem(list, i * 4, 32, 10)->Data.assign(8, 0xAB);
    }
    EXPECT_EQ(list.Count, 150000u);
    EXPECT_EQ(list.Last->Offset, 149999u * 4);
    ClearLZList(list);
    EXPECT_EQ(list.Count, 0u);
    // The first batch went through ClearLZList; this one is left in place so that the destructor
    // has a long chain to release as well.
    for (uint32_t i = 0; i < 100000; ++i) {
        AddLZElem(list, i * 4, 32, 10);
    }
    // The destructor releases the rest (LeakSanitizer would report a node left behind).
}

TEST(LZList, MovingHandsOverTheNodes) {
    TLZList a = Build({4, 8});
    // Taken before the move, to prove that the same node changes owner instead of being copied.
    TLZElem* first = a.First;
    TLZList b(std::move(a));
    EXPECT_EQ(b.First, first);
    EXPECT_EQ(b.Count, 2u);
    EXPECT_EQ(a.Count, 0u);
    EXPECT_EQ(a.First, nullptr);
    EXPECT_EQ(a.Last, nullptr);
    AddLZElem(a, 100, 1, 6); // a moved-from list is a usable empty list
    EXPECT_EQ(Forward(a), (std::vector<uint32_t>{100}));

    // The target already holds a node, so assignment must replace its content: 40 has to be gone,
    // not merged in front of or behind 4 and 8.
    TLZList c = Build({40});
    c = std::move(b);
    EXPECT_EQ(Forward(c), (std::vector<uint32_t>{4, 8}));
    EXPECT_EQ(c.First, first);
    EXPECT_EQ(b.Count, 0u);
    EXPECT_EQ(b.First, nullptr);
}

} // namespace
} // namespace orvimo
