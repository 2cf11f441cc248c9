// The fast encoder against the exhaustive one, on data of every kind a ROM holds, on the blocks
// of real ROM images, and on data that is hard for a match search. Both must give the same
// stream byte for byte.
#include "ExhaustiveLZ.h"
#include "LZ77.h"
#include "LZ77Samples.h"
#include "RealLZBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace orvimo {
namespace {

using samples::Bytes;

void ExpectSameAsExhaustive(const Bytes& src, uint32_t length, uint8_t m, const std::string& what) {
    SCOPED_TRACE(what + ", length " + std::to_string(length) + ", m " + std::to_string(m));
    const Bytes expected = reference::ExhaustiveCompressLZ(src, length, m);
    TArr packed;
    ASSERT_EQ(CompressLZ(src, packed, length, m), static_cast<int32_t>(expected.size()));
    ASSERT_EQ(packed, expected);

    TArr unpacked;
    ASSERT_EQ(DecompressLZ(packed, unpacked, 0), static_cast<int32_t>(packed.size()));
    ASSERT_EQ(unpacked, Bytes(src.begin(), src.begin() + length));
    TArr rom = packed;
    rom.resize(rom.size() + 18);
    ASSERT_EQ(CheckLZStream(rom, 0, static_cast<int64_t>(rom.size())),
              static_cast<int32_t>(packed.size()));
    if (m == 1) {
        // VRAM safe: no reference may copy from the byte just written.
        size_t p = 4;
        uint32_t produced = 0;
        while (produced < length) {
            const unsigned flags = packed[p++];
            for (int bit = 7; bit >= 0 && produced < length; --bit) {
                if ((flags >> bit & 1u) == 0) {
                    ++p;
                    ++produced;
                } else {
                    const unsigned dist = ((packed[p] & 0x0Fu) << 8 | packed[p + 1]) + 1;
                    ASSERT_NE(dist, 1u);
                    produced += (packed[p] >> 4) + 3u;
                    p += 2;
                }
            }
        }
    }
}

void ExpectSameAsExhaustive(const Bytes& src, const std::string& what) {
    for (const uint8_t m : {uint8_t{0}, uint8_t{1}}) {
        ExpectSameAsExhaustive(src, static_cast<uint32_t>(src.size()), m, what);
    }
}

TEST(LZ77Differential, ShortInputsOfEveryLength) {
    for (size_t n = 1; n <= 40; ++n) {
        ExpectSameAsExhaustive(samples::Run(n, 0x41), "run");
        ExpectSameAsExhaustive(samples::Alternating(n, 0x41, 0x42), "alternating");
        ExpectSameAsExhaustive(samples::Random(n, static_cast<uint32_t>(n), 3), "3 symbols");
        ExpectSameAsExhaustive(samples::Random(n, static_cast<uint32_t>(n) + 99, 2), "2 symbols");
    }
}

TEST(LZ77Differential, StructuredInputs) {
    ExpectSameAsExhaustive(samples::Run(5000, 0), "run of 0");
    ExpectSameAsExhaustive(samples::Alternating(5000, 0x00, 0xFF), "two alternating");
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        ExpectSameAsExhaustive(samples::TileGraphics(3000 + seed * 211, seed), "tiles");
        ExpectSameAsExhaustive(samples::Mixture(2500 + seed * 97, seed), "mixture");
        ExpectSameAsExhaustive(samples::Random(1500, seed, 2 + seed), "small alphabet");
        ExpectSameAsExhaustive(samples::Random(1500, seed), "random");
        ExpectSameAsExhaustive(samples::Runs(3000, seed, 2 + seed % 3, 4 + seed * 5), "runs");
    }
    // Periods around the window's size and the longest match.
    for (const size_t period : {3u, 17u, 18u, 19u, 4095u, 4096u, 4097u}) {
        Bytes tile = samples::Random(period, static_cast<uint32_t>(period));
        Bytes src;
        while (src.size() < 5200) {
            src.insert(src.end(), tile.begin(), tile.end());
        }
        src.resize(5200);
        ExpectSameAsExhaustive(src, "period " + std::to_string(period));
    }
}

TEST(LZ77Differential, InputsLongerThanTheWindow) {
    ExpectSameAsExhaustive(samples::TileGraphics(8192, 42), "tiles");
    ExpectSameAsExhaustive(samples::Mixture(9000, 43), "mixture");
    ExpectSameAsExhaustive(samples::Random(5000, 44), "random");
    // Runs longer than the window, between runs of other lengths.
    Bytes runs = samples::Runs(3000, 45, 3, 30);
    runs.insert(runs.end(), 5000, runs.back());
    const Bytes more = samples::Runs(3000, 46, 3, 30);
    runs.insert(runs.end(), more.begin(), more.end());
    ExpectSameAsExhaustive(runs, "long runs");
}

// A short run of one byte matches an earlier, longer run of that byte best near the earlier
// run's end. When that place lies just beyond 4096 bytes back, the farthest place still inside
// the window gives the longest match.
TEST(LZ77Differential, AnEarlierRunReachingOverTheWindowsFarEdge) {
    const auto filler = [](size_t n, uint32_t seed) {
        Bytes bytes = samples::Random(n, seed);
        for (uint8_t& b : bytes) {
            b = b == 0xEE ? 0x00 : b;
        }
        return bytes;
    };
    for (uint32_t beyond = 0; beyond < 8; ++beyond) {
        Bytes src = filler(100, 60 + beyond);
        src.insert(src.end(), 30, 0xEE); // the earlier run: offsets 100 to 129
        const uint32_t at = 130 - 15 + 4096 + beyond;
        const Bytes gap = filler(at - 130, 70 + beyond);
        src.insert(src.end(), gap.begin(), gap.end());
        src.insert(src.end(), 15, 0xEE); // the current run, 15 bytes from `at`
        const Bytes tail = filler(20, 80 + beyond);
        src.insert(src.end(), tail.begin(), tail.end());
        ExpectSameAsExhaustive(src, "run " + std::to_string(beyond) + " beyond the window");
    }
}

// A run longer than the window ends a little past where the search first looks at it; a later
// short run of the same byte matches it best at its true end.
TEST(LZ77Differential, AShortRunAfterARunLongerThanTheWindow) {
    for (uint32_t runLength = 4110; runLength < 4125; ++runLength) {
        Bytes src(runLength, 0x02);
        src.push_back(0x00);
        const Bytes gap = samples::Random(60, runLength);
        for (const uint8_t b : gap) {
            src.push_back(b == 0x02 ? 0x03 : b);
        }
        src.insert(src.end(), 17, 0x02);
        src.push_back(0x00);
        src.insert(src.end(), 17, 0x02);
        src.push_back(0x00);
        ExpectSameAsExhaustive(src, "run of " + std::to_string(runLength));
    }
}

// Runs of 3 to `longest` bytes, each of another of four values than the one before.
Bytes RunsOfThreeOrMore(size_t n, uint32_t seed, unsigned longest) {
    std::mt19937 rng(seed);
    Bytes out;
    uint8_t value = 0;
    while (out.size() < n) {
        value = static_cast<uint8_t>((value + 1 + rng() % 3) % 4);
        out.insert(out.end(), 3 + rng() % (longest - 2), value);
    }
    out.resize(n);
    return out;
}

// Far more runs than one window holds, so the index of runs reuses its room: once where the
// runs are searched all along, once where copies of them pass by in long matches first.
TEST(LZ77Differential, ManyMoreRunsThanAWindowHolds) {
    ExpectSameAsExhaustive(RunsOfThreeOrMore(24000, 47, 6), "runs");
    const Bytes copied = RunsOfThreeOrMore(3000, 48, 10);
    Bytes src;
    for (int copy = 0; copy < 9; ++copy) {
        src.insert(src.end(), copied.begin(), copied.end());
    }
    const Bytes fresh = RunsOfThreeOrMore(3000, 49, 10);
    src.insert(src.end(), fresh.begin(), fresh.end());
    ExpectSameAsExhaustive(src, "copies of runs, then new runs");
}

// A run and a short period much longer than a window, between other data: the search goes on
// from distances close by, and then has to take up the positions it left behind.
TEST(LZ77Differential, StretchesFoundCloseByLongerThanTheWindow) {
    for (const Bytes& stretch : {samples::Run(9000, 0x11), samples::Alternating(9000, 1, 2)}) {
        Bytes src = samples::TileGraphics(3000, 5);
        src.insert(src.end(), stretch.begin(), stretch.end());
        const Bytes after = samples::Mixture(3000, 6);
        src.insert(src.end(), after.begin(), after.end());
        ExpectSameAsExhaustive(src, "stretch of " + std::to_string(stretch[0]));
    }
}

// Random pieces of every kind, of random lengths around the window's size: a bounded sample of
// what the fuzz target tries at length.
TEST(LZ77Differential, RandomInputsAcrossTheWindowsEdge) {
    std::mt19937 rng(2024);
    for (int round = 0; round < 6; ++round) {
        const auto seed = static_cast<uint32_t>(rng());
        const size_t length = 3000 + rng() % 4000;
        ExpectSameAsExhaustive(round % 2 == 0 ? samples::Mixture(length, seed)
                                              : samples::Runs(length, seed, 2 + seed % 4, 30),
                               "seed " + std::to_string(seed));
    }
}

// Tile graphics, maps and the like, as the scan finds them in the ROM images beside the source
// tree (when they are there): whole in an optimised build; under the sanitizers, where the
// exhaustive search is many times slower, a share of each image, each block up to a little
// beyond the window.
TEST(LZ77Differential, BlocksOfRealRomImages) {
    const auto& roms = test::RealLZBlocks();
    if (roms.empty()) {
        GTEST_SKIP() << "no ROM images in " << test::SharedRomDir();
    }
#ifdef NDEBUG
    constexpr size_t kBlockBytes = SIZE_MAX;
    constexpr size_t kRomBytes = SIZE_MAX;
#else
    constexpr size_t kBlockBytes = 4096 + 512;
    constexpr size_t kRomBytes = 32 << 10;
#endif
    for (const test::TRomBlocks& rom : roms) {
        size_t budget = kRomBytes;
        for (size_t b = 0; b < rom.Blocks.size() && budget > 0; ++b) {
            const Bytes& block = rom.Blocks[b];
            const auto length =
                static_cast<uint32_t>(std::min({block.size(), kBlockBytes, budget}));
            budget -= length;
            for (const uint8_t m : {uint8_t{0}, uint8_t{1}}) {
                ExpectSameAsExhaustive(block, length, m, rom.Rom + " block " + std::to_string(b));
            }
        }
    }
}

TEST(LZ77Differential, LengthsShorterThanTheSource) {
    const Bytes src = samples::Mixture(6000, 7);
    for (const uint32_t length : {1u, 2u, 3u, 4u, 19u, 4097u, 5999u}) {
        for (const uint8_t m : {uint8_t{0}, uint8_t{1}}) {
            ExpectSameAsExhaustive(src, length, m, "prefix");
        }
    }
}

TEST(LZ77Differential, LargerSmallestDistances) {
    const Bytes src = samples::Mixture(3000, 11);
    for (const int m : {2, 3, 17, 200, 255}) {
        ExpectSameAsExhaustive(src, static_cast<uint32_t>(src.size()), static_cast<uint8_t>(m),
                               "m");
    }
}

} // namespace
} // namespace orvimo
