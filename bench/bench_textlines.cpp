// Speed of the hex view's text column over a block of 8 MiB: ANSI, UTF-16, and through a
// character table of 2000 entries, where the table must stay under a second; a table whose
// texts are 65 536 units long; and the rows of the hex view, which make their lines when shown.
#include "CharTable.h"
#include "HexRows.h"
#include "TextLines.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace orvimo;

constexpr uint32_t kBlock = 8u << 20;

const std::vector<uint8_t>& Block() {
    static const std::vector<uint8_t> block = [] {
        std::vector<uint8_t> bytes(kBlock);
        std::mt19937 rng(7);
        for (auto& b : bytes)
            b = uint8_t(rng());
        return bytes;
    }();
    return block;
}

std::u16string HexKey(std::mt19937& rng, size_t bytes) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string key;
    for (size_t i = 0; i < 2 * bytes; ++i)
        key += kDigits[rng() % 16];
    return key;
}

// Single-character, multi-character and parameter keys of 1 to 4 bytes, with a few odd-length
// keys, in shuffled order.
TActiveTable Table(size_t entries) {
    std::mt19937 rng(11);
    TActiveTable table;
    for (size_t i = 0; i < entries; ++i) {
        const size_t bytes = 1 + rng() % 4;
        switch (rng() % 4) {
        case 0:
        case 1:
            AddTableEntry(table, HexKey(rng, bytes), std::u16string(1, char16_t(0x41 + i % 26)));
            break;
        case 2:
            AddTableEntry(table, HexKey(rng, bytes), u"word" + HexKey(rng, 1));
            break;
        default: {
            std::u16string key = HexKey(rng, std::max<size_t>(bytes - 1, 1)) + u"**";
            if (rng() % 8 == 0)
                key = key.substr(1); // a prefix of an odd number of digits
            AddTableEntry(table, key, u"Ctl");
        }
        }
    }
    return table;
}

void BM_AnsiTextLines(benchmark::State& state) {
    const auto& block = Block();
    for (auto _ : state)
        benchmark::DoNotOptimize(AnsiTextLines(block.data(), kBlock));
    state.SetBytesProcessed(int64_t(state.iterations()) * kBlock);
}
BENCHMARK(BM_AnsiTextLines)->Unit(benchmark::kMillisecond);

void BM_UTF16TextLines(benchmark::State& state) {
    const auto& block = Block();
    for (auto _ : state)
        benchmark::DoNotOptimize(UTF16TextLines(block.data(), kBlock / 2));
    state.SetBytesProcessed(int64_t(state.iterations()) * kBlock);
}
BENCHMARK(BM_UTF16TextLines)->Unit(benchmark::kMillisecond);

void BM_TableTextLines(benchmark::State& state) {
    const auto& block = Block();
    const TActiveTable table = Table(size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TableTextLines(table, block.data(), kBlock));
    state.SetBytesProcessed(int64_t(state.iterations()) * kBlock);
}
BENCHMARK(BM_TableTextLines)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond);

// One entry per byte value, each text 65 536 units long: every line is cut at its limit.
TActiveTable LongTexts() {
    TActiveTable table;
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    for (int b = 0; b < 256; ++b)
        AddTableEntry(table, {kDigits[b >> 4], kDigits[b & 15]},
                      std::u16string(65536, char16_t(u'A' + b % 26)));
    return table;
}

// On 1 MiB: the list holds a full line for every row, 128 MiB.
void BM_TableTextLinesLongTexts(benchmark::State& state) {
    const auto& block = Block();
    const TActiveTable table = LongTexts();
    constexpr uint32_t kSlice = 1u << 20;
    for (auto _ : state)
        benchmark::DoNotOptimize(TableTextLines(table, block.data(), kSlice));
    state.SetBytesProcessed(int64_t(state.iterations()) * kSlice);
}
BENCHMARK(BM_TableTextLinesLongTexts)->Unit(benchmark::kMillisecond);

// The rows of the hex view over 8 MiB: the copy of the bytes and, with a table, the walk that
// finds where each line begins.
void BM_HexRows(benchmark::State& state) {
    const auto& block = Block();
    const int kind = int(state.range(0));
    const TActiveTable table = kind == 3 ? LongTexts() : Table(kind == 2 ? 2000 : 0);
    const THexText text = kind >= 2 ? THexText::Table : THexText(kind);
    for (auto _ : state)
        benchmark::DoNotOptimize(THexRows(block, text, table));
    state.SetBytesProcessed(int64_t(state.iterations()) * kBlock);
    state.SetLabel(kind == 0   ? "ANSI"
                   : kind == 1 ? "UTF-16"
                   : kind == 2 ? "table of 2000"
                               : "long texts");
}
BENCHMARK(BM_HexRows)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The plain lookups in file order on 64 KiB, to show what the index saves.
void BM_PlainLookups(benchmark::State& state) {
    const auto& block = Block();
    const TActiveTable table = Table(2000);
    constexpr uint32_t kSlice = 64u << 10;
    for (auto _ : state) {
        std::u16string piece;
        uint32_t position = 0;
        while (position < kSlice) {
            uint8_t consumed = 0;
            const auto count = uint8_t(std::min<uint32_t>(kSlice - position, 4));
            MatchTableWord(table, block.data() + position, consumed, count, piece);
            if (piece.empty())
                MatchTableSymbol(table, block.data() + position, consumed, count, piece);
            position += consumed;
        }
        benchmark::DoNotOptimize(piece);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSlice);
}
BENCHMARK(BM_PlainLookups)->Unit(benchmark::kMillisecond);

} // namespace
