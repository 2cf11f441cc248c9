// The pointer map: which words a pointer word marks, for the edges of the ROM and of the
// reference value, and the map of a large image against a plain loop over its words.
#include "PointerMap.h"
#include "RomFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace orvimo {
namespace {

constexpr uint32_t kDefaultReference = 0xF8000000u;

std::vector<uint32_t> Marked(const std::vector<uint8_t>& map) {
    std::vector<uint32_t> entries;
    for (size_t i = 0; i < map.size(); ++i) {
        EXPECT_LE(map[i], 1) << "entry " << i;
        if (map[i] != 0) {
            entries.push_back(static_cast<uint32_t>(i));
        }
    }
    return entries;
}

TEST(PointerMap, MarksTheWordThatAPointerNames) {
    const struct {
        std::string Name;
        size_t RomSize;
        std::vector<std::pair<uint32_t, uint32_t>> Words; // offset, value
        uint32_t PtReference;
        std::vector<uint32_t> Marked;
    } cases[] = {
        {"a pointer to 256", 1024, {{0, 0x08000000u + 256}}, kDefaultReference, {64}},
        {"from any aligned offset", 1024, {{700, 0x08000000u + 256}}, kDefaultReference, {64}},
        {"no multiple of 4", 1024, {{0, 0x08000000u + 258}}, kDefaultReference, {}},
        {"to the last word", 1024, {{8, 0x08000000u + 1020}}, kDefaultReference, {255}},
        {"to the ROM's size", 1024, {{8, 0x08000000u + 1024}}, kDefaultReference, {}},
        {"past the ROM", 1024, {{8, 0x08000000u + 4096}}, kDefaultReference, {}},
        {"below the reference", 1024, {{8, 0x08000000u - 4}}, kDefaultReference, {}},
        {"t = 258 marks the word holding it",
         1024,
         {{0, 0x08000000u + 256}},
         kDefaultReference + 2,
         {64}},
        {"alignment is asked of the word, not of t",
         1024,
         {{0, 0x08000000u + 254}},
         kDefaultReference + 2,
         {}},
        {"t wraps round 2^32", 1024, {{4, 0xFC000000u}}, 0x04000100u, {64}},
        {"every pointer marks",
         1024,
         {{0, 0x08000010u}, {4, 0x08000010u}, {12, 0x08000000u}},
         kDefaultReference,
         {0, 4}},
        // 4n + 2 bytes: n entries, and the two bytes past the last word are nobody's.
        {"4n+2: to the last whole word", 1026, {{0, 0x08000000u + 1020}}, kDefaultReference, {255}},
        {"4n+2: into the last two bytes", 1026, {{0, 0x08000000u + 1024}}, kDefaultReference, {}},
        {"4n+2: at the last byte", 1026, {{0, 0x08000000u + 1024}}, kDefaultReference + 1, {}},
        {"4n+2: from the last whole word", 1030, {{1024, 0x08000000u + 8}}, kDefaultReference, {2}},
        {"a word of zeros points nowhere", 1024, {}, kDefaultReference, {}},
    };
    for (const auto& c : cases) {
        test::RomBuilder rom(c.RomSize, 0);
        for (const auto& [at, value] : c.Words) {
            rom.PutWord(at, value);
        }
        const auto map =
            BuildPointerMap(rom.Bytes(), static_cast<uint32_t>(c.RomSize), c.PtReference);
        EXPECT_EQ(map.size(), c.RomSize / 4) << c.Name;
        EXPECT_EQ(Marked(map), c.Marked) << c.Name;
    }
}

TEST(PointerMap, AnImageWithoutAWholeWordHasAnEmptyMap) {
    for (size_t size : {0, 1, 3}) {
        const TArr rom(size, 0);
        EXPECT_TRUE(BuildPointerMap(rom, static_cast<uint32_t>(size), 0).empty()) << size;
    }
}

TEST(PointerMap, CountsOnlyTheGivenSizeAndTheBytesThereAre) {
    test::RomBuilder rom(1024, 0xFF);
    rom.PutPointer(0, 16);
    rom.PutPointer(512, 8); // past the size given: never read
    rom.PutPointer(4, 600); // a target past the size given
    const auto map = BuildPointerMap(rom.Bytes(), 512, kDefaultReference);
    EXPECT_EQ(map.size(), 128u);
    EXPECT_EQ(Marked(map), (std::vector<uint32_t>{4}));
    // A size beyond the array is cut to the array.
    EXPECT_EQ(BuildPointerMap(rom.Bytes(), 4096, kDefaultReference).size(), 256u);
}

// Several chunks of words, pointers thick on the ground and all kinds mixed, against a plain
// loop over the words: the chunks, the groups of words and the tail all see every word.
TEST(PointerMap, LargeImageEqualsAPlainLoop) {
    const size_t size = 4 * 200003 + 2;
    std::mt19937 rng(5);
    TArr rom(size);
    for (size_t k = 0; k + 4 <= size; k += 4) {
        uint32_t w = static_cast<uint32_t>(rng());
        switch (rng() % 4) {
        case 0:
            w = 0x08000000u + static_cast<uint32_t>(rng() % (size + 64)); // near the ROM
            break;
        case 1:
            w &= ~3u;
            break;
        default:
            break;
        }
        for (int b = 0; b < 4; ++b) {
            rom[k + b] = static_cast<uint8_t>(w >> (8 * b));
        }
    }
    for (const uint32_t reference : {kDefaultReference, kDefaultReference + 3}) {
        std::vector<uint8_t> plain(size / 4, 0);
        for (size_t j = 0; j < size / 4; ++j) {
            const uint32_t w = rom[4 * j] | uint32_t(rom[4 * j + 1]) << 8 |
                               uint32_t(rom[4 * j + 2]) << 16 | uint32_t(rom[4 * j + 3]) << 24;
            const uint32_t t = w + reference;
            if (w % 4 == 0 && t < size && t / 4 < size / 4) {
                plain[t / 4] = 1;
            }
        }
        EXPECT_EQ(BuildPointerMap(rom, static_cast<uint32_t>(size), reference), plain);
    }
}

} // namespace
} // namespace orvimo
