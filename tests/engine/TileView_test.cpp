/*
 * Pins two calculations on picture sizes: TilesPerRow raises small values to 1 and throws above
 * its limit, and SizeInTiles rounds a byte count up to whole tiles.
 */
#include "Errors.h"
#include "TileView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace orvimo;

TEST(TileView, TilesPerRowIsNeverBelowOneNorWiderThanAnyBlock) {
    const struct {
        int64_t value;
        uint32_t tiles;
    } cases[] = {{16, 16}, {1, 1}, {0, 1}, {-7, 1}, {300, 300}, {kMaxTilesPerRow, kMaxTilesPerRow}};
    for (const auto& c : cases)
        EXPECT_EQ(TilesPerRow(c.value), c.tiles) << c.value;
    EXPECT_EQ(kMaxTilesPerRow, 524288u);
    for (int64_t value : {int64_t(kMaxTilesPerRow) + 1, std::numeric_limits<int64_t>::max()}) {
        try {
            TilesPerRow(value);
            ADD_FAILURE() << value;
        } catch (const EngineError& error) {
            EXPECT_STREQ(error.what(), "A picture row holds at most 524288 tiles.");
        }
    }
}

TEST(TileView, SizeInTilesCountsAPartlyFilledTile) {
    const struct {
        uint32_t size;
        uint8_t bpp;
        uint32_t tiles;
    } cases[] = {{33, 4, 2}, {33, 8, 1}, {32, 4, 1},           {64, 8, 1},           {65, 8, 2},
                 {1, 4, 1},  {0, 4, 0},  {8388608, 4, 262144}, {0xFFFFFF, 4, 524288}};
    // A tile takes 32 bytes at 4 bits and 64 at 8, so 33 bytes make two tiles or one. The largest
    // size listed, 0xFFFFFF at 4 bits, rounds up to 524288, exactly the row limit.
    for (const auto& c : cases)
        EXPECT_EQ(SizeInTiles(c.size, c.bpp), c.tiles) << c.size << " at " << int(c.bpp);
}
