// The filtering of the found blocks into the result list's rows, the row and status texts, and
// the two filter presets.
#include "BlockFilter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace orvimo {
namespace {

struct Block {
    uint32_t Offset;
    uint32_t Size;
};

// Blocks at 0x100, 0x200, ...: sizes chosen to sit on and around every bound the cases use.
const std::vector<Block> kBlocks = {
    {0x100, 0},   {0x200, 1},  {0x300, 31},      {0x400, 32},      {0x500, 64},
    {0x600, 100}, {0x700, 96}, {0x800, 8388608}, {0x900, 8388609}, {0xA00, 4096},
};

// Every block is pointed at except the one at 0x700; the map ends before 0xA00.
std::vector<uint8_t> PointerMapOf() {
    // One entry covers four ROM bytes, so the 640 entries end with offset 0x9FC, and the block at
    // 0xA00 would need entry 640, just past them. Such a block has to count as not pointed at,
    // without a read beyond the vector.
    std::vector<uint8_t> map(0xA00 / 4, 1);
    map[0x700 / 4] = 0;
    return map;
}

// Sets the switches and numbers that the rows and texts depend on. PtReference is fixed at
// 0xF8000000, the value SetDefaultFiltering also writes, so a test that needs another one assigns
// it afterwards.
TSettings Settings(bool pointer, bool restriction, int32_t minSize, int32_t maxSize, bool divisible,
                   int32_t divisor) {
    TSettings settings;
    settings.HasPointer = pointer;
    settings.SizeRestriction = restriction;
    settings.MinSize = minSize;
    settings.MaxSize = maxSize;
    settings.Divisible = divisible;
    settings.Divisor = divisor;
    settings.PtReference = 0xF8000000u;
    return settings;
}

// Settings together with the rows and texts expected from them. Panels hold, in order, the count,
// the pointer reference, the divisor and the size range. The caption is kept apart because it
// shows the divisor setting itself, even where the panel shows the 1 that is in effect.
struct FilterCase {
    const char* Name;
    TSettings Settings;
    std::vector<uint32_t> Offsets; // of the rows, in order
    std::array<std::string, 4> Panels;
    std::string DivisorCaption;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in its
// messages; without it a parameter would be shown as raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.Name;
}

class FilterCases : public testing::TestWithParam<FilterCase> {};

// Each case starts from the same ten blocks, filters them with its own settings and then builds
// the texts from the resulting count, so a wrong count shows up in the rows and in the first
// panel.
TEST_P(FilterCases, RowsAndTexts) {
    const FilterCase& c = GetParam();
    TLZList list;
    for (const Block& b : kBlocks) {
        AddLZElem(list, b.Offset, b.Size, 6);
    }
    // Entries past the count are left from an earlier filtering and never read.
    TLZElem stale;
    // Twelve slots are more than the ten blocks can fill, so reading the slot at index count stays
    // in range for each case.
    std::vector<TLZElem*> shown(12, &stale);
    const uint32_t count = FilterBlocks(list, PointerMapOf(), FilterBoundsOf(c.Settings), shown);

    std::vector<uint32_t> offsets;
    for (uint32_t i = 0; i < count; ++i) {
        offsets.push_back(shown[i]->Offset);
    }
    EXPECT_EQ(offsets, c.Offsets);
    EXPECT_EQ(shown.size(), 12u);
    // The first slot after the rows must still hold the old pointer: FilterBlocks reports its
    // result by the returned count and neither clears nor shrinks what lies behind.
    EXPECT_EQ(shown[count], &stale);
    const TFilterTexts texts = FilterTexts(c.Settings, count, list.Count);
    EXPECT_EQ(texts.Panels, c.Panels);
    EXPECT_EQ(texts.DivisorCaption, c.DivisorCaption);
}

// A switch that is off drops its number from the filtering: AllOff ignores 32 to 64 and still
// applies 1 to 8388608 inclusive, which removes sizes 0 and 8388609. Under Defaults 100 fails the
// divisor, 96 is not pointed at and 4096 lies past the map, leaving 32, 64 and 8388608. Negative
// settings are read as unsigned, so a minimum of -1 becomes 4294967295 and nothing passes, while a
// maximum of -2 lets even 8388609 through. Divisor 0 acts as 1, which avoids a division by zero,
// though the caption still says 0.
INSTANTIATE_TEST_SUITE_P(
    BlockFilter, FilterCases,
    testing::Values(FilterCase{"AllOff",
                               Settings(false, false, 32, 64, false, 32),
                               {0x200, 0x300, 0x400, 0x500, 0x600, 0x700, 0x800, 0xA00},
                               {"Shown elements: 8/10", "ptReference: any", "Size divisor: 1",
                                "Size range: 1 - 8388608"},
                               "Size must be divisible by 32"},
                    FilterCase{"Defaults",
                               Settings(true, true, 32, 8388608, true, 32),
                               {0x400, 0x500, 0x800},
                               {"Shown elements: 3/10", "ptReference: F8000000", "Size divisor: 32",
                                "Size range: 32 - 8388608"},
                               "Size must be divisible by 32"},
                    FilterCase{"RangeOnly",
                               Settings(false, true, 32, 100, false, 7),
                               {0x400, 0x500, 0x600, 0x700},
                               {"Shown elements: 4/10", "ptReference: any", "Size divisor: 1",
                                "Size range: 32 - 100"},
                               "Size must be divisible by 7"},
                    FilterCase{"SwappedBoundsLetNothingPass",
                               Settings(false, true, 100, 32, false, 32),
                               {},
                               {"Shown elements: 0/10", "ptReference: any", "Size divisor: 1",
                                "Size range: 100 - 32"},
                               "Size must be divisible by 32"},
                    FilterCase{"NegativeMinimumIsHuge",
                               Settings(false, true, -1, 8388608, false, 32),
                               {},
                               {"Shown elements: 0/10", "ptReference: any", "Size divisor: 1",
                                "Size range: 4294967295 - 8388608"},
                               "Size must be divisible by 32"},
                    FilterCase{"NegativeMaximumIsHuge",
                               Settings(false, true, 1, -2, false, 32),
                               {0x200, 0x300, 0x400, 0x500, 0x600, 0x700, 0x800, 0x900, 0xA00},
                               {"Shown elements: 9/10", "ptReference: any", "Size divisor: 1",
                                "Size range: 1 - 4294967294"},
                               "Size must be divisible by 32"},
                    FilterCase{"NegativeDivisor",
                               Settings(false, false, 1, 1, true, -1),
                               {},
                               {"Shown elements: 0/10", "ptReference: any",
                                "Size divisor: 4294967295", "Size range: 1 - 8388608"},
                               "Size must be divisible by 4294967295"},
                    FilterCase{"DivisorZeroCountsAsOne",
                               Settings(false, false, 1, 1, true, 0),
                               {0x200, 0x300, 0x400, 0x500, 0x600, 0x700, 0x800, 0xA00},
                               {"Shown elements: 8/10", "ptReference: any", "Size divisor: 1",
                                "Size range: 1 - 8388608"},
                               "Size must be divisible by 0"},
                    FilterCase{"PointerOnlyLeavesOutTheUnpointedAndThePastTheMap",
                               Settings(true, false, 1, 1, false, 32),
                               {0x200, 0x300, 0x400, 0x500, 0x600, 0x800},
                               {"Shown elements: 6/10", "ptReference: F8000000", "Size divisor: 1",
                                "Size range: 1 - 8388608"},
                               "Size must be divisible by 32"}),
    [](const testing::TestParamInfo<FilterCase>& param) { return std::string(param.param.Name); });

// With nothing to show, the row vector may be empty and the texts still come out as 0/0.
TEST(BlockFilter, EmptyListAndEmptyMap) {
    TLZList list;
    std::vector<TLZElem*> shown;
    const TSettings settings = Settings(true, true, 32, 8388608, true, 32);
    EXPECT_EQ(FilterBlocks(list, {}, FilterBoundsOf(settings), shown), 0u);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(FilterTexts(settings, 0, 0).Panels[0], "Shown elements: 0/0");
    // A block with no map at all is not pointed at.
    AddLZElem(list, 0, 32, 6);
    // Size 32 meets the range and the divisor, so only the missing map entry can keep this block
    // out.
    EXPECT_EQ(FilterBlocks(list, {}, FilterBoundsOf(settings), shown), 0u);
}

// The reference is padded to eight digits; 0xab0c shows as 0000AB0C.
TEST(BlockFilter, PtReferenceShowsInUpperCaseHex) {
    TSettings settings = Settings(true, false, 1, 1, false, 32);
    settings.PtReference = 0x0000ab0cu;
    EXPECT_EQ(FilterTexts(settings, 0, 0).Panels[1], "ptReference: 0000AB0C");
}

// A row is the offset in eight upper-case hex digits, a colon and the size as an unsigned decimal.
// The seven-digit 0xABCDEF0 gains a leading zero, and 4294967295 must not turn into -1.
TEST(BlockFilter, RowText) {
    EXPECT_EQ(BlockRowText(0x8000, 2048), "00008000:2048");
    EXPECT_EQ(BlockRowText(0xFFFFFFFCu, 8388608), "FFFFFFFC:8388608");
    EXPECT_EQ(BlockRowText(0xABCDEF0, 4294967295u), "0ABCDEF0:4294967295");
}

// The minimal preset only clears the three switches and keeps the numbers, here 5000, 100, 7 and
// the reference. The default preset overwrites the numbers as well, so its result does not depend
// on what was set before.
TEST(BlockFilter, MinimalThenDefaultFiltering) {
    TSettings settings = Settings(true, true, 5000, 100, true, 7);
    settings.PtReference = 0x12345678;
    SetMinimalFiltering(settings);
    TSettings minimal = Settings(false, false, 5000, 100, false, 7);
    minimal.PtReference = 0x12345678;
    EXPECT_EQ(settings, minimal);
    SetDefaultFiltering(settings);
    EXPECT_EQ(settings, Settings(true, true, 32, 8388608, true, 32));
}

} // namespace
} // namespace orvimo
