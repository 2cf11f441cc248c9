// Laying tile data out as bitmaps and cutting bitmaps back into tiles.
#include "Dib.h"
#include "Tiles.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace orvimo;

namespace {

std::vector<uint8_t> TileData(size_t n) {
    std::vector<uint8_t> v(n);
    uint32_t x = 12345;
    for (auto& b : v) {
        // The product wraps at 32 bits. The byte is taken from bit 16 up, because the lowest bits
        // of such a generator repeat after very few steps.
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
        // Sixteen tiles make a row of 128 pixels. At 4 bpp a tile takes 32 bytes, so 64 KiB gives
        // 2,048 tiles in 128 rows.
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
    // DIBToTiles gets a bare pointer and a tile count, so the buffer must already hold 8 * bpp
    // bytes per tile: 32,768 in all at 4 bpp, 65,536 at 8.
    std::vector<uint8_t> out(data.size());
    for (auto _ : state) {
        DIBToTiles(out.data(), *dib, tiles);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK(BM_DIBToTiles)->Arg(4)->Arg(8)->ArgName("bpp")->Unit(benchmark::kMicrosecond);

// A 256 x 256 true-colour picture drawn into the working bitmap of the insertion.
void BM_DrawNearest(benchmark::State& state) {
    const int bpp = static_cast<int>(state.range(0));
    const int side = 256;
    // BMP rows are padded to a multiple of 4 bytes. 256 * 3 = 768 already is one; a side of 255
    // (765 bytes) would need padding.
    const size_t stride = side * 3;
    std::vector<uint8_t> file(54 + stride * side);
    // Six little-endian fields from byte 2 on: file size, reserved, start of the pixels, info
    // header size, width and height. The header bytes not set here or below stay 0, which also
    // marks the pixels as uncompressed.
    const uint32_t header[] = {uint32_t(file.size()), 0, 54, 40, side, side};
    file[0] = 'B';
    file[1] = 'M';
    for (size_t i = 0; i < 6; ++i)
        for (size_t b = 0; b < 4; ++b)
            file[2 + 4 * i + b] = static_cast<uint8_t>(header[i] >> (8 * b));
    file[26] = 1;
    file[28] = 24;
    const auto pixels = TileData(stride * side);
    for (size_t i = 0; i < pixels.size(); ++i)
        file[54 + i] = pixels[i] & 0xF8; // 15-bit colours, as pictures for the GBA hold
    const LoadedBitmap src = LoadedBitmap::FromBytes(file);
    TDIB dst;
    dst.SetBitCount(bpp);
    MakeGrayPal256(dst.ColorTable());
    dst.SetSize(side, side);
    for (auto _ : state) {
        DrawNearest(src, dst);
        benchmark::DoNotOptimize(dst.ScanLine(0));
    }
    // Items are target pixels, 65,536 per pass.
    state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
}
BENCHMARK(BM_DrawNearest)->Arg(4)->Arg(8)->ArgName("bpp")->Unit(benchmark::kMillisecond);

} // namespace
