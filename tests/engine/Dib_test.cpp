/*
 * Checks the writable bitmap TDIB, with its pixel store and its BMP output, and LoadedBitmap,
 * which reads BMP data. The saving tests compare with bytes worked out by hand, the loading tests
 * mostly with files made by BuildBmp, and one test feeds saved bitmaps back into the loader. Depth
 * and size must be set on a TDIB before pixels are written, because positions outside the bitmap
 * throw. Data that is not an acceptable BMP raises EInvalidGraphic, while a file that cannot be
 * opened raises EInOutError.
 */
#include "Dib.h"
#include "DibTestBmp.h"
#include "Errors.h"
#include "FileIO.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace orvimo;
using namespace orvimo::testbmp;

TEST(TDIB, PixelStoreLayoutAndLimits) {
    TDIB dib;
    dib.SetBitCount(4);
    dib.SetSize(3, 2);
    // Three pixels of 4 bits need 12 bits, so two bytes. Rows in memory are not padded to four
    // bytes; that happens on saving.
    EXPECT_EQ(dib.RowBytes(), 2u);
    dib.SetPixel(0, 1, 0xA);
    dib.SetPixel(1, 1, 0x5);
    dib.SetPixel(2, 1, 0xF);
    EXPECT_EQ(dib.ScanLine(1)[0], 0xA5); // the left pixel in the high nibble
    EXPECT_EQ(dib.ScanLine(1)[1], 0xF0);
    EXPECT_EQ(dib.Pixel(2, 1), 0xF);
    EXPECT_THROW(dib.Pixel(3, 0), EngineError);
    EXPECT_THROW(dib.SetPixel(0, -1, 1), EngineError);
    dib.Clear();
    EXPECT_EQ(dib.Pixel(0, 1), 0);

    dib.SetBitCount(8);
    // The width of 3 survives the change of depth, and the row now takes one byte for each pixel.
    EXPECT_EQ(dib.RowBytes(), 3u);
    EXPECT_THROW(dib.SetBitCount(1), EngineError);
    EXPECT_THROW(dib.SetSize(-1, 1), EngineError);
    EXPECT_THROW(dib.SetSize(TDIB::MaxDimension, TDIB::MaxDimension), EngineError);
    EXPECT_EQ(dib.Width(), 3); // a refused size leaves the bitmap as it was
}

// Three pixels of 4 bits are padded to 4 bytes a row, so two rows take 8 bytes. Sixteen colours of
// 4 bytes make 64, which puts the pixels at 118 and the end of the file at 126.
TEST(TDIB, SavesTheUncompressedBmpByteForByte) {
    TDIB dib;
    dib.SetBitCount(4);
    dib.SetSize(3, 2);
    for (int i = 0; i < 16; ++i)
        dib.ColorTable()[i] = TPalEntry{uint8_t(i), uint8_t(2 * i), uint8_t(3 * i), 0};
    dib.ColorTable()[16] = TPalEntry{9, 9, 9, 0}; // past the 16 colours: not saved
    dib.SetPixel(0, 0, 1);
    dib.SetPixel(1, 0, 2);
    dib.SetPixel(2, 0, 3);
    dib.SetPixel(0, 1, 4);

    Bytes want = {'B', 'M'};
    Put32(want, 14 + 40 + 64 + 8);
    Put32(want, 0);
    Put32(want, 14 + 40 + 64);
    for (uint32_t v : {40u, 3u, 2u})
        Put32(want, v);
    Put16(want, 1);
    Put16(want, 4);
    // Compression, the 8 bytes of pixel data, two resolutions and two colour counts; the writer
    // leaves all but the data size at zero.
    for (uint32_t v : {0u, 8u, 0u, 0u, 0u, 0u})
        Put32(want, v);
    for (int i = 0; i < 16; ++i)
        want.insert(want.end(), {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i), 0});
    want.insert(want.end(), {0x40, 0, 0, 0, 0x12, 0x30, 0, 0}); // bottom row first
    EXPECT_EQ(dib.SaveToBytes(), want);

    dib.SetBitCount(8);
    dib.SetSize(5, 1);
    dib.SetPixel(4, 0, 0xAB);
    const Bytes eight = dib.SaveToBytes();
    ASSERT_EQ(eight.size(), 14u + 40 + 1024 + 8);
    // The pixel offset is now 1078, or 0x436, of which byte 10 holds the low part 0x36.
    EXPECT_EQ(eight[10], uint8_t((14 + 40 + 1024) & 0xFF));
    EXPECT_EQ(eight[28], 8);
    EXPECT_EQ(eight[34], 8); // size of the pixel data: one row padded to 8
    // Entry 16, left out at 4 bits, is written now that all 256 colours are saved.
    EXPECT_EQ(eight[14 + 40 + 16 * 4], 9);
    EXPECT_EQ(Bytes(eight.end() - 8, eight.end()), (Bytes{0, 0, 0, 0, 0xAB, 0, 0, 0}));
}

// A bitmap without a size can still be saved, as 118 bytes with width and height 0, but the loader
// refuses to take it back.
TEST(TDIB, EmptyBitmapSavesHeadersAndColoursOnly) {
    TDIB dib;
    dib.SetBitCount(4);
    const Bytes b = dib.SaveToBytes();
    ASSERT_EQ(b.size(), 14u + 40 + 64);
    EXPECT_EQ(b[2], uint8_t(b.size()));
    EXPECT_EQ(b[18], 0);
    EXPECT_EQ(b[22], 0);
    EXPECT_THROW(LoadedBitmap::FromBytes(b), EInvalidGraphic); // nothing to insert from it
}

// Runs each combination of header, depth and masks bottom-up and, where the header allows it,
// top-down. Since raw counts y from the top, the same colours are expected for both orders, and
// the loaded height must be 3 even where the file says -3.
TEST(LoadedBitmap, ReadsEveryHeaderFormDepthAndRowOrder) {
    struct Case {
        uint32_t headerSize;
        uint32_t bpp;
        uint32_t compression;
        std::vector<uint32_t> masks;
    };
    const Case cases[] = {
        {12, 1, 0, {}},
        {12, 4, 0, {}},
        {12, 8, 0, {}},
        {12, 24, 0, {}},
        {40, 1, 0, {}},
        {40, 4, 0, {}},
        {40, 8, 0, {}},
        {40, 16, 0, {}},
        {40, 24, 0, {}},
        {40, 32, 0, {}},
        {40, 16, 3, {0xF800, 0x07E0, 0x001F}},
        {40, 32, 3, {0x0000FF, 0x00FF00, 0xFF0000}},
        {108, 8, 0, {}},
        {108, 24, 0, {}},
        {108, 16, 3, {0x7C00, 0x03E0, 0x001F}},
        {124, 4, 0, {}},
        {124, 32, 3, {0xFF000000, 0x00FF0000, 0x0000FF00}},
    };
    for (const auto& c : cases) {
        for (const int sign : {1, -1}) {
            if (c.headerSize == 12 && sign < 0)
                continue; // the core header has no top-down form
            BmpSpec s;
            s.headerSize = c.headerSize;
            s.bpp = c.bpp;
            s.compression = c.compression;
            s.masks = c.masks;
            s.width = 5;
            s.height = 3 * sign;
            if (c.bpp <= 8)
                s.table = DistinctTable(size_t(1) << c.bpp);
            const uint32_t top = c.bpp <= 8 ? (1u << c.bpp) - 1 : 0xFFFFFFFF;
            // The multiplication spreads the position over all four bytes, so swapped channels or
            // rows give other colours. The mask keeps indexed values within the table; deeper
            // pixels may exceed their depth, because BuildBmp stores only the low bytes.
            s.raw = [=](int x, int y) { return uint32_t(x * 5 + y * 71 + 1) * 0x01030507u & top; };
            // What each raw value means: the table colour, or the channels by their masks.
            const auto expected = [&](uint32_t v) -> uint32_t {
                if (c.bpp <= 8)
                    return ColorOf(s.table[v]);
                if (c.bpp == 24)
                    return ColorOf({uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16)});
                std::vector<uint32_t> m = c.masks;
                // Without masks 16-bit pixels have five bits for each channel and 32-bit pixels
                // have blue in the low byte.
                if (m.empty())
                    m = c.bpp == 16 ? std::vector<uint32_t>{0x7C00, 0x03E0, 0x001F}
                                    : std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF};
                uint32_t out = 0;
                for (int i = 0; i < 3; ++i) {
                    const int shift = __builtin_ctz(m[i]);
                    const int bits = __builtin_popcount(m[i]);
                    uint32_t ch = (v & m[i]) >> shift;
                    // Brings a channel to eight bits by a shift alone: green under 0x07E0 has six
                    // bits and is moved up by two, so its greatest value 63 becomes 252 and not
                    // 255.
                    ch = bits >= 8 ? ch >> (bits - 8) : ch << (8 - bits);
                    out |= ch << (8 * i);
                }
                return out;
            };
            const std::string what = std::to_string(c.headerSize) + "-byte header, " +
                                     std::to_string(c.bpp) + " bits, height " +
                                     std::to_string(s.height);
            const LoadedBitmap bmp = LoadedBitmap::FromBytes(BuildBmp(s));
            ASSERT_EQ(bmp.Width(), 5) << what;
            ASSERT_EQ(bmp.Height(), 3) << what;
            EXPECT_EQ(bmp.BitCount(), int(c.bpp)) << what;
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 5; ++x) {
                    uint32_t v = s.raw(x, y);
                    // raw may return more bits than the file kept, so the value is cut to the
                    // stored 16 or 24 before it is translated.
                    if (c.bpp == 16)
                        v &= 0xFFFF;
                    if (c.bpp == 24)
                        v &= 0xFFFFFF;
                    ASSERT_EQ(bmp.ColorAt(x, y), expected(v)) << what << " at " << x << "," << y;
                    // Only bitmaps with a colour table have an index to ask for.
                    if (c.bpp <= 8) {
                        ASSERT_EQ(bmp.IndexAt(x, y), v) << what;
                    }
                }
            }
        }
    }
}

// White in five-bit channels is 31, and 31 shifted left by 3 is 248, or F8. Repeating the high
// bits to reach FF would give a colour that differs from this.
TEST(LoadedBitmap, FiveBitChannelsComeBackAsTheGbaReadsThem) {
    BmpSpec s;
    s.bpp = 16;
    s.width = 1;
    s.height = 1;
    s.raw = [](int, int) { return uint32_t(0x7FFF); };
    EXPECT_EQ(LoadedBitmap::FromBytes(BuildBmp(s)).ColorAt(0, 0), 0xF8F8F8u);
}

// The file holds three colours, but the pixels in column 2 name entry 200. The index is kept as
// stored and its colour is black, with no read past the short table.
TEST(LoadedBitmap, ShortColourTableLeavesTheOtherEntriesBlack) {
    BmpSpec s;
    s.bpp = 8;
    s.table = DistinctTable(3);
    s.colorsUsed = 3;
    s.raw = [](int x, int) { return uint32_t(x == 2 ? 200 : x); };
    const LoadedBitmap bmp = LoadedBitmap::FromBytes(BuildBmp(s));
    EXPECT_EQ(bmp.ColorAt(1, 0), ColorOf(s.table[1]));
    EXPECT_EQ(bmp.IndexAt(2, 0), 200);
    EXPECT_EQ(bmp.ColorAt(2, 0), 0u);
    EXPECT_EQ(bmp.ColorTable()[3], TPalEntry{});
    EXPECT_EQ(bmp.ColorTable()[2], (TPalEntry{2, 253, 74, 0}));
}

// Starts from a file that loads, 3 by 2 pixels at 8 bits with 256 colours, and changes one thing
// at a time, so a refusal can be traced to that change.
TEST(LoadedBitmap, RefusesMalformedHeaders) {
    BmpSpec base;
    base.table = DistinctTable(256);
    const Bytes good = BuildBmp(base);
    ASSERT_NO_THROW(LoadedBitmap::FromBytes(good));
    const size_t pixelOffset = 14 + 40 + 1024;

    struct Case {
        const char* what;
        std::function<void(Bytes&)> change;
    };
    // The offsets changed are 10 for the pixel offset, 14 for the header size, 18 and 22 for width
    // and height, 26 for the planes, 28 for the depth, 30 for the compression and 46 for the
    // colours used. The smallest height matters because it has no positive counterpart in 32 bits.
    // A height of 1000 is valid by itself but needs 4000 bytes of pixels where the file has 8.
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"cut in the header", [](Bytes& b) { b.resize(30); }},
        {"no BM", [](Bytes& b) { b[1] = 'A'; }},
        {"OS/2 2.x header", [](Bytes& b) { Set32(b, 14, 64); }},
        {"header of 52 bytes", [](Bytes& b) { Set32(b, 14, 52); }},
        {"header past the end", [](Bytes& b) { Set32(b, 14, 124), b.resize(100); }},
        {"two planes", [](Bytes& b) { b[26] = 2; }},
        {"zero width", [](Bytes& b) { Set32(b, 18, 0); }},
        {"negative width", [](Bytes& b) { Set32(b, 18, uint32_t(-3)); }},
        {"zero height", [](Bytes& b) { Set32(b, 22, 0); }},
        {"smallest height", [](Bytes& b) { Set32(b, 22, uint32_t(INT32_MIN)); }},
        {"absurd width", [](Bytes& b) { Set32(b, 18, 1u << 21); }},
        {"absurd area", [](Bytes& b) { Set32(b, 18, 60000), Set32(b, 22, 60000); }},
        {"2 bits", [](Bytes& b) { b[28] = 2; }},
        {"0 bits", [](Bytes& b) { b[28] = 0; }},
        {"RLE8", [](Bytes& b) { b[30] = 1; }},
        {"RLE4", [](Bytes& b) { b[28] = 4, b[30] = 2; }},
        {"JPEG", [](Bytes& b) { b[30] = 4; }},
        {"PNG", [](Bytes& b) { b[30] = 5; }},
        {"bit fields at 8 bits", [](Bytes& b) { b[30] = 3; }},
        {"pixels past the end", [](Bytes& b) { b.pop_back(); }},
        {"pixel offset past the end", [](Bytes& b) { Set32(b, 10, uint32_t(b.size() + 1)); }},
        {"table past the pixels", [](Bytes& b) { Set32(b, 10, pixelOffset - 4); }},
        {"more colours than room", [](Bytes& b) { Set32(b, 46, 257); }},
        {"absurd colour count", [](Bytes& b) { Set32(b, 46, 0xFFFFFFFF); }},
        {"dimensions past the file", [](Bytes& b) { Set32(b, 22, 1000); }},
    };
    for (const auto& c : cases) {
        // A fresh copy each time, since some changes shorten the data.
        Bytes b = good;
        c.change(b);
        try {
            LoadedBitmap::FromBytes(b);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted: " << c.what;
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid DIB.") << c.what;
        }
    }

    struct MaskCase {
        const char* what;
        uint32_t bpp;
        std::vector<uint32_t> masks;
    };
    // A channel mask must be one unbroken run of bits inside the pixel. 0x7C01 has bit 0 apart
    // from bits 10 to 14, and blue is narrowed to 0x001E so that the masks do not overlap as well.
    // 0x1F0000 is unbroken but lies above bit 15.
    const MaskCase maskCases[] = {
        {"split mask", 16, {0x7C01, 0x03E0, 0x001E}},
        {"mask past 16 bits", 16, {0x1F0000, 0x03E0, 0x001F}},
    };
    for (const auto& c : maskCases) {
        BmpSpec s;
        s.bpp = c.bpp;
        s.compression = 3;
        s.masks = c.masks;
        EXPECT_THROW(LoadedBitmap::FromBytes(BuildBmp(s)), EInvalidGraphic) << c.what;
    }
}

// The odd width tests the padding on both sides: 13 pixels take 7 bytes at 4 bits and are saved as
// 8, or 13 bytes at 8 bits, saved as 16. The remainder in the pixel formula keeps the values below
// 16 at 4 bits.
TEST(LoadedBitmap, SavedBitmapsLoadBackWithTheirIndices) {
    for (const int bpp : {4, 8}) {
        TDIB dib;
        dib.SetBitCount(bpp);
        dib.SetSize(13, 9);
        for (int i = 0; i < 256; ++i)
            dib.ColorTable()[i] = TPalEntry{uint8_t(i), uint8_t(i ^ 0x55), uint8_t(255 - i), 0};
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 13; ++x)
                dib.SetPixel(x, y, uint8_t((x * 7 + y * 3) % (1 << bpp)));
        const LoadedBitmap bmp = LoadedBitmap::FromBytes(dib.SaveToBytes());
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(bmp.IndexAt(x, y), dib.Pixel(x, y)) << bpp << " bits";
    }
}

// The error type tells a caller whether the file could not be read or its content was refused.
TEST(LoadedBitmap, FileThatCannotBeOpenedIsAFileError) {
    EXPECT_THROW(LoadedBitmap::FromFile("/nonexistent/dir/x.bmp"), EInOutError);
}
