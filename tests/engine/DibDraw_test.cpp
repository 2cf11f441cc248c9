/*
 * Checks how DrawNearest copies a loaded picture into a 4-bit or 8-bit working bitmap. Each test
 * describes a BMP in a BmpSpec, builds and loads it in memory, prepares a target with a colour
 * table and compares the indices drawn. The target's table must be filled before drawing, since
 * the colours are matched against it. At 4 bits only its first 16 entries can be chosen, at 8 bits
 * all 256, and among equal colours the lowest index wins.
 */
#include "Dib.h"
#include "DibTestBmp.h"
#include "Errors.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orvimo;
using namespace orvimo::testbmp;

namespace {

// The working bitmap as the insertion makes it: the depth chosen, a colour table, the size
// of the loaded picture.
TDIB WorkingBitmap(const LoadedBitmap& src, int bpp, const TPalette& table) {
    TDIB dib;
    dib.SetBitCount(bpp);
    dib.ColorTable() = table;
    dib.SetSize(src.Width(), src.Height());
    return dib;
}

TPalEntry Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return TPalEntry{b, g, r, 0};
}

} // namespace

TEST(DrawNearest, IndexedBitmapsAtTheirOwnDepthKeepTheirIndices) {
    for (const uint32_t bpp : {4u, 8u}) {
        BmpSpec s;
        s.bpp = bpp;
        s.width = 37;
        s.height = 11;
        // No two entries of this table share a colour, so the expected index is the only exact
        // match; with duplicates a lower index could be drawn instead.
        s.table = DistinctTable(size_t(1) << bpp);
        s.raw = [=](int x, int y) { return uint32_t(x * 13 + y * 7) % (1u << bpp); };
        const LoadedBitmap src = LoadedBitmap::FromBytes(BuildBmp(s));
        TDIB dst = WorkingBitmap(src, int(bpp), src.ColorTable());
        DrawNearest(src, dst);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                ASSERT_EQ(dst.Pixel(x, y), s.raw(x, y)) << bpp << " bits at " << x << "," << y;
    }
}

TEST(DrawNearest, SixteenColoursAtEightBitsKeepTheirIndices) {
    BmpSpec s;
    s.bpp = 4;
    s.width = 16;
    s.height = 1;
    s.table = DistinctTable(16);
    s.raw = [](int x, int) { return uint32_t(15 - x); };
    const LoadedBitmap src = LoadedBitmap::FromBytes(BuildBmp(s));
    TDIB dst = WorkingBitmap(src, 8, src.ColorTable());
    DrawNearest(src, dst);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(dst.Pixel(x, 0), 15 - x);
    EXPECT_EQ(dst.ColorTable()[16], TPalEntry{}); // the 240 other entries are black
}

// The same six pixels are drawn at both depths. Red 200 finds its exact colour only at 8 bits,
// where entry 200 beats its twin 201; at 4 bits both are out of reach and the nearest of the first
// sixteen is entry 4. Red 192 has no exact match and goes the same two ways.
TEST(DrawNearest, TrueColourMapsToTheNearestCandidate) {
    TPalette pal{};
    MakeGrayPal16(pal);
    pal[200] = Rgb(200, 0, 0); // reached only at 8 bits per pixel
    pal[201] = Rgb(200, 0, 0); // the same colour again: the lower entry wins
    const uint32_t colors[] = {0x141414, 0xFAFAFA, 0x222222, 0x0000C8, 0x0000C0, 0x000000};
    BmpSpec s;
    s.bpp = 24;
    s.width = 6;
    s.height = 1;
    // 24-bit raw values are blue first; the colour values above are red first.
    s.raw = [&](int x, int) {
        // Swaps the outer bytes: 0x0000C8, red 200, becomes 0xC80000, whose low byte is stored
        // first and so puts red last.
        const uint32_t c = colors[x];
        return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16);
    };
    const LoadedBitmap src = LoadedBitmap::FromBytes(BuildBmp(s));

    TDIB four = WorkingBitmap(src, 4, pal);
    DrawNearest(src, four);
    const uint8_t wantFour[] = {1, 15, 2, 4, 4, 0};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(four.Pixel(x, 0), wantFour[x]) << x;

    TDIB eight = WorkingBitmap(src, 8, pal);
    DrawNearest(src, eight);
    const uint8_t wantEight[] = {1, 15, 2, 200, 200, 0};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(eight.Pixel(x, 0), wantEight[x]) << x;
}

// Pixel 0 uses index 5, which stays. Index 100 cannot be stored in four bits and its near red
// falls to entry 5. The blue of 101 is nearest to black, and of the many black entries among the
// first sixteen the lowest, 0, is taken.
TEST(DrawNearest, EightBitBitmapAtFourBitsUsesTheFirstSixteenOfItsTable) {
    BmpSpec s;
    s.bpp = 8;
    s.width = 3;
    s.height = 1;
    s.table = std::vector<std::array<uint8_t, 3>>(256, {0, 0, 0});
    s.table[5] = {0, 0, 250};   // red
    s.table[100] = {0, 0, 240}; // near red, past the first 16
    s.table[101] = {250, 0, 0}; // blue, nothing near it among the first 16 but black
    s.raw = [](int x, int) { return uint32_t(x == 0 ? 5 : x == 1 ? 100 : 101); };
    const LoadedBitmap src = LoadedBitmap::FromBytes(BuildBmp(s));
    TDIB dst = WorkingBitmap(src, 4, src.ColorTable());
    DrawNearest(src, dst);
    EXPECT_EQ(dst.Pixel(0, 0), 5);
    EXPECT_EQ(dst.Pixel(1, 0), 5);
    EXPECT_EQ(dst.Pixel(2, 0), 0);
}

// The source is 4 by 4 and the target 6 by 2, so only columns 0 to 3 of rows 0 and 1 are drawn.
// The 3 set beforehand at (5, 1) shows that the rest is left alone and not cleared.
TEST(DrawNearest, DrawsOnlyWhereBothBitmapsReach) {
    BmpSpec s;
    s.bpp = 8;
    s.width = 4;
    s.height = 4;
    s.table = DistinctTable(256);
    s.raw = [](int, int) { return uint32_t(9); };
    const LoadedBitmap src = LoadedBitmap::FromBytes(BuildBmp(s));
    TDIB dst;
    dst.SetBitCount(4);
    dst.ColorTable() = src.ColorTable();
    dst.SetSize(6, 2);
    dst.SetPixel(5, 1, 3);
    DrawNearest(src, dst);
    EXPECT_EQ(dst.Pixel(3, 1), 9);
    EXPECT_EQ(dst.Pixel(4, 0), 0);
    EXPECT_EQ(dst.Pixel(5, 1), 3);
}
