// "Insert" in bitmap mode: 1 MiB of tiles, packed VRAM safe, from the click on the button to
// the ROM file written, in a ROM of 4 or 32 MiB. Before the timing, the stream written is
// checked byte for byte against the exhaustive search's.
#include "DialogService.h"
#include "ExhaustiveLZ.h"
#include "Insert.h"
#include "LZ77Samples.h"
#include "MainState.h"
#include "PathText.h"
#include "RomFixture.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

using namespace orvimo;

constexpr size_t kMiB = size_t(1) << 20;
constexpr uint32_t kOffset = 0x100000;

// Answers Yes to the question and nothing else is asked.
class YesDialogs : public DialogService {
public:
    std::optional<QString> OpenFile(QWidget*, const FileRequest&) override { return {}; }
    std::optional<QString> SaveFile(QWidget*, const FileRequest&) override { return {}; }
    std::optional<QString> OpenPicture(QWidget*, const FileRequest&) override { return {}; }
    void Message(QWidget*, const QString&) override {}
    void Error(QWidget*, const QString& text) override { m_errors << text; }
    bool Confirm(QWidget*, const QString&, const QString&) override { return true; }
    std::optional<uint32_t> ChooseColor(QWidget*, uint32_t) override { return {}; }
    const QStringList& Errors() const { return m_errors; }

private:
    QStringList m_errors;
};

enum class Source { TileGraphics, RomBlocks };

// 1 MiB of tile data: drawn tiles of a few colours, or the unpacked blocks of the shared
// ROMs one after another (empty when those are absent).
const TArr& Tiles(Source source) {
    static std::map<Source, TArr> cache;
    auto it = cache.find(source);
    if (it != cache.end()) {
        return it->second;
    }
    TArr tiles;
    if (source == Source::TileGraphics) {
        tiles = samples::TileGraphics(kMiB, 4);
    } else {
        TArr blocks;
        for (const auto& path : test::SharedRoms()) {
            const TArr rom = ReadWholeFile(path);
            TLZList list;
            ScanLZBlocks(rom, int64_t(rom.size()), list, {});
            for (TLZElem* block = list.First; block != nullptr; block = block->Next) {
                DecodeOnFirstUse(*block, rom);
                blocks.insert(blocks.end(), block->Data.begin(), block->Data.end());
            }
        }
        // They hold less than 1 MiB: taken again from the start as often as needed.
        while (!blocks.empty() && tiles.size() < kMiB) {
            tiles.insert(tiles.end(), blocks.begin(),
                         blocks.begin() + std::min(blocks.size(), kMiB - tiles.size()));
        }
    }
    return cache.emplace(source, std::move(tiles)).first->second;
}

void BM_InsertBitmapPacked(benchmark::State& state, Source source) {
    const TArr& tiles = Tiles(source);
    if (tiles.empty()) {
        state.SkipWithError("no shared ROMs");
        return;
    }
    const size_t romBytes = size_t(state.range(0)) * kMiB;
    QTemporaryDir dir;
    MainState shared;
    shared.ProgramSettings.BPP = 4;
    shared.ProgramSettings.CompressionType = 2;
    MakeGrayPal16(shared.Palette);
    shared.RomImage = test::TileBytes(romBytes, 9);
    shared.RomSize = static_cast<uint32_t>(romBytes);
    shared.RomFileName = QDir(dir.path()).filePath(QStringLiteral("rom.gba"));
    WriteWholeFile(ToPath(shared.RomFileName), shared.RomImage);
    // 256 pixels across, as tiles are mostly laid out.
    shared.InsertFileName = QDir(dir.path()).filePath(QStringLiteral("tiles.bmp"));
    TilesToDIB(tiles.data(), shared.Palette, 32, uint32_t(tiles.size()), 4)
        ->SaveToFile(ToPath(shared.InsertFileName));

    YesDialogs dialogs;
    TInsertForm form(shared, dialogs);
    const auto open = [&] {
        form.ChangeType(1);
        form.Edit1->setText(QStringLiteral("%1").arg(kOffset, 0, 16));
    };
    open();
    form.InsertButton->click();
    static std::map<Source, TArr> streams;
    if (!streams.contains(source)) {
        streams[source] = reference::ExhaustiveCompressLZ(tiles, uint32_t(tiles.size()), 1);
    }
    const TArr& expected = streams[source];
    const TArr written = ReadWholeFile(ToPath(shared.RomFileName));
    if (!dialogs.Errors().isEmpty() || written.size() < kOffset + expected.size() ||
        !std::equal(expected.begin(), expected.end(), written.begin() + kOffset)) {
        state.SkipWithError("the stream written is not the exhaustive search's");
        return;
    }

    for (auto _ : state) {
        state.PauseTiming();
        open();
        state.ResumeTiming();
        form.InsertButton->click();
    }
    state.counters["stream_bytes"] = double(expected.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(tiles.size()));
}

BENCHMARK_CAPTURE(BM_InsertBitmapPacked, tile_graphics, Source::TileGraphics)
    ->Arg(4)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_InsertBitmapPacked, rom_blocks, Source::RomBlocks)
    ->Arg(4)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
