// Speed of the LZ77 codec on made-up data: the encoder beside the exhaustive search it must
// match, the decoder, and the block scan over whole ROM images of 8 and 32 MiB.
#include "LZ77.h"
#include "LZ77Samples.h"
#include "LZ77VersusExhaustive.h"
#include "LZScan.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>

namespace {

using namespace orvimo;

constexpr size_t kMiB = 1u << 20;
// Rates are in bytes per second, so one measured on 64 KiB can be set against the encoder's on 1
// MiB.
constexpr size_t kExhaustiveSlice = 64u << 10;

enum class Kind { Tiles, Random, Run, Alternating, TwoSymbols };

// Each kind is built on its first call and kept for the whole run. References stay valid when
// other kinds are added, since a std::map never moves its elements; no lock is taken, so callers
// must share one thread.
const TArr& Sample(Kind kind) {
    static std::map<Kind, TArr> cache;
    auto it = cache.find(kind);
    if (it == cache.end()) {
        TArr data;
        switch (kind) {
        case Kind::Tiles:
            data = samples::TileGraphics(kMiB, 1);
            break;
        case Kind::Random:
            data = samples::Random(kMiB, 2);
            break;
        case Kind::Run:
            data = samples::Run(kMiB, 0);
            break;
        case Kind::Alternating:
            data = samples::Alternating(kMiB, 0x12, 0x34);
            break;
        case Kind::TwoSymbols:
            data = samples::Random(kMiB, 3, 2);
            break;
        }
        it = cache.emplace(kind, std::move(data)).first;
    }
    return it->second;
}

// ExhaustiveRate stores its result under this name and the mode, so two kinds with the same name
// would also share one measured rate.
const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Tiles:
        return "tiles";
    case Kind::Random:
        return "random";
    case Kind::Run:
        return "run";
    case Kind::Alternating:
        return "alternating";
    case Kind::TwoSymbols:
        return "two_symbols";
    }
    return "";
}

// The exhaustive search is measured on a slice of the input: on the whole it would take minutes.
void BM_CompressLZ(benchmark::State& state, Kind kind, uint8_t m) {
    const TArr& src = Sample(kind);
    TArr dst;
    // The timer's clock starts in its constructor, so it comes after Sample: building the data on
    // the first call would otherwise count towards the first batch.
    bench::TPassTimer timer(src.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(CompressLZ(src, dst, static_cast<uint32_t>(src.size()), m));
        timer.Pass();
    }
    // This runs after the loop, outside the measured time. The library may call the function
    // several times while it settles the number of iterations; the stored rate saves repeating the
    // search.
    bench::ReportVersusExhaustive(
        state, timer, src.size(),
        bench::ExhaustiveRate(KindName(kind), {&src}, m, kExhaustiveSlice));
    state.counters["ratio"] = static_cast<double>(dst.size()) / static_cast<double>(src.size());
}

// For tiles this registers tiles_plain with m = 0 and tiles_vram with m = 1. The line that uses
// the macro supplies the last semicolon.
#define ORVIMO_COMPRESS_PAIR(name, kind)                                                           \
    BENCHMARK_CAPTURE(BM_CompressLZ, name##_plain, kind, 0)->Unit(benchmark::kMillisecond);        \
    BENCHMARK_CAPTURE(BM_CompressLZ, name##_vram, kind, 1)->Unit(benchmark::kMillisecond)

ORVIMO_COMPRESS_PAIR(tiles, Kind::Tiles);
ORVIMO_COMPRESS_PAIR(random, Kind::Random);
ORVIMO_COMPRESS_PAIR(run, Kind::Run);
ORVIMO_COMPRESS_PAIR(alternating, Kind::Alternating);
ORVIMO_COMPRESS_PAIR(two_symbols, Kind::TwoSymbols);

void BM_DecompressLZ(benchmark::State& state, Kind kind) {
    const TArr& src = Sample(kind);
    TArr packed;
    CompressLZ(src, packed, static_cast<uint32_t>(src.size()), 0);
    TArr out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecompressLZ(packed, out, 0));
    }
    // Compared once after the loop, on the last pass's output, so that the check adds nothing to
    // the measured time.
    if (out != src) {
        state.SkipWithError("round trip differs");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * src.size()));
}
BENCHMARK_CAPTURE(BM_DecompressLZ, tiles, Kind::Tiles)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecompressLZ, random, Kind::Random)->Unit(benchmark::kMillisecond);

// A ROM image: packed blocks at aligned offsets between stretches of random filler.
TArr BuildImage(size_t size) {
    // The fixed seed gives the same image for the same size in every run. Lengths and filler draw
    // from one generator, so an added or moved draw changes all that follows.
    std::mt19937 rng(77);
    std::vector<TArr> blocks;
    for (uint32_t b = 0; b < 48; ++b) {
        const size_t len = 256 + rng() % (48u << 10);
        const TArr src = (b % 3 == 0) ? samples::Mixture(len, b) : samples::TileGraphics(len, b);
        TArr packed;
        CompressLZ(src, packed, static_cast<uint32_t>(src.size()), static_cast<uint8_t>(b % 2));
        blocks.push_back(std::move(packed));
    }
    TArr image;
    image.reserve(size);
    while (image.size() < size) {
        // Filler is 0 to 16,380 bytes in whole words, and each block is padded to a word below, so
        // the next block starts aligned: a 4,101-byte block gets 3 more bytes.
        const size_t filler = 4 * (rng() % 4096);
        for (size_t i = 0; i < filler; ++i) {
            image.push_back(static_cast<uint8_t>(rng()));
        }
        const TArr& block = blocks[rng() % blocks.size()];
        image.insert(image.end(), block.begin(), block.end());
        while (image.size() % 4 != 0) {
            image.push_back(static_cast<uint8_t>(rng()));
        }
    }
    // The loop may run past the size, so this cut can go through the last block.
    image.resize(size);
    return image;
}

void BM_ScanLZBlocks(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0)) * kMiB;
    const TArr image = BuildImage(size);
    uint32_t found = 0;
    for (auto _ : state) {
        TLZList list;
        ScanLZBlocks(image, static_cast<int64_t>(image.size()), list,
                     [](uint32_t words) { benchmark::DoNotOptimize(words); });
        found = list.Count;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    state.counters["blocks"] = found;
}
BENCHMARK(BM_ScanLZBlocks)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

} // namespace
