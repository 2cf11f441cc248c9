// Laying tile data out as bitmaps and cutting bitmaps back into tiles.
#include "Tiles.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace orvimo;

namespace {

std::vector<uint8_t> TileData(size_t n) {
    std::vector<uint8_t> v(n);
    uint32_t x = 12345;
    for (auto& b : v) {
        x = x * 1103515245 + 12345;
        b = static_cast<uint8_t>(x >> 16);
    }
    return v;
}

void BM_TilesToDIB(benchmark::State& state) {
    const auto length = static_cast<uint32_t>(state.range(0));
    const auto bpp = static_cast<uint8_t>(state.range(1));
    const auto data = TileData(length);
    TPalette pal{};
    MakeGrayPal256(pal);
    for (auto _ : state) {
        auto dib = TilesToDIB(data.data(), pal, 16, length, bpp);
        benchmark::DoNotOptimize(dib->ScanLine(0));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * length);
}
BENCHMARK(BM_TilesToDIB)
    ->ArgsProduct({{64 << 10, 8 << 20}, {4, 8}})
    ->ArgNames({"bytes", "bpp"})
    ->Unit(benchmark::kMicrosecond);

void BM_DIBToTiles(benchmark::State& state) {
    const auto bpp = static_cast<uint8_t>(state.range(0));
    const uint32_t tiles = 32 * 32;
    const auto data = TileData(tiles * 8 * bpp);
    TPalette pal{};
    const auto dib = TilesToDIB(data.data(), pal, 32, uint32_t(data.size()), bpp);
    std::vector<uint8_t> out(data.size());
    for (auto _ : state) {
        DIBToTiles(out.data(), *dib, tiles);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK(BM_DIBToTiles)->Arg(4)->Arg(8)->ArgName("bpp")->Unit(benchmark::kMicrosecond);

} // namespace
