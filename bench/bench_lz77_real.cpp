// Speed of the LZ77 encoder on the blocks of real ROM images (tile graphics, maps and the
// like, with many long runs), plain and VRAM safe, beside the exhaustive search on the same
// blocks: one benchmark per image, and one over all of them. Without the images it skips.
#include "LZ77.h"
#include "LZ77VersusExhaustive.h"
#include "RealLZBlocks.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace orvimo;

void CompressBlocks(benchmark::State& state, const std::string& name,
                    const std::vector<const TArr*>& blocks, uint8_t m) {
    size_t bytes = 0;
    for (const TArr* block : blocks) {
        bytes += block->size();
    }
    TArr dst;
    bench::TPassTimer timer(bytes);
    for (auto _ : state) {
        for (const TArr* block : blocks) {
            benchmark::DoNotOptimize(
                CompressLZ(*block, dst, static_cast<uint32_t>(block->size()), m));
        }
        timer.Pass();
    }
    bench::ReportVersusExhaustive(state, timer, bytes,
                                  bench::ExhaustiveRate(name, blocks, m, bytes));
    state.counters["blocks"] = static_cast<double>(blocks.size());
}

void Register(const std::string& name, const std::vector<const TArr*>& blocks) {
    for (const uint8_t m : {uint8_t{0}, uint8_t{1}}) {
        const std::string full = "BM_CompressLZReal/" + name + (m == 0 ? "_plain" : "_vram");
        benchmark::RegisterBenchmark(full.c_str(), [name, blocks, m](benchmark::State& state) {
            CompressBlocks(state, name, blocks, m);
        })->Unit(benchmark::kMillisecond);
    }
}

const bool registered = [] {
    const auto& roms = test::RealLZBlocks();
    if (roms.empty()) {
        const std::string why = "no ROM images in " + test::SharedRomDir().string();
        benchmark::RegisterBenchmark("BM_CompressLZReal", [why](benchmark::State& state) {
            state.SkipWithError(why.c_str());
        });
        return false;
    }
    std::vector<const TArr*> all;
    for (const test::TRomBlocks& rom : roms) {
        std::vector<const TArr*> blocks;
        for (const TArr& block : rom.Blocks) {
            blocks.push_back(&block);
        }
        all.insert(all.end(), blocks.begin(), blocks.end());
        Register(rom.Rom, blocks);
    }
    Register("all", all);
    return true;
}();

} // namespace
