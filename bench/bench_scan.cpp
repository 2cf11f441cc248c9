// Speed of opening a ROM in the engine: the pointer map and the block scan of a 32 MiB image
// made of the shared test data's real ROMs, beside one plain pass that reads every word of it.
#include "LZScan.h"
#include "PointerMap.h"
#include "RomFixture.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using namespace orvimo;

constexpr size_t kImageSize = 32u << 20;
constexpr uint32_t kPtReference = 0xF8000000u;

// The real ROMs one after another, each padded to a whole word so that its blocks stay
// aligned, repeated up to the size. Empty when the test data is absent.
const TArr& RealRomImage() {
    static const TArr image = [] {
        TArr roms;
        for (const auto& path : test::SharedRoms()) {
            std::ifstream in(path, std::ios::binary);
            roms.insert(roms.end(), std::istreambuf_iterator<char>(in),
                        std::istreambuf_iterator<char>());
            roms.resize((roms.size() + 3) / 4 * 4, 0);
        }
        TArr out;
        if (roms.empty()) {
            return out;
        }
        out.reserve(kImageSize);
        while (out.size() < kImageSize) {
            const size_t take = std::min(roms.size(), kImageSize - out.size());
            out.insert(out.end(), roms.begin(), roms.begin() + static_cast<std::ptrdiff_t>(take));
        }
        return out;
    }();
    return image;
}

// Skips the benchmark when there is no image; the caller then returns.
const TArr* ImageOrSkip(benchmark::State& state) {
    const TArr& image = RealRomImage();
    if (image.empty()) {
        state.SkipWithError("no ROMs in the shared test data");
        return nullptr;
    }
    return &image;
}

void SetBytes(benchmark::State& state, const TArr& image) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}

// The yardstick: every little-endian word read once and folded into a sum.
void BM_RealRoms_PlainWordPass(benchmark::State& state) {
    const TArr* image = ImageOrSkip(state);
    if (image == nullptr) {
        return;
    }
    for (auto _ : state) {
        uint32_t sum = 0;
        const uint8_t* s = image->data();
        for (size_t k = 0; k + 4 <= image->size(); k += 4) {
            uint32_t w;
            std::memcpy(&w, s + k, 4);
            sum += w;
        }
        benchmark::DoNotOptimize(sum);
    }
    SetBytes(state, *image);
}
BENCHMARK(BM_RealRoms_PlainWordPass)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RealRoms_PointerMap(benchmark::State& state) {
    const TArr* image = ImageOrSkip(state);
    if (image == nullptr) {
        return;
    }
    for (auto _ : state) {
        auto map = BuildPointerMap(*image, static_cast<uint32_t>(image->size()), kPtReference);
        benchmark::DoNotOptimize(map.data());
    }
    SetBytes(state, *image);
}
BENCHMARK(BM_RealRoms_PointerMap)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RealRoms_Scan(benchmark::State& state) {
    const TArr* image = ImageOrSkip(state);
    if (image == nullptr) {
        return;
    }
    uint32_t found = 0;
    for (auto _ : state) {
        TLZList list;
        ScanLZBlocks(*image, static_cast<int64_t>(image->size()), list,
                     [](uint32_t words) { benchmark::DoNotOptimize(words); });
        found = list.Count;
    }
    SetBytes(state, *image);
    state.counters["blocks"] = found;
}
BENCHMARK(BM_RealRoms_Scan)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the load waits for after the read: the map, then the scan.
void BM_RealRoms_MapAndScan(benchmark::State& state) {
    const TArr* image = ImageOrSkip(state);
    if (image == nullptr) {
        return;
    }
    for (auto _ : state) {
        auto map = BuildPointerMap(*image, static_cast<uint32_t>(image->size()), kPtReference);
        benchmark::DoNotOptimize(map.data());
        TLZList list;
        ScanLZBlocks(*image, static_cast<int64_t>(image->size()), list,
                     [](uint32_t words) { benchmark::DoNotOptimize(words); });
        benchmark::DoNotOptimize(list.Count);
    }
    SetBytes(state, *image);
}
BENCHMARK(BM_RealRoms_MapAndScan)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
