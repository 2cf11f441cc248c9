// The extraction's files: their names from the base name, and their bytes for the three kinds.
#include "BlockData.h"
#include "Errors.h"
#include "Extraction.h"
#include "FileIO.h"
#include "Tiles.h"

#include <gtest/gtest.h>

#include "RomFixture.h"
#include "TempDir.h"

#include <cstring>

using namespace orvimo;
using orvimo::test::RomBuilder;
using orvimo::test::TempDir;
using orvimo::test::TileBytes;
namespace fs = std::filesystem;

namespace {

// Each shifted byte is widened first, because a byte of 0x80 or more moved up 24 places would not
// fit a signed int. Nothing checks the range: at + 3 must lie inside the array.
uint32_t Le32(const TArr& b, size_t at) {
    return b[at] | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

uint16_t Le16(const TArr& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// No two entries are equal, so a colour table written in the wrong order fails a byte comparison.
// The third component wraps: entry 40 gives 280 - 256 = 24.
TPalette Colourful() {
    TPalette pal{};
    for (int i = 0; i < 256; ++i)
        pal[i] = TPalEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
    return pal;
}

// A ROM with one block at 0x4000, found as the scan finds it: not decoded yet.
struct OneBlock {
    // PutBlock returns the length of the packed form. Decoded and Data stay as TLZElem sets them,
    // so a test can see whether a call decoded the block.
    explicit OneBlock(const TArr& data) : rom(0x8000) {
        const uint32_t packed = rom.PutBlock(0x4000, data);
        block.Offset = 0x4000;
        block.Size = static_cast<uint32_t>(data.size());
        block.CompressedSize = packed;
    }
    RomBuilder rom;
    TLZElem block;
};

} // namespace

TEST(ExtractFileName, BaseOffsetAndTheSizeEachKindNames) {
    TLZElem block;
    block.Offset = 0x4000;
    block.Size = 2048;
    block.CompressedSize = 611;
    struct Case {
        const char* base;
        TExtractKind kind;
        const char* name;
    };
    // A .lz file holds the packed bytes and is named with the unpacked size, 2048; the other two
    // kinds are named with the packed size, 611. The suffix follows the whole base, so out.bin
    // keeps its own extension in the middle.
    const Case cases[] = {
        {"out/scene", TExtractKind::Unpacked, "out/scene_00004000 (611).bin"},
        {"out/scene", TExtractKind::Raw, "out/scene_00004000 (2048).lz"},
        {"out/scene", TExtractKind::Bitmap, "out/scene_00004000 (611).bmp"},
        {"out.bin", TExtractKind::Unpacked, "out.bin_00004000 (611).bin"},
        {"/d/\xC3\xA4 b", TExtractKind::Raw, "/d/\xC3\xA4 b_00004000 (2048).lz"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractFileName(c.base, block, c.kind).native(), c.name);

    // The widest values: eight hexadecimal digits, and a size that would print as -1 if it were
    // formatted as a signed 32-bit number.
    block.Offset = 0xABCDEF04;
    block.Size = 4294967295u;
    EXPECT_EQ(ExtractFileName("x", block, TExtractKind::Raw).native(),
              "x_ABCDEF04 (4294967295).lz");
}

TEST(ExtractContents, UnpackedIsTheDataAndDecodesOnFirstUse) {
    const TArr data = TileBytes(2048, 3);
    OneBlock one(data);
    // Kept from before the call, because the file name is built from this size and must not change
    // when the block is decoded.
    const uint32_t scanned = one.block.CompressedSize;
    EXPECT_EQ(ExtractContents(one.block, one.rom.Bytes(), TExtractKind::Unpacked, {}), data);
    EXPECT_TRUE(one.block.Decoded);
    EXPECT_EQ(one.block.CompressedSize, scanned);
    EXPECT_EQ(ExtractFileName("b", one.block, TExtractKind::Unpacked).native(),
              "b_00004000 (" + std::to_string(scanned) + ").bin");
}

TEST(ExtractContents, RawIsThePackedBytesOfTheImageWithoutDecoding) {
    OneBlock one(TileBytes(2048, 4));
    const TArr& rom = one.rom.Bytes();
    const TArr expected(rom.begin() + 0x4000, rom.begin() + 0x4000 + one.block.CompressedSize);
    EXPECT_EQ(ExtractContents(one.block, rom, TExtractKind::Raw, {}), expected);
    EXPECT_FALSE(one.block.Decoded);

    // The image as it stands now, and never past its end.
    TArr changed = rom;
    // The flipped byte shows that the result comes from the image passed in. The cut leaves 10
    // bytes from the offset on, and the result stops there; cut to 0x3000, the image ends before
    // the block and the result is empty.
    changed[0x4004] ^= 0xFF;
    changed.resize(0x4000 + 10);
    EXPECT_EQ(ExtractContents(one.block, changed, TExtractKind::Raw, {}),
              TArr(changed.begin() + 0x4000, changed.end()));
    changed.resize(0x3000);
    EXPECT_EQ(ExtractContents(one.block, changed, TExtractKind::Raw, {}), TArr{});
}

TEST(ExtractContents, BitmapIsTheTilePictureAsABmpFile) {
    struct Case {
        uint8_t bpp;
        size_t bytes;
        uint32_t tilesPerRow;
        int32_t width, height;
        uint32_t colours;
    };
    // 100 bytes at 4 bits fill 4 tiles, the last in part: one row of 16 tiles, 128 x 8.
    for (const Case c : {Case{4, 100, 16, 128, 8, 16}, Case{8, 2048, 8, 64, 32, 256},
                         Case{4, 2048, 1, 8, 512, 16}}) {
        // 2048 bytes at 8 bits are 32 tiles of 64 bytes, 8 to a row: 64 x 32. At 4 bits they are
        // 64 tiles of 32 bytes, one to a row: 8 x 512.
        TArr data = TileBytes(c.bytes, c.bpp);
        data[0] = 0x21;
        OneBlock one(data);
        const TBitmapLook look{Colourful(), c.tilesPerRow, c.bpp};
        const TArr bmp = ExtractContents(one.block, one.rom.Bytes(), TExtractKind::Bitmap, look);
        EXPECT_TRUE(one.block.Decoded);

        // BMP rows are padded to a multiple of 4 bytes. The pixels follow 14 + 40 header bytes and
        // 4 bytes per colour, so they start at 118 with 16 colours and at 1078 with 256.
        const uint32_t rowBytes = (uint32_t(c.width) * c.bpp / 8 + 3) / 4 * 4;
        const uint32_t pixels = 14 + 40 + 4 * c.colours;
        // An assertion that ends the test, since the reads below index the array without a check.
        ASSERT_EQ(bmp.size(), pixels + rowBytes * uint32_t(c.height)) << int(c.bpp);
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        EXPECT_EQ(Le32(bmp, 2), bmp.size());
        EXPECT_EQ(Le32(bmp, 6), 0u);
        EXPECT_EQ(Le32(bmp, 10), pixels);
        EXPECT_EQ(Le32(bmp, 14), 40u);
        EXPECT_EQ(static_cast<int32_t>(Le32(bmp, 18)), c.width);
        // A positive height is how the format marks rows stored from the bottom up.
        EXPECT_EQ(static_cast<int32_t>(Le32(bmp, 22)), c.height);
        EXPECT_EQ(Le16(bmp, 26), 1);
        EXPECT_EQ(Le16(bmp, 28), c.bpp);
        EXPECT_EQ(Le32(bmp, 30), 0u);
        EXPECT_EQ(Le32(bmp, 34), rowBytes * uint32_t(c.height));
        for (size_t at : {38u, 42u, 46u, 50u})
            EXPECT_EQ(Le32(bmp, at), 0u) << at;
        const TPalette pal = Colourful();
        EXPECT_EQ(std::memcmp(bmp.data() + 54, pal.data(), 4 * c.colours), 0);
        // Rows from the bottom up: the top row, where tile 0 begins, comes last. At 4 bits
        // the left pixel is the high nibble.
        const size_t topRow = pixels + rowBytes * uint32_t(c.height - 1);
        EXPECT_EQ(bmp[topRow], c.bpp == 4 ? 0x12 : 0x21);

        // Must come after ExtractContents, which fills the block's Data by decoding it.
        const auto picture =
            TilesToDIB(one.block.Data.data(), pal, c.tilesPerRow, one.block.Size, c.bpp);
        EXPECT_EQ(bmp, picture->SaveToBytes());
    }
}

TEST(ExtractBlock, WritesTheFileUnderItsNameAndReportsOneItCannotMake) {
    TempDir dir;
    const TArr data = TileBytes(2048, 5);
    OneBlock one(data);
    const fs::path written =
        ExtractBlock(one.block, one.rom.Bytes(), TExtractKind::Unpacked, dir / "scene", {});
    EXPECT_EQ(written, ExtractFileName(dir / "scene", one.block, TExtractKind::Unpacked));
    EXPECT_EQ(ReadWholeFile(written), data);
    EXPECT_FALSE(fs::exists(dir / "scene"));

    // The parent folder does not exist, so creating the file fails. The message has to name the
    // complete file name made from the base, not the base alone.
    const fs::path base = dir / "missing" / "scene";
    try {
        ExtractBlock(one.block, one.rom.Bytes(), TExtractKind::Raw, base, {});
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" +
                      ExtractFileName(base, one.block, TExtractKind::Raw).string() +
                      "\". No such file or directory");
    }
}
