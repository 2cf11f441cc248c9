// The block scan over a ROM image: which candidates are tested, what is listed, and the
// progress reports.
#include "LZ77.h"
#include "LZScan.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvimo {
namespace {

void Put(TArr& rom, size_t at, const TArr& bytes) {
    if (rom.size() < at + bytes.size()) {
        rom.resize(at + bytes.size(), 0xFF);
    }
    std::copy(bytes.begin(), bytes.end(), rom.begin() + static_cast<std::ptrdiff_t>(at));
}

TArr Packed(const TArr& src) {
    TArr out;
    CompressLZ(src, out, static_cast<uint32_t>(src.size()), 0);
    return out;
}

std::vector<uint32_t> Offsets(const TLZList& list) {
    std::vector<uint32_t> out;
    for (const TLZElem* n = list.First; n != nullptr; n = n->Next) {
        out.push_back(n->Offset);
    }
    return out;
}

TEST(LZScan, ListsAlignedAcceptedBlocksWithTheirCompressedLength) {
    const TArr a = Packed(TArr(300, 0x11));
    const TArr b = Packed({'A', 'B', 'C', 'A', 'B', 'C', 'A', 'B', 'C', 'D'});
    ASSERT_LE(a.size(), 48u);
    TArr rom(64, 0xFF);
    Put(rom, 0, a);
    Put(rom, 48, b);
    Put(rom, 61, b);                                    // not aligned: never tested
    Put(rom, 80, {0x10, 0x00, 0x00, 0x00, 0x00, 0x41}); // size 0
    Put(rom, 88, {0x10, 0x01, 0x00, 0x80, 0x00, 0x41}); // size 8388609
    Put(rom, 96, {0x10, 0x00, 0x00, 0x80, 0x00, 0x41}); // size 8388608 but the ROM ends
    Put(rom, 104, {0x10, 0x05, 0x00, 0x00, 0x40, 0x41, 0xF0, 0x01}); // distance too far
    Put(rom, 112, b);
    rom.resize(rom.size() + 20, 0xFF);
    Put(rom, rom.size() - 3, {0x10, 0x01, 0x00}); // a header cut by the end of the ROM

    TLZList list;
    AddLZElem(list, 0, 1, 1); // a stale entry is overwritten, not duplicated
    ScanLZBlocks(rom, static_cast<int64_t>(rom.size()), list, nullptr);
    EXPECT_EQ(Offsets(list), (std::vector<uint32_t>{0, 48, 112}));
    for (TLZElem* n = list.First; n != nullptr; n = n->Next) {
        TArr data;
        EXPECT_EQ(static_cast<int32_t>(n->CompressedSize), DecompressLZ(rom, data, n->Offset));
        EXPECT_EQ(n->Size, data.size());
        EXPECT_FALSE(n->Decoded);
    }
    EXPECT_EQ(list.First->Size, 300u);
}

TEST(LZScan, StopsAtTheGivenRomSize) {
    const TArr b = Packed(TArr(40, 0x22));
    TArr rom(64, 0);
    Put(rom, 0, b);
    Put(rom, 32, b);
    TLZList list;
    ScanLZBlocks(rom, 32 + static_cast<int64_t>(b.size()) + 17, list, nullptr);
    EXPECT_EQ(Offsets(list), (std::vector<uint32_t>{0, 32}));
    ClearLZList(list);
    ScanLZBlocks(rom, 34, list, nullptr);
    EXPECT_EQ(Offsets(list), (std::vector<uint32_t>{0}));
    ClearLZList(list);
    ScanLZBlocks(rom, 100000, list, nullptr); // more than the array holds: the array wins
    EXPECT_EQ(Offsets(list), (std::vector<uint32_t>{0, 32}));
}

TEST(LZScan, ReportsProgressSparinglyAndOnceAtTheEnd) {
    const struct {
        size_t RomSize;
        std::vector<uint32_t> Reports;
    } cases[] = {
        {0, {0}},
        {3, {0}},
        {4 * 65536 - 1, {65535}},
        {4 * 65536, {65536}},
        {4 * 65536 * 2 + 7, {65536, 131072, 131073}},
    };
    for (const auto& c : cases) {
        const TArr rom(c.RomSize, 0);
        TLZList list;
        std::vector<uint32_t> reports;
        ScanLZBlocks(rom, static_cast<int64_t>(rom.size()), list,
                     [&](uint32_t words) { reports.push_back(words); });
        EXPECT_EQ(reports, c.Reports) << c.RomSize;
        EXPECT_EQ(list.Count, 0u);
    }
}

} // namespace
} // namespace orvimo
