// A found block's bytes: decoded once on first use, also when the ROM changed under it, and
// its packed bytes cut at the end of the ROM image.
#include "BlockData.h"
#include "LZ77.h"
#include "RomFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace orvimo {
namespace {

using test::RomBuilder;
using test::TileBytes;

TEST(BlockData, DecodesOnceAndKeepsTheFirstBytes) {
    const TArr data = TileBytes(600, 4);
    RomBuilder rom(1024);
    const uint32_t packed = rom.PutBlock(64, data);
    TArr image = rom.Bytes();
    TLZElem block;
    block.Offset = 64;
    block.Size = 600;
    block.CompressedSize = packed;

    DecodeOnFirstUse(block, image);
    EXPECT_TRUE(block.Decoded);
    EXPECT_EQ(block.Data, data);
    EXPECT_EQ(block.CompressedSize, packed);

    // Decoded once: bytes written over the block later change nothing of it.
    std::fill(image.begin() + 64, image.end(), 0);
    DecodeOnFirstUse(block, image);
    EXPECT_EQ(block.Data, data);
    EXPECT_EQ(block.CompressedSize, packed);
}

// The ROM was changed under a block before its first decoding. Whatever stands there now,
// Data holds Size bytes: the new stream's bytes as far as they go, zeros after them.
TEST(BlockData, AChangedRomGivesSizeBytes) {
    const TArr small = TileBytes(100, 5);
    const TArr large = TileBytes(900, 6);
    struct Case {
        const char* Name;
        TArr Rom;
        uint32_t Offset;
        TArr Expected; // the first bytes; the rest up to Size are 0
    };
    std::vector<Case> cases;
    {
        RomBuilder rom(2048);
        rom.PutBlock(0, small); // the header now names 100 bytes
        cases.push_back({"SmallerHeader", rom.Bytes(), 0, small});
    }
    {
        RomBuilder rom(2048);
        rom.PutBlock(0, large); // the header now names 900 bytes
        cases.push_back({"LargerHeader", rom.Bytes(), 0, TArr(large.begin(), large.begin() + 500)});
    }
    {
        RomBuilder rom(4096);
        const uint32_t length = rom.PutBlock(0, large);
        TArr cut(rom.Bytes().begin(),
                 rom.Bytes().begin() + length / 2); // the ROM now ends mid-stream
        TArr decoded;
        DecompressLZ(cut, decoded, 0);
        cases.push_back(
            {"StreamCutByTheRomsEnd", cut, 0, TArr(decoded.begin(), decoded.begin() + 500)});
    }
    cases.push_back({"HeaderCutByTheRomsEnd", TArr{0x10, 0x20}, 0, {}});
    cases.push_back({"PastTheRomsEnd", TArr(16, 0xFF), 64, {}});
    cases.push_back({"EmptyRom", TArr{}, 0, {}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TLZElem block;
        block.Offset = c.Offset;
        block.Size = 500;
        block.CompressedSize = 77;
        DecodeOnFirstUse(block, c.Rom);
        EXPECT_TRUE(block.Decoded);
        ASSERT_EQ(block.Data.size(), 500u);
        EXPECT_TRUE(std::equal(c.Expected.begin(), c.Expected.end(), block.Data.begin()));
        EXPECT_TRUE(std::all_of(block.Data.begin() + static_cast<std::ptrdiff_t>(c.Expected.size()),
                                block.Data.end(), [](uint8_t b) { return b == 0; }));
        // What the decoding consumed, never past the ROM's end.
        EXPECT_LE(block.CompressedSize, std::max<size_t>(c.Rom.size(), c.Offset) - c.Offset);
    }
}

TEST(BlockData, PackedBytesAreCutAtTheRomsEnd) {
    const TArr rom(100, 0xAB);
    struct Case {
        uint32_t Offset;
        uint32_t CompressedSize;
        size_t Length;
    };
    for (const Case& c : {Case{0, 100, 100}, Case{10, 20, 20}, Case{90, 20, 10}, Case{99, 6, 1},
                          Case{100, 6, 0}, Case{0xFFFFFFFCu, 6, 0}, Case{4, 0xFFFFFFFFu, 96}}) {
        SCOPED_TRACE(c.Offset);
        TLZElem block;
        block.Offset = c.Offset;
        block.CompressedSize = c.CompressedSize;
        const std::span<const uint8_t> bytes = PackedBytes(block, rom);
        EXPECT_EQ(bytes.size(), c.Length);
        if (!bytes.empty()) {
            EXPECT_EQ(bytes.data(), rom.data() + c.Offset);
        }
    }
}

} // namespace
} // namespace orvimo
