// Inserting new data into the ROM image: the refusals made before anything changes, the
// packing, the question, the write into the image and the list, the working bitmap of a
// bitmap source and the preview's outline and double-click rule.
#include "DibTestBmp.h"
#include "Errors.h"
#include "ExhaustiveLZ.h"
#include "Insertion.h"
#include "LZ77.h"
#include "RomFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orvimo;
using orvimo::test::RomBuilder;
using orvimo::test::TileBytes;

namespace {

// A ROM with blocks at the given offsets, all listed (not yet decoded) as the scan lists them.
struct ListedRom {
    // The writing tests pass Rom and RomSize separately and expect both to change together, so
    // RomSize starts as the array's own length.
    TArr Rom;
    uint32_t RomSize = 0;
    TLZList List;

    // Puts every block into the builder before the bytes are taken, and keeps each stream length
    // PutBlock returns so that lengths[i] belongs to blocks[i]. The nodes then get the real packed
    // size: 23 literals take 4 header bytes, 3 flag bytes and 23 data bytes, 30 in all.
    ListedRom(size_t size, const std::vector<std::pair<uint32_t, TArr>>& blocks) {
        RomBuilder builder(size);
        std::vector<uint32_t> lengths;
        for (const auto& [offset, data] : blocks) {
            lengths.push_back(builder.PutBlock(offset, data));
        }
        Rom = builder.Bytes();
        RomSize = static_cast<uint32_t>(Rom.size());
        for (size_t i = 0; i < blocks.size(); ++i) {
            AddLZElem(List, blocks[i].first, static_cast<uint32_t>(blocks[i].second.size()),
                      lengths[i]);
        }
    }

    // Follows the Next links from First instead of trusting Count, so a node linked in the wrong
    // place shows up as a wrong sequence. Count needs its own check beside this one.
    std::vector<uint32_t> Offsets() const {
        std::vector<uint32_t> offsets;
        for (const TLZElem* n = List.First; n != nullptr; n = n->Next) {
            offsets.push_back(n->Offset);
        }
        return offsets;
    }
};

// Bytes that never repeat three in a row: a stream of literals only.
TArr Distinct(size_t n, uint8_t first) {
    // The values wrap after 256 bytes and the sequence would then repeat, so n has to stay small
    // for a stream of literals only. The tests use 21 and 23.
    TArr bytes(n);
    for (size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<uint8_t>(first + i);
    }
    return bytes;
}

// Turns a refusal into its message, and gives an empty string when the action ends normally. Only
// EngineError is caught: another exception type escapes and fails the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EngineError& error) {
        return error.what();
    }
    return {};
}

} // namespace

// A packed block stores its size in 24 bits, so 16777215 bytes is the most it can hold and 1 << 24
// is the first size refused. Unpacked data has no such header, which is why the same 16777216
// bytes are accepted there. An empty source is refused in all three modes.
TEST(PackInsertion, RefusesWhatNoBlockOrRomCanHold) {
    struct Case {
        size_t size;
        uint8_t compression;
        const char* error; // empty: accepted
    };
    const Case cases[] = {
        {0, kNoCompression, "The source is empty: there is nothing to insert."},
        {0, kCompressLZ77, "The source is empty: there is nothing to insert."},
        {0, kCompressLZ77VramSafe, "The source is empty: there is nothing to insert."},
        {1u << 24, kCompressLZ77,
         "The source is 16777216 bytes long, and a packed block holds at most 16777215 bytes."},
        {1u << 24, kCompressLZ77VramSafe,
         "The source is 16777216 bytes long, and a packed block holds at most 16777215 bytes."},
        {1u << 24, kNoCompression, ""},
        {(1u << 24) - 1, kCompressLZ77VramSafe, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, compression " +
                     std::to_string(c.compression));
        const TArr source(c.size, 0x11);
        TInsertion insertion;
        EXPECT_EQ(ErrorOf([&] { insertion = PackInsertion(source, c.compression); }), c.error);
        // After a refusal the assignment never took place and the insertion still has its initial
        // values, so its fields are checked for accepted sources only.
        if (*c.error == '\0') {
            EXPECT_EQ(insertion.Size, c.size);
            EXPECT_EQ(insertion.Packed, c.compression != kNoCompression);
        }
    }
}

TEST(PackInsertion, PacksPlainAndVramSafeAsTheExhaustiveSearchDoes) {
    const TArr source = TileBytes(5000, 7);
    for (const uint8_t compression : {kCompressLZ77, kCompressLZ77VramSafe}) {
        SCOPED_TRACE(int(compression));
        // The value m raises the smallest allowed distance to m + 1. With 1, no reference copies
        // from the byte just before it, which is what a VRAM-safe stream requires.
        const uint8_t m = compression == kCompressLZ77VramSafe ? 1 : 0;
        const TInsertion insertion = PackInsertion(source, compression);
        EXPECT_EQ(insertion.Stream,
                  reference::ExhaustiveCompressLZ(source, uint32_t(source.size()), m));
        EXPECT_EQ(insertion.NewSize, insertion.Stream.size());
        TArr unpacked;
        // DecompressLZ returns the number of stream bytes it consumed, so equality with NewSize
        // shows that the stream has no bytes left over at its end.
        EXPECT_EQ(DecompressLZ(insertion.Stream, unpacked, 0), int32_t(insertion.NewSize));
        EXPECT_EQ(unpacked, source);
    }
    // Without packing, Stream stays empty and NewSize is the source's own length. Code that needs
    // the bytes to write must therefore look at Packed first.
    const TInsertion plain = PackInsertion(source, kNoCompression);
    EXPECT_FALSE(plain.Packed);
    EXPECT_TRUE(plain.Stream.empty());
    EXPECT_EQ(plain.NewSize, 5000u);
}

// An end may be at most 0xFFFFFFFF. With 64 new bytes, offset 0xFFFFFFBF ends exactly there, and
// one byte further gives 4294967296. That sum does not fit 32 bits and would wrap to 0, so the end
// has to be computed in a wider type.
TEST(SetInsertOffset, RefusesAnEndPastTheLargestRom) {
    TInsertion insertion;
    insertion.NewSize = 64;
    SetInsertOffset(insertion, 0xFFFFFFBFu);
    EXPECT_EQ(insertion.End(), 0xFFFFFFFFu);
    EXPECT_EQ(ErrorOf([&] { SetInsertOffset(insertion, 0xFFFFFFC0u); }),
              "The new data would end at byte 4294967296, past the largest ROM of 4294967295 "
              "bytes.");
    // The refused call leaves the offset of the earlier, accepted call in place.
    EXPECT_EQ(insertion.Offset, 0xFFFFFFBFu);
}

// The offset appears exactly as typed, the current size is the listed block's packed size or N/A
// for a null block, and the resize line appears only when the end lies past the ROM size of 512.
// 0x1E0 + 28 is 508 and needs no resize; 0x1F0 + 64 is 560 and does.
TEST(InsertQuestion, LinesAsTheUserReadsThem) {
    TLZElem block;
    block.CompressedSize = 30;
    struct Case {
        std::string offsetText;
        const TLZElem* current;
        uint32_t newSize;
        uint64_t end;
        std::string text;
    };
    // In the last case the end matches the low 32 bits of the typed number: 1230000001e0 keeps
    // 000001e0, or 480, and 480 + 4000000000 is 4000000480. Sizes above 2147483647 also show that
    // the numbers must not be printed as signed 32-bit values.
    const Case cases[] = {
        {"1e0", &block, 28, 0x1E0 + 28,
         "Offset: 1e0\r\nCurrent data size: 30 bytes.\r\nNew data size: 28 bytes.\r\n"
         "Do you want to continue?"},
        {"1F0", nullptr, 64, 560,
         "Offset: 1F0\r\nCurrent data size: N/A.\r\nNew data size: 64 bytes.\r\n"
         "Rom will be resized to 560 bytes!\r\nDo you want to continue?"},
        // Empty text reads as 0; an end right at the ROM's end grows nothing.
        {"", nullptr, 512, 512,
         "Offset: \r\nCurrent data size: N/A.\r\nNew data size: 512 bytes.\r\n"
         "Do you want to continue?"},
        {"1230000001e0", &block, 4000000000u, 4000000480u,
         "Offset: 1230000001e0\r\nCurrent data size: 30 bytes.\r\nNew data size: 4000000000 "
         "bytes.\r\nRom will be resized to 4000000480 bytes!\r\nDo you want to continue?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InsertQuestion(c.offsetText, c.current, c.newSize, c.end, 512), c.text);
    }
}

TEST(WriteInsertion, PackedOverAListedBlockReusesItsNode) {
    // The first worked example: 512 bytes, a block at 1E0 whose stream is 30 bytes long (23
    // literals), and a source of 21 bytes that packs into 28 (21 literals).
    ListedRom rom(512, {{0x1E0, Distinct(23, 'a')}});
    // Kept so that the returned pointer can be compared with it: an insertion at a listed offset
    // must update this node, not replace it or add a second one.
    TLZElem* listed = rom.List.First;
    ASSERT_EQ(listed->CompressedSize, 30u);

    TArr source = Distinct(21, 'A');
    // Taken before the write, because moving a vector hands over its buffer. Finding the same
    // address in the node later proves that the bytes were not copied.
    const uint8_t* sourceBytes = source.data();
    TInsertion insertion = PackInsertion(source, kCompressLZ77);
    ASSERT_EQ(insertion.NewSize, 28u);
    SetInsertOffset(insertion, 0x1E0);
    const TArr before = rom.Rom;
    TLZElem* node = WriteInsertion(insertion, source, rom.Rom, rom.RomSize, rom.List);

    EXPECT_EQ(node, listed);
    EXPECT_EQ(rom.List.Count, 1u);
    EXPECT_EQ(node->Size, 21u);
    EXPECT_EQ(node->CompressedSize, 28u);
    EXPECT_TRUE(node->Decoded);
    EXPECT_EQ(node->Data, Distinct(21, 'A'));
    EXPECT_EQ(node->Data.data(), sourceBytes) << "the node takes the source over, no copy";
    EXPECT_TRUE(source.empty());
    // The new data ends at 480 + 28 = 508, inside the ROM, so the size stays as it was.
    EXPECT_EQ(rom.RomSize, 512u);
    EXPECT_TRUE(std::equal(insertion.Stream.begin(), insertion.Stream.end(), &rom.Rom[0x1E0]));
    // The old block's last 2 bytes stay behind the new data.
    EXPECT_TRUE(std::equal(before.begin() + 0x1FC, before.end(), rom.Rom.begin() + 0x1FC));
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 0x1E0, rom.Rom.begin()));
}

TEST(WriteInsertion, UnpackedPastTheEndGrowsTheRomAndLeavesTheList) {
    // The second worked example, and an offset beyond the end whose gap is zero.
    struct Case {
        uint32_t offset;
        uint32_t newEnd;
    };
    // With 64 bytes, 0x1F0 (496) ends at 560 and straddles the old end. 0x260 (608) starts beyond
    // it and ends at 672, which leaves a gap from 512 to 607 that must be filled with zeros.
    for (const Case c : {Case{0x1F0, 560}, Case{0x260, 672}}) {
        SCOPED_TRACE(c.offset);
        ListedRom rom(512, {{0x100, TileBytes(256, 2)}});
        TArr source = TileBytes(64, 3);
        const TArr copy = source;
        TInsertion insertion = PackInsertion(source, kNoCompression);
        SetInsertOffset(insertion, c.offset);
        const TArr before = rom.Rom;
        // Unpacked data is no LZ block, so there is no node to return and the list must stay as it
        // was, down to the Decoded flag of its one block.
        EXPECT_EQ(WriteInsertion(insertion, source, rom.Rom, rom.RomSize, rom.List), nullptr);
        EXPECT_EQ(rom.RomSize, c.newEnd);
        EXPECT_EQ(rom.Rom.size(), c.newEnd);
        EXPECT_TRUE(std::equal(copy.begin(), copy.end(), rom.Rom.begin() + c.offset));
        // Compares the old bytes in front of the insertion. The minimum keeps the range inside the
        // old image when the offset lies past its end: 496 bytes in the first case, 512 in the
        // second.
        EXPECT_TRUE(
            std::equal(before.begin(), before.begin() + std::min(c.offset, 512u), rom.Rom.begin()));
        for (uint32_t i = 512; i < c.offset; ++i) {
            ASSERT_EQ(rom.Rom[i], 0) << i;
        }
        EXPECT_EQ(rom.Offsets(), std::vector<uint32_t>{0x100});
        EXPECT_FALSE(rom.List.First->Decoded);
    }
}

// A node is reused only when its offset matches exactly; otherwise a new one is linked in at its
// sorted place. At 0x1FE the new stream runs into the block at 0x200, yet both nodes stay listed.
// At 0x300 the 0x280-byte ROM has to grow first.
TEST(WriteInsertion, PackedAddsNodesInOffsetOrder) {
    struct Case {
        uint32_t offset;
        std::vector<uint32_t> offsets;
    };
    const Case cases[] = {
        {0x000, {0x000, 0x100, 0x200}}, // before the first
        {0x180, {0x100, 0x180, 0x200}}, // between two
        {0x1FE, {0x100, 0x1FE, 0x200}}, // not a multiple of 4
        {0x200, {0x100, 0x200}},        // reused
        {0x300, {0x100, 0x200, 0x300}}, // after the last, past the ROM's end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        ListedRom rom(0x280, {{0x100, TileBytes(128, 4)}, {0x200, TileBytes(96, 5)}});
        TArr source = TileBytes(48, 6);
        TInsertion insertion = PackInsertion(source, kCompressLZ77VramSafe);
        SetInsertOffset(insertion, c.offset);
        const TLZElem* node = WriteInsertion(insertion, source, rom.Rom, rom.RomSize, rom.List);
        EXPECT_EQ(rom.Offsets(), c.offsets);
        EXPECT_EQ(rom.List.Count, c.offsets.size());
        EXPECT_EQ(node->Offset, c.offset);
        TArr unpacked;
        // Decoding from the image rather than from insertion.Stream checks the bytes that were
        // really written. The expected data is built anew, since WriteInsertion takes the source
        // over when it packs.
        DecompressLZ(rom.Rom, unpacked, c.offset);
        EXPECT_EQ(unpacked, TileBytes(48, 6));
        EXPECT_EQ(node->Data, unpacked);
    }
}

// The end, 0xFFFFFFF0 + 64, exceeds 32 bits, so the write must throw before it touches anything:
// image, size and source all keep their state. Setting Offset directly is the only way to get
// here, as SetInsertOffset would refuse it.
TEST(WriteInsertion, ARomThatCannotGrowChangesNothing) {
    ListedRom rom(512, {});
    TArr source(64, 1);
    TInsertion insertion = PackInsertion(source, kNoCompression);
    insertion.Offset = 0xFFFFFFF0u; // past what SetInsertOffset lets through
    const TArr before = rom.Rom;
    EXPECT_THROW(WriteInsertion(insertion, source, rom.Rom, rom.RomSize, rom.List), EngineError);
    EXPECT_EQ(rom.Rom, before);
    EXPECT_EQ(rom.RomSize, 512u);
    EXPECT_EQ(source.size(), 64u);
}

TEST(BlockAtOffset, DecodesTheBlockFoundAtExactlyTheOffset) {
    ListedRom rom(0x300, {{0x100, TileBytes(200, 8)}});
    // 0x104 lies inside the block, just behind its header, but a block is found by its start
    // alone.
    EXPECT_EQ(BlockAtOffset(rom.List, 0x104, rom.Rom), nullptr);
    // The scan lists blocks without their data, so this lookup is also what fills Data and sets
    // Decoded. It needs the ROM bytes for that.
    TLZElem* block = BlockAtOffset(rom.List, 0x100, rom.Rom);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->Decoded);
    EXPECT_EQ(block->Data, TileBytes(200, 8));
}

TEST(MakeInsertBitmap, OwnColourTableUpToEightBitsElseThePalette) {
    using namespace orvimo::testbmp;
    TPalette palette{};
    for (int i = 0; i < 256; ++i) {
        // Each entry differs from the others, so a pixel's index can be told from its colour.
        palette[i] = TPalEntry{uint8_t(255 - i), uint8_t(i), uint8_t(i / 3), 0};
    }
    BmpSpec sixteen;
    sixteen.bpp = 4;
    sixteen.width = 16;
    sixteen.height = 8;
    sixteen.table = DistinctTable(16);
    // Column x holds index 15 - x, so Pixel(3, 5) must read 12. Going from 4 to 8 bits keeps the
    // indices and changes only the depth.
    sixteen.raw = [](int x, int) { return uint32_t(15 - x); };
    const LoadedBitmap sixteenColours = LoadedBitmap::FromBytes(BuildBmp(sixteen));
    const auto eight = MakeInsertBitmap(sixteenColours, 8, palette);
    EXPECT_EQ(eight->BitCount(), 8);
    EXPECT_EQ(eight->ColorTable(), sixteenColours.ColorTable());
    EXPECT_EQ(eight->ColorTable()[16], TPalEntry{}) << "240 black entries follow";
    EXPECT_EQ(eight->Pixel(3, 5), 12);

    // True colour takes the palette, each pixel its nearest entry of the first 16 at 4 bits.
    BmpSpec deep;
    deep.bpp = 24;
    deep.width = 8;
    deep.height = 8;
    deep.raw = [&](int x, int) {
        // Columns 0 to 3 use entries 3 to 6, which exist exactly among the first 16. The other
        // columns use entry 200, with channels 55, 200 and 66. Entry 15, with 240, 15 and 5, comes
        // closest, because every channel moves towards those values as the index rises.
        const TPalEntry& e = palette[x < 4 ? 3 + x : 200];
        // A 24-bit BMP pixel stores blue in its lowest byte, then green, then red.
        return uint32_t(e.Blue) | uint32_t(e.Green) << 8 | uint32_t(e.Red) << 16;
    };
    const LoadedBitmap trueColour = LoadedBitmap::FromBytes(BuildBmp(deep));
    const auto four = MakeInsertBitmap(trueColour, 4, palette);
    EXPECT_EQ(four->ColorTable(), palette);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(four->Pixel(x, 0), 3 + x);
    }
    EXPECT_EQ(four->Pixel(6, 0), 15) << "entry 200 lies nearest to entry 15 of the first 16";
}

TEST(MakeInsertBitmap, RefusesABitmapWithoutAWholeTile) {
    using namespace orvimo::testbmp;
    // Each side must reach 8 pixels by itself: 7 x 20 and 20 x 7 have area enough for a tile but
    // no whole one, while 8 x 8 holds exactly one.
    for (const auto& [w, h] : {std::pair{7, 20}, std::pair{20, 7}, std::pair{8, 8}}) {
        BmpSpec s;
        s.width = w;
        s.height = h;
        s.table = DistinctTable(256);
        s.raw = [](int, int) { return 0u; };
        const LoadedBitmap bitmap = LoadedBitmap::FromBytes(BuildBmp(s));
        const std::string error = ErrorOf([&] { MakeInsertBitmap(bitmap, 4, TPalette{}); });
        if (w < 8 || h < 8) {
            EXPECT_EQ(error, "The bitmap is " + std::to_string(w) + " x " + std::to_string(h) +
                                 " pixels and holds no whole tile of 8 x 8 pixels.");
        } else {
            EXPECT_EQ(error, "");
        }
    }
}

// A tile is 8 pixels wide and the outline runs one pixel further, so four columns end at x = 33. A
// partly filled last row adds a step: 6 tiles in 4 columns go down to y = 9 at the right, back to
// x = 17, and down to 17. The path closes by repeating its first point, and a count of zero or
// less gives no points.
TEST(InsertOutline, AroundTheCountedTiles) {
    using P = TOutlinePoint;
    struct Case {
        int64_t cols;
        // 64 bits wide because 2147483647 tiles in one column end at 2147483647 * 8 + 1 =
        // 17179869177.
        int64_t tiles;
        std::vector<P> points;
    };
    const Case cases[] = {
        // 32 x 24: all 12 tiles, then 6 (four of row 0, two of row 1).
        {4, 12, {{0, 0}, {33, 0}, {33, 25}, {0, 25}, {0, 0}}},
        {4, 6, {{0, 0}, {33, 0}, {33, 9}, {17, 9}, {17, 17}, {0, 17}, {0, 0}}},
        {2, 4, {{0, 0}, {17, 0}, {17, 17}, {0, 17}, {0, 0}}}, // 20 x 17
        {1, 1, {{0, 0}, {9, 0}, {9, 9}, {0, 9}, {0, 0}}},     // one whole tile
        {4, 3, {{0, 0}, {25, 0}, {25, 9}, {0, 9}, {0, 0}}},
        {4, 4, {{0, 0}, {33, 0}, {33, 9}, {0, 9}, {0, 0}}}, // N = cols
        {4, 8, {{0, 0}, {33, 0}, {33, 17}, {0, 17}, {0, 0}}},
        // A typed count far past the bitmap outlines rows below it, without overflow.
        {1, 2147483647, {{0, 0}, {9, 0}, {9, 17179869177}, {0, 17179869177}, {0, 0}}},
        {4, 0, {}},
        {4, -3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + " across, " + std::to_string(c.tiles) + " tiles");
        EXPECT_EQ(InsertOutline(c.cols, c.tiles), c.points);
    }
}

// The cases follow X = x / zoom + 2 and Y = y / zoom - 1, with negative input taken as 0. Tile
// column and row are max(X - 1, 0) / 8 and max(Y - 1, 0) / 8, and the count is row * 4 + column +
// 1. For 37, 20 at zoom 2, X = 20 gives column 2 and Y = 9 gives row 1, so 7 tiles.
TEST(TileCountAt, TheTileUnderThePointOfTheStretchedPreview) {
    struct Case {
        int x;
        int y;
        int zoom;
        // Empty when X or Y lies beyond the last whole tile. The test is on X itself, not X - 1: X
        // = 32 is refused although 31 / 8 would still give column 3.
        std::optional<int32_t> tiles;
    };
    // A 32 x 24 bitmap: 4 tiles across, 3 down.
    const Case cases[] = {
        {37, 20, 2, 7}, // X = 20, Y = 9
        {0, 0, 1, 1},   // the top-left corner
        {0, 0, 3, 1},
        {5, 0, 1, 1},              // X = 7 still in tile column 0
        {6, 0, 1, 1},              // X = 8: max(X - 1, 0) = 7
        {7, 0, 1, 2},              // X = 9
        {29, 0, 1, 4},             // X = 31, the last whole column
        {30, 0, 1, std::nullopt},  // X = 32: right of the last whole column
        {0, 24, 1, 9},             // Y = 23, the last whole row
        {0, 25, 1, std::nullopt},  // Y = 24: below it
        {-9, -9, 1, 1},            // negative coordinates count as 0
        {63, 47, 2, std::nullopt}, // X = 33
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " at x" +
                     std::to_string(c.zoom));
        EXPECT_EQ(TileCountAt(c.x, c.y, c.zoom, 4, 3), c.tiles);
    }
}
