// Writing files back: the ROM rewrite through a new file renamed over the old one and in
// place, for the image sizes users open, and the extraction's bitmap of the largest block.
#include "Extraction.h"
#include "RomFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace orvimo;
namespace fs = std::filesystem;

namespace {

fs::path BenchFile(const std::string& name, size_t size) {
    const fs::path path =
        fs::temp_directory_path() / ("orvimo-bench-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary) << std::string(size, '\x55');
    return path;
}

// range(0): the image in MiB; range(1): 1 when a second link forces the write in place.
void BM_RewriteRomFile(benchmark::State& state) {
    const size_t size = size_t(state.range(0)) << 20;
    const bool inPlace = state.range(1) != 0;
    const fs::path rom = BenchFile("rom.gba", size);
    const fs::path link = rom.string() + ".link";
    if (inPlace) {
        fs::create_hard_link(rom, link);
    }
    const TArr image(size, 0xAA);
    for (auto _ : state) {
        RewriteRomFile(rom, image);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
    fs::remove(rom);
    fs::remove(link);
}
BENCHMARK(BM_RewriteRomFile)
    ->ArgsProduct({{32, 256}, {0, 1}})
    ->ArgNames({"MiB", "inplace"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The bitmap file of an 8 MiB block that is already decoded, 16 tiles per row.
void BM_ExtractBitmap(benchmark::State& state) {
    TLZElem block;
    block.Size = 8u << 20;
    block.Data.assign(block.Size, 0x21);
    block.Decoded = true;
    const TArr rom;
    TBitmapLook look;
    look.BPP = static_cast<uint8_t>(state.range(0));
    for (auto _ : state) {
        const TArr bmp = ExtractContents(block, rom, TExtractKind::Bitmap, look);
        benchmark::DoNotOptimize(bmp.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * block.Size);
}
BENCHMARK(BM_ExtractBitmap)->Arg(4)->Arg(8)->ArgName("bpp")->Unit(benchmark::kMillisecond);

} // namespace
