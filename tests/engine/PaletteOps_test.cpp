/*
 * Checks the moves of a 256-entry palette, seen as 16 rows of 16, and the lookup from a point to
 * an entry. MovePalette is compared with an index formula for each move, then chained on its own
 * results until the start palette returns. The lookup is tested on points inside the grid and far
 * outside it.
 */
#include "PaletteOps.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

using namespace orvimo;

namespace {

// Every entry different, the fourth byte included.
TPalette Distinct() {
    TPalette palette{};
    // The first byte equals the index, so no two entries match and a misplaced one reveals where
    // it came from.
    for (int i = 0; i < 256; ++i)
        palette[i] = TPalEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i ^ 0x5A), uint8_t(i / 3)};
    return palette;
}

} // namespace

TEST(PaletteOps, EachMoveTakesEveryEntryFromItsPlace) {
    // Each function maps a destination index to its source. Adding 240 or 255 steps back by 16 or
    // 1 without going negative: RowsDown fills entry 0 from 240. ReverseRows fills 5 from 245,
    // ReverseColumns 18 from 29.
    const struct {
        TPaletteMove move;
        std::function<int(int)> from;
    } cases[] = {
        {TPaletteMove::RowsUp, [](int i) { return (i + 16) % 256; }},
        {TPaletteMove::RowsDown, [](int i) { return (i + 240) % 256; }},
        {TPaletteMove::EntriesForward, [](int i) { return (i + 255) % 256; }},
        {TPaletteMove::EntriesBack, [](int i) { return (i + 1) % 256; }},
        {TPaletteMove::ReverseRows, [](int i) { return 16 * (15 - i / 16) + i % 16; }},
        {TPaletteMove::ReverseColumns, [](int i) { return 16 * (i / 16) + 15 - i % 16; }},
    };
    const TPalette palette = Distinct();
    for (const auto& c : cases) {
        const TPalette moved = MovePalette(palette, c.move);
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(moved[i], palette[c.from(i)]) << int(c.move) << " entry " << i;
    }
    // Row 0 becomes row 15, entry 255 becomes entry 0.
    EXPECT_EQ(MovePalette(palette, TPaletteMove::RowsUp)[240], palette[0]);
    EXPECT_EQ(MovePalette(palette, TPaletteMove::EntriesForward)[0], palette[255]);
}

TEST(PaletteOps, MovesComeBack) {
    using M = TPaletteMove;
    const std::vector<std::vector<M>> roundTrips = {
        {M::RowsUp, M::RowsDown},
        {M::RowsDown, M::RowsUp},
        {M::EntriesForward, M::EntriesBack},
        {M::EntriesBack, M::EntriesForward},
        {M::ReverseRows, M::ReverseRows},
        {M::ReverseColumns, M::ReverseColumns},
        std::vector<M>(16, M::RowsUp),
        std::vector<M>(256, M::EntriesForward),
    };
    const TPalette palette = Distinct();
    for (const auto& moves : roundTrips) {
        TPalette p = palette;
        for (M move : moves)
            p = MovePalette(p, move);
        EXPECT_EQ(p, palette) << int(moves.front()) << " x" << moves.size();
        // A move that changed nothing would pass the round trip, so its first step must alter the
        // palette.
        EXPECT_NE(MovePalette(palette, moves.front()), palette);
    }
}

TEST(PaletteOps, GridEntryUnderAPoint) {
    // Cells are 16 wide; row times 16 plus column wraps at 256. Point 31, 47 is column 1, row 2,
    // entry 33. Column 16 runs on into entry 16, and -1 divides to 0 while -16 gives 255.
    const struct {
        int x, y;
        int entry;
    } cases[] = {
        {31, 47, 33},
        {15, 15, 0},
        {16, 0, 1},
        {0, 16, 16},
        {255, 255, 255},
        {0, 256, 0},
        {256, 0, 16},
        {-1, -1, 0},
        {-16, 0, 255},
        {0, -16, 240},
        {INT_MAX, INT_MAX, 239},
        {INT_MIN, INT_MIN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaletteGridEntry(c.x, c.y), c.entry) << c.x << ", " << c.y;
}
