// The block scan over a ROM image: which candidates are tested, what is listed, and the
// progress reports; the scan, which runs on several threads, against one plain loop.
#include "LZ77.h"
#include "LZScan.h"
#include "RomFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

namespace orvimo {
namespace {

void Put(TArr& rom, size_t at, const TArr& bytes) {
    if (rom.size() < at + bytes.size()) {
        rom.resize(at + bytes.size(), 0xFF);
    }
    std::copy(bytes.begin(), bytes.end(), rom.begin() + static_cast<std::ptrdiff_t>(at));
}

TArr Packed(const TArr& src) {
    TArr out;
    CompressLZ(src, out, static_cast<uint32_t>(src.size()), 0);
    return out;
}

std::vector<uint32_t> Offsets(const TLZList& list) {
    std::vector<uint32_t> out;
    for (const TLZElem* n = list.First; n != nullptr; n = n->Next) {
        out.push_back(n->Offset);
    }
    return out;
}

TEST(LZScan, ListsAlignedAcceptedBlocksWithTheirCompressedLength) {
    const TArr a = Packed(TArr(300, 0x11));
    const TArr b = Packed({'A', 'B', 'C', 'A', 'B', 'C', 'A', 'B', 'C', 'D'});
    ASSERT_LE(a.size(), 48u);
    TArr rom(64, 0xFF);
    Put(rom, 0, a);
    Put(rom, 48, b);
    Put(rom, 61, b);                                    // not aligned: never tested
    Put(rom, 80, {0x10, 0x00, 0x00, 0x00, 0x00, 0x41}); // size 0
    Put(rom, 88, {0x10, 0x01, 0x00, 0x80, 0x00, 0x41}); // size 8388609
    Put(rom, 96, {0x10, 0x00, 0x00, 0x80, 0x00, 0x41}); // size 8388608 but the ROM ends
    Put(rom, 104, {0x10, 0x05, 0x00, 0x00, 0x40, 0x41, 0xF0, 0x01}); // distance too far
    Put(rom, 112, b);
    rom.resize(rom.size() + 20, 0xFF);
    Put(rom, rom.size() - 3, {0x10, 0x01, 0x00}); // a header cut by the end of the ROM

    TLZList list;
    AddLZElem(list, 0, 1, 1); // a stale entry is overwritten, not duplicated
    ScanLZBlocks(rom, static_cast<int64_t>(rom.size()), list, nullptr);
    EXPECT_EQ(Offsets(list), (std::vector<uint32_t>{0, 48, 112}));
    for (TLZElem* n = list.First; n != nullptr; n = n->Next) {
        TArr data;
        EXPECT_EQ(static_cast<int32_t>(n->CompressedSize), DecompressLZ(rom, data, n->Offset));
        EXPECT_EQ(n->Size, data.size());
        EXPECT_FALSE(n->Decoded);
    }
    EXPECT_EQ(list.First->Size, 300u);
}

TEST(LZScan, StopsAtTheGivenRomSize) {
    const TArr b = Packed(TArr(40, 0x22));
    TArr rom(64, 0);
    Put(rom, 0, b);
    Put(rom, 32, b);
    TLZList list;
    ScanLZBlocks(rom, 32 + static_cast<int64_t>(b.size()) + 17, list, nullptr);
    EXPECT_EQ(Offsets(list), (std::vector<uint32_t>{0, 32}));
    ClearLZList(list);
    ScanLZBlocks(rom, 34, list, nullptr);
    EXPECT_EQ(Offsets(list), (std::vector<uint32_t>{0}));
    ClearLZList(list);
    ScanLZBlocks(rom, 100000, list, nullptr); // more than the array holds: the array wins
    EXPECT_EQ(Offsets(list), (std::vector<uint32_t>{0, 32}));
}

TEST(LZScan, ReportsProgressSparinglyAndOnceAtTheEnd) {
    const struct {
        size_t RomSize;
        std::vector<uint32_t> Reports;
    } cases[] = {
        {0, {0}},
        {3, {0}},
        {4 * 65536 - 1, {65535}},
        {4 * 65536, {65536}},
        {4 * 65536 * 2 + 7, {65536, 131072, 131073}},
    };
    for (const auto& c : cases) {
        const TArr rom(c.RomSize, 0);
        TLZList list;
        std::vector<uint32_t> reports;
        ScanLZBlocks(rom, static_cast<int64_t>(rom.size()), list,
                     [&](uint32_t words) { reports.push_back(words); });
        EXPECT_EQ(reports, c.Reports) << c.RomSize;
        EXPECT_EQ(list.Count, 0u);
    }
}

using TBlock = std::tuple<uint32_t, uint32_t, uint32_t>; // offset, size, compressed size

std::vector<TBlock> Blocks(const TLZList& list) {
    std::vector<TBlock> out;
    for (const TLZElem* n = list.First; n != nullptr; n = n->Next) {
        out.emplace_back(n->Offset, n->Size, n->CompressedSize);
    }
    return out;
}

// The stream test as one plain walk, token by token.
int32_t PlainCheckLZStream(const TArr& rom, uint32_t offset, int64_t romSize) {
    const uint32_t size = rom[offset + 1] | rom[offset + 2] << 8 | rom[offset + 3] << 16;
    int64_t p = int64_t{offset} + 4;
    uint32_t produced = 0;
    for (;;) {
        if (p >= romSize) {
            return 0;
        }
        const unsigned flags = rom[p++];
        for (int bit = 7; bit >= 0; --bit) {
            if ((flags >> bit & 1) == 0) {
                if (p >= romSize) {
                    return 0;
                }
                p += 1;
                produced += 1;
            } else {
                if (p + 2 > romSize) {
                    return 0;
                }
                const uint32_t n = (rom[p] >> 4) + 3u;
                const uint32_t d = ((rom[p] & 0x0Fu) << 8 | rom[p + 1]) + 1;
                if (d > produced || p + n >= romSize) {
                    return 0;
                }
                produced += n;
                p += 2;
            }
            if (produced >= size) {
                return static_cast<int32_t>(p - offset);
            }
        }
    }
}

struct TPlainScan {
    std::vector<TBlock> Found;
    std::vector<uint32_t> Reports;
};

// The scan as one loop over the aligned offsets, with the same progress reports.
TPlainScan PlainScan(const TArr& rom) {
    TPlainScan out;
    const auto romSize = static_cast<int64_t>(rom.size());
    const auto words = static_cast<uint32_t>(rom.size() / 4);
    for (uint32_t k = 0; int64_t{k} + 4 <= romSize; k += 4) {
        const uint32_t size = rom[k + 1] | rom[k + 2] << 8 | rom[k + 3] << 16;
        if (rom[k] == 0x10 && size >= 1 && size <= 8388608) {
            if (const int32_t c = PlainCheckLZStream(rom, k, romSize); c != 0) {
                out.Found.emplace_back(k, size, static_cast<uint32_t>(c));
            }
        }
        const uint32_t done = k / 4 + 1;
        if (done % 65536 == 0 && done != words) {
            out.Reports.push_back(done);
        }
    }
    out.Reports.push_back(words);
    return out;
}

void ExpectScanEqualsPlainLoop(const TArr& rom, const std::string& name) {
    const TPlainScan plain = PlainScan(rom);
    TLZList list;
    std::vector<uint32_t> reports;
    ScanLZBlocks(rom, static_cast<int64_t>(rom.size()), list,
                 [&](uint32_t words) { reports.push_back(words); });
    EXPECT_EQ(Blocks(list), plain.Found) << name;
    EXPECT_EQ(reports, plain.Reports) << name;
}

// One literal, then references of 18 bytes at distance 1, then literals, at least
// `tailLiterals` of them, until `size` bytes are made: a short stream for a large block.
TArr RunStream(uint32_t headerSize, uint32_t size, uint32_t tailLiterals = 0) {
    TArr out = {0x10, static_cast<uint8_t>(headerSize), static_cast<uint8_t>(headerSize >> 8),
                static_cast<uint8_t>(headerSize >> 16)};
    uint32_t produced = 0;
    size_t flagAt = 0;
    for (int token = 0; produced < size; ++token) {
        if (token % 8 == 0) {
            flagAt = out.size();
            out.push_back(0);
        }
        if (token == 0 || produced + 18 + tailLiterals > size) {
            out.push_back(0x41);
            produced += 1;
        } else {
            out[flagAt] |= static_cast<uint8_t>(0x80 >> (token % 8));
            out.push_back(0xF0);
            out.push_back(0x00);
            produced += 18;
        }
    }
    return out;
}

// A stream of tokens drawn at random, every reference within the bytes made so far, with a
// reference of distance 4096 once `farAt` bytes are made (none when farAt is 0).
TArr RandomStream(uint32_t size, uint32_t seed, uint32_t farAt = 0) {
    std::mt19937 rng(seed);
    TArr out = {0x10, static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                static_cast<uint8_t>(size >> 16)};
    uint32_t produced = 0;
    size_t flagAt = 0;
    bool farDone = farAt == 0;
    for (int token = 0; produced < size; ++token) {
        if (token % 8 == 0) {
            flagAt = out.size();
            out.push_back(0);
        }
        const bool far = !farDone && produced >= farAt;
        if (!far &&
            (produced == 0 || (produced < farAt && produced + 18 > farAt) || rng() % 3 == 0)) {
            out.push_back(static_cast<uint8_t>(rng() >> 3));
            produced += 1;
            continue;
        }
        const auto r = static_cast<uint32_t>(rng());
        const uint32_t n = far ? 18 : 3 + r % 16;
        const uint32_t d = far ? 4096 : 1 + (r >> 4) % std::min<uint32_t>(produced, 4096);
        farDone = farDone || far;
        out[flagAt] |= static_cast<uint8_t>(0x80 >> (token % 8));
        out.push_back(static_cast<uint8_t>((n - 3) << 4 | (d - 1) >> 8));
        out.push_back(static_cast<uint8_t>(d - 1));
        produced += n;
    }
    return out;
}

TArr Padded(TArr bytes, size_t size) {
    bytes.resize(size, 0);
    return bytes;
}

// Long streams whose block ends at every place of a group, cut by the end of the ROM at every
// place, and with a reference of distance 4096 just before and once 4096 bytes are made.
TEST(LZScan, EqualsAPlainLoopAtTheEdgesOfLongStreams) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        const TArr stream = RandomStream(4096 + 37 * seed, seed);
        for (size_t size = stream.size() - 20; size <= stream.size() + 20; ++size) {
            ExpectScanEqualsPlainLoop(Padded(stream, size), "seed " + std::to_string(seed) +
                                                                " size " + std::to_string(size));
        }
    }
    for (uint32_t size = 4300; size < 4300 + 150; ++size) {
        const TArr stream = RunStream(size, size);
        ExpectScanEqualsPlainLoop(Padded(stream, stream.size() + 32),
                                  "block of " + std::to_string(size));
    }
    const TArr run = RunStream(20000, 20000);
    for (size_t size = 4; size <= run.size() + 20; ++size) {
        ExpectScanEqualsPlainLoop(Padded(run, size), "run cut at " + std::to_string(size));
    }
    // Literals after the references, their first one at every place of a group: a ROM that
    // ends too soon for the last references but not for the literals is still refused.
    for (uint32_t tail = 1; tail <= 16; ++tail) {
        const TArr stream = RunStream(20000, 20000, tail);
        for (size_t size = stream.size() - 60; size <= stream.size() + 20; ++size) {
            ExpectScanEqualsPlainLoop(Padded(stream, size), "tail " + std::to_string(tail) +
                                                                " size " + std::to_string(size));
        }
    }
    for (const uint32_t farAt : {4095u, 4096u}) {
        for (uint32_t seed = 1; seed <= 32; ++seed) {
            const TArr stream = RandomStream(9000, seed, farAt);
            const TArr rom = Padded(stream, stream.size() + 32);
            TLZList list;
            ScanLZBlocks(rom, static_cast<int64_t>(rom.size()), list, nullptr);
            EXPECT_EQ(list.Count, farAt == 4096 ? 1u : 0u) << farAt << " seed " << seed;
        }
    }
}

TEST(LZScan, TestsOnlyAlignedHeadersWithASizeOf1To8MiB) {
    const uint32_t kMax = 8388608;
    const TArr big = RunStream(kMax, kMax);
    const TArr tooBig = RunStream(kMax + 1, kMax + 1);
    const TArr empty = RunStream(0, 40);
    const struct {
        std::string Name;
        TArr Stream;
        uint32_t At;
        std::vector<uint32_t> Listed;
    } cases[] = {
        {"size 8388608", big, 0, {0}},
        {"size 8388609", tooBig, 0, {}},
        {"size 0", empty, 0, {}},
        {"unaligned", big, 2, {}},
    };
    for (const auto& c : cases) {
        TArr rom(c.At + c.Stream.size() + 32, 0);
        std::copy(c.Stream.begin(), c.Stream.end(), rom.begin() + c.At);
        TLZList list;
        ScanLZBlocks(rom, static_cast<int64_t>(rom.size()), list, nullptr);
        EXPECT_EQ(Offsets(list), c.Listed) << c.Name;
        if (c.Name != "size 0") {
            // The stream itself passes: only the scan's own rules keep it out of the list.
            EXPECT_NE(CheckLZStream(rom, c.At, static_cast<int64_t>(rom.size())), 0) << c.Name;
        }
    }

    // A ROM of 4n + 2 bytes: a header in its last two bytes is never looked at, nor anything
    // past them.
    TArr rom(4 * 1000 + 2, 0xFF);
    rom[4000] = 0x10;
    rom[4001] = 0x01;
    TLZList list;
    ScanLZBlocks(rom, static_cast<int64_t>(rom.size()), list, nullptr);
    EXPECT_EQ(list.Count, 0u);
}

TEST(LZScan, EqualsAPlainLoopOnTheRealRoms) {
    const auto roms = test::SharedRoms();
    if (roms.empty()) {
        GTEST_SKIP() << "no ROMs in the shared test data";
    }
    for (const auto& path : roms) {
        std::ifstream in(path, std::ios::binary);
        const TArr rom{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ExpectScanEqualsPlainLoop(rom, path.filename().string());
    }
}

// Blocks packed over one another at random aligned offsets, some bytes spoilt, a block that
// lies inside another one's stream, and one that runs into the end of a ROM of 4n + 2 bytes,
// over several chunks of the scan.
TEST(LZScan, EqualsAPlainLoopWithOverlappingBlocks) {
    const size_t size = 4 * (3 * 65536 + 1000) + 2;
    test::RomBuilder rom(size, 0);
    std::mt19937 rng(11);
    for (int b = 0; b < 300; ++b) {
        const auto length = static_cast<size_t>(1 + rng() % 12000);
        const TArr data = test::TileBytes(length, static_cast<uint32_t>(b));
        TArr packed;
        CompressLZ(data, packed, static_cast<uint32_t>(length), static_cast<uint8_t>(b % 2));
        const auto at = static_cast<uint32_t>(rng() % ((size - packed.size()) / 4) * 4);
        rom.PutBytes(at, packed);
        for (int spoil = static_cast<int>(rng() % 3); spoil > 0; --spoil) {
            const uint8_t byte = static_cast<uint8_t>(rng());
            rom.PutBytes(static_cast<uint32_t>(at + rng() % packed.size()), {&byte, 1});
        }
    }
    // 16 literals whose last six are the header and first bytes of the block after them.
    const TArr outer = {0x10, 16,   0, 0,  0x00, 1, 2, 3, 4,    5,    6,    7,
                        8,    0x00, 9, 10, 0x10, 3, 0, 0, 0x00, 0x61, 0x62, 0x63};
    rom.PutBytes(4096, outer); // the inner block's stream at 4112 is its own 8 bytes
    // The last block ends 20 bytes before the end: its last reference may or may not fit.
    TArr last;
    CompressLZ(TArr(5000, 0x33), last, 5000, 0);
    rom.PutBytes(static_cast<uint32_t>((size - last.size() - 20) / 4 * 4), last);

    const TPlainScan plain = PlainScan(rom.Bytes());
    EXPECT_NE(std::find(plain.Found.begin(), plain.Found.end(), TBlock{4096, 16, 22}),
              plain.Found.end());
    EXPECT_NE(std::find(plain.Found.begin(), plain.Found.end(), TBlock{4112, 3, 8}),
              plain.Found.end());
    EXPECT_GT(plain.Found.size(), 100u);
    ExpectScanEqualsPlainLoop(rom.Bytes(), "overlapping blocks");
}

// Each report comes on the calling thread, once every block below it is in the list.
TEST(LZScan, ReportsOnTheCallingThreadAfterTheBlocksBelow) {
    test::RomBuilder rom(4 * 65536 * 5 + 12, 0xFF);
    for (uint32_t at = 0; at + 64 < rom.Bytes().size(); at += 4 * 9001) {
        rom.PutBlock(at, test::TileBytes(200, at));
    }
    const TPlainScan plain = PlainScan(rom.Bytes());
    TLZList list;
    const std::thread::id caller = std::this_thread::get_id();
    ScanLZBlocks(rom.Bytes(), static_cast<int64_t>(rom.Bytes().size()), list, [&](uint32_t words) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        const auto below =
            std::count_if(plain.Found.begin(), plain.Found.end(),
                          [&](const TBlock& b) { return std::get<0>(b) < uint64_t{words} * 4; });
        EXPECT_EQ(list.Count, static_cast<uint32_t>(below)) << words;
    });
    EXPECT_EQ(Blocks(list), plain.Found);
}

// A callback that throws ends the scan with its error, the blocks of the words reported kept.
TEST(LZScan, AnErrorOfTheCallbackEndsTheScan) {
    test::RomBuilder rom(4 * 65536 * 8, 0xFF);
    for (uint32_t at = 0; at < rom.Bytes().size(); at += 4 * 65536) {
        rom.PutBlock(at + 64, test::TileBytes(300, at));
    }
    TLZList list;
    int calls = 0;
    EXPECT_THROW(ScanLZBlocks(rom.Bytes(), static_cast<int64_t>(rom.Bytes().size()), list,
                              [&](uint32_t) {
                                  if (++calls == 2) {
                                      throw std::runtime_error("stop");
                                  }
                              }),
                 std::runtime_error);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Offsets(list), (std::vector<uint32_t>{64, 4 * 65536 + 64}));
}

} // namespace
} // namespace orvimo
