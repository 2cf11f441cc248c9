/*
 * Checks the two directions between packed 8 by 8 tiles and a bitmap: TilesToDIB lays tiles out
 * left to right and then downwards, and DIBToTiles reads them back in that order. Layout is tested
 * by computing the pixel where each byte must land, and the pair is tested by round trips at
 * several widths. Partly filled tiles, places without a tile and requests for more tiles than the
 * bitmap holds have tests of their own.
 */
#include "Errors.h"
#include "Tiles.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orvimo;

namespace {

// Since 7 is odd, any 256 bytes in a row are all different, so neighbouring tiles differ and a
// misplaced one shows.
std::vector<uint8_t> Counting(size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<uint8_t>(i * 7 + 1);
    return v;
}

TPalette SomePalette() {
    TPalette p{};
    for (int i = 0; i < 256; ++i)
        p[i] = TPalEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
    return p;
}

} // namespace

TEST(TilesToDIB, SwapsNibblesAtFourBitsAndNotAtEight) {
    const uint8_t data[64] = {0x21};
    const auto four = TilesToDIB(data, TPalette{}, 1, 32, 4);
    // In tile data the low nibble is the left pixel, but a bitmap row keeps the left pixel in the
    // high nibble. So 0x21 reads as pixels 1 and 2 and is stored as 0x12, and the way back must
    // swap again.
    EXPECT_EQ(four->Pixel(0, 0), 1);
    EXPECT_EQ(four->Pixel(1, 0), 2);
    EXPECT_EQ(four->ScanLine(0)[0], 0x12);
    uint8_t back[32] = {};
    DIBToTiles(back, *four, 1);
    EXPECT_EQ(back[0], 0x21);

    const auto eight = TilesToDIB(data, TPalette{}, 1, 64, 8);
    EXPECT_EQ(eight->Pixel(0, 0), 0x21);
    uint8_t back8[64] = {};
    DIBToTiles(back8, *eight, 1);
    EXPECT_EQ(back8[0], 0x21);
}

TEST(TilesToDIB, SizesFromTilesAndWidth) {
    struct Case {
        uint32_t length;
        uint8_t bpp;
        uint32_t width;
        int pixelsAcross;
        int pixelsDown;
    };
    // The width is never narrowed to the tiles present: two tiles at width 16 still give 128
    // pixels across. The height rounds up, so 65 bytes at 8 bits are two tiles and, at width 1, 16
    // pixels down.
    const Case cases[] = {
        {40, 4, 16, 128, 8},                                // 2 tiles, the second partly filled
        {33 * 32, 4, 16, 128, 24},                          // 33 tiles: the third row holds one
        {32 * 32, 4, 16, 128, 16}, {3 * 64, 8, 50, 400, 8}, // wider than the tiles
        {64, 8, 1, 8, 8},          {65, 8, 1, 8, 16},
        {0, 4, 16, 0, 0}, // no tiles: an empty bitmap whatever the width
        {0, 8, 1, 0, 0},
    };
    for (const auto& c : cases) {
        const auto data = Counting(c.length);
        const auto dib = TilesToDIB(data.data(), TPalette{}, c.width, c.length, c.bpp);
        EXPECT_EQ(dib->BitCount(), c.bpp);
        EXPECT_EQ(dib->Width(), c.pixelsAcross) << c.length << " bytes, " << c.width;
        EXPECT_EQ(dib->Height(), c.pixelsDown) << c.length << " bytes, " << c.width;
    }
}

TEST(TilesToDIB, PartTileFillsRowsFromTheTopAndTheRestIsZero) {
    // 40 bytes at 4 bits: tile 1 gets 8 bytes, its first two pixel rows.
    std::vector<uint8_t> data(40, 0x11);
    for (size_t i = 32; i < 40; ++i)
        data[i] = 0x34;
    const auto dib = TilesToDIB(data.data(), TPalette{}, 16, 40, 4);
    // The second tile holds 0x34 in its first 8 bytes, 4 bytes to a pixel row, so its top two rows
    // alternate 4 and 3. The other places in the row of 16 must be zero.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 128; ++x) {
            uint8_t want = 0;
            if (x < 8)
                want = 1;
            else if (x < 16 && y < 2)
                want = (x % 2 == 0) ? 4 : 3;
            ASSERT_EQ(dib->Pixel(x, y), want) << x << "," << y;
        }
    }

    // A length that ends inside a pixel row at 8 bits fills that row byte by byte.
    const auto eight = Counting(64 + 3);
    const auto e = TilesToDIB(eight.data(), TPalette{}, 2, 67, 8);
    // Byte 64 opens the second tile, which starts at x = 8, so the three extra bytes fill x = 8 to
    // 10 and the zeros begin at 11.
    EXPECT_EQ(e->Pixel(8, 0), eight[64]);
    EXPECT_EQ(e->Pixel(10, 0), eight[66]);
    EXPECT_EQ(e->Pixel(11, 0), 0);
    EXPECT_EQ(e->Pixel(8, 1), 0);
}

TEST(TilesToDIB, LaysTilesOutRowByRowWithThePalette) {
    const auto data = Counting(5 * 64);
    const TPalette pal = SomePalette();
    const auto dib = TilesToDIB(data.data(), pal, 2, 5 * 64, 8);
    EXPECT_EQ(dib->ColorTable(), pal);
    // Data byte n is in tile n / 64, pixel row (n % 64) / 8, byte n % 8.
    for (size_t n = 0; n < data.size(); ++n) {
        // For example, byte 200 is in tile 3, the right-hand one of the second tile row, at byte 0
        // of its pixel row 1: x = 8, y = 9.
        const size_t tile = n / 64;
        const int x = int(8 * (tile % 2) + n % 8);
        const int y = int(8 * (tile / 2) + (n % 64) / 8);
        ASSERT_EQ(dib->Pixel(x, y), data[n]) << n;
    }
    EXPECT_EQ(dib->Pixel(8, 16), 0); // the place after the last tile
}

TEST(TilesToDIB, RefusesWhatHasNoLayout) {
    const uint8_t data[64] = {};
    // In turn: a width of zero, a depth other than 4 or 8, and a width whose pixel count does not
    // fit in 32 bits.
    EXPECT_THROW(TilesToDIB(data, TPalette{}, 0, 64, 4), EngineError);
    EXPECT_THROW(TilesToDIB(data, TPalette{}, 1, 64, 2), EngineError);
    EXPECT_THROW(TilesToDIB(data, TPalette{}, 0xFFFFFFFF, 64, 8), EngineError);
}

TEST(DIBToTiles, WholeTilesRoundTripWhateverTheWidth) {
    for (const uint8_t bpp : {uint8_t(4), uint8_t(8)}) {
        for (const uint32_t width : {1u, 3u, 16u, 40u}) {
            // 37 is no multiple of 3, 16 or 40, so the last tile row is partly empty at those
            // widths; at 40 the single row is wider than the tiles.
            const uint32_t tiles = 37;
            const auto data = Counting(tiles * 8 * bpp);
            const auto dib = TilesToDIB(data.data(), SomePalette(), width,
                                        static_cast<uint32_t>(data.size()), bpp);
            std::vector<uint8_t> back(data.size());
            DIBToTiles(back.data(), *dib, tiles);
            EXPECT_EQ(back, data) << int(bpp) << " bits, width " << width;
        }
    }
}

TEST(DIBToTiles, ReadsOnlyWholeTilesAndLeavesTheRestOfTheDestination) {
    // 20 by 17 pixels hold two whole tiles across and two down. Those carry the values 1 to 4, and
    // the leftover strips carry 15, so a read that strays into them is noticed.
    TDIB dib;
    dib.SetBitCount(4);
    dib.SetSize(20, 17);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 20; ++x)
            dib.SetPixel(x, y, uint8_t((x >= 16 || y >= 16) ? 15 : (x / 8) + 2 * (y / 8) + 1));

    // Six tiles are asked for but four exist. The filler 0xEE shows that the last two places are
    // not written, not even with zeros.
    std::vector<uint8_t> dst(6 * 32, 0xEE);
    DIBToTiles(dst.data(), dib, 6);
    for (size_t t = 0; t < 4; ++t) {
        const uint8_t v = static_cast<uint8_t>(t + 1);
        for (size_t i = 0; i < 32; ++i)
            ASSERT_EQ(dst[32 * t + i], uint8_t(v | v << 4)) << t << " " << i;
    }
    for (size_t i = 4 * 32; i < dst.size(); ++i)
        ASSERT_EQ(dst[i], 0xEE) << i;

    // Now the count is the smaller number: the bitmap has four tiles, yet writing stops after two.
    std::vector<uint8_t> two(3 * 32, 0xEE);
    DIBToTiles(two.data(), dib, 2);
    EXPECT_EQ(two[32], 0x22);
    EXPECT_EQ(two[64], 0xEE);
}
