// The two views of an 8 MiB block: showing it in the hex view (each text kind, and a table
// whose texts are 65 536 units long) and in the tile view at x1 and x3, with the memory the
// view holds afterwards; scrolling each view from top to bottom a page at a time, every repaint
// timed; and the hex view scrolled by the wheel.
#include "Application.h"
#include "DialogService.h"
#include "HexGridView.h"
#include "Image.h"
#include "ListBox.h"
#include "MainForm.h"
#include "MainState.h"
#include "RadioGroup.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace orvimo;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kBlock = 8u << 20;
constexpr uint32_t kBlockOffset = 0x100;

class NoDialogs : public DialogService {
public:
    std::optional<QString> OpenFile(QWidget*, const FileRequest&) override { return {}; }
    std::optional<QString> SaveFile(QWidget*, const FileRequest&) override { return {}; }
    std::optional<QString> OpenPicture(QWidget*, const FileRequest&) override { return {}; }
    void Message(QWidget*, const QString&) override {}
    void Error(QWidget*, const QString& text) override { errors << text; }
    bool Confirm(QWidget*, const QString&, const QString&) override { return false; }
    std::optional<uint32_t> ChooseColor(QWidget*, uint32_t) override { return {}; }
    QStringList errors;
};

// The heap in use, small and mapped blocks together.
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A ROM holding one block of 8 MiB of random bytes, packed as literals only, and a pointer to
// it. No other aligned 0x10 byte stands in it, so the scan finds that block alone.
QByteArray RomWithOneLargeBlock() {
    std::mt19937 rng(3);
    QByteArray rom;
    rom.reserve(int(kBlockOffset + 4 + kBlock / 8 * 9));
    rom.append(QByteArray(int(kBlockOffset), '\xFF'));
    const uint32_t pointer = 0x08000000u + kBlockOffset;
    for (int i = 0; i < 4; ++i) {
        rom[i] = char(pointer >> (8 * i));
    }
    const uint32_t header = 0x10u | kBlock << 8;
    for (int i = 0; i < 4; ++i) {
        rom.append(char(header >> (8 * i)));
    }
    for (uint32_t group = 0; group < kBlock / 8; ++group) {
        rom.append('\0'); // eight literals follow
        for (int i = 0; i < 8; ++i) {
            const auto b = uint8_t(rng());
            rom.append(char(b == 0x10 ? 0x11 : b));
        }
    }
    return rom;
}

TActiveTable Table(size_t entries, size_t textUnits) {
    std::mt19937 rng(11);
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    TActiveTable table;
    for (size_t i = 0; i < entries; ++i) {
        std::u16string key;
        const size_t digits = textUnits > 0 ? 2 : 2 * (1 + rng() % 4);
        for (size_t d = 0; d < digits; ++d) {
            key += textUnits > 0 ? kDigits[(d == 0 ? i >> 4 : i) & 15] : kDigits[rng() % 16];
        }
        std::u16string text = textUnits > 0 ? std::u16string(textUnits, char16_t(u'A' + i % 26))
                                            : std::u16string(1 + rng() % 6, u'w');
        AddTableEntry(table, key, text);
    }
    return table;
}

// The main window on the offscreen platform, 1280 x 1024, with the large block opened and shown
// once (so that it is decoded), kept for every benchmark.
struct Views {
    QTemporaryDir dir;
    MainState state;
    NoDialogs dialogs;
    std::unique_ptr<TMainForm> form;
    double firstShowMs = 0;

    Views() {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("large.gba"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(RomWithOneLargeBlock());
        file.close();
        form = std::make_unique<TMainForm>(state, dialogs, dir.path());
        form->resize(1280, 1024);
        form->show();
        form->LoadLZData(path);
        form->ShowResults();
        form->ListBox1->setEnabled(true);
        form->VisRad->setEnabled(true);
        QCoreApplication::processEvents();
        // The first show unpacks the block.
        const auto start = Clock::now();
        form->VisRad->SetItemIndex(1);
        form->HexGrid->viewport()->repaint();
        firstShowMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        form->BPPRad->SetItemIndex(0);
        form->PixRad->SetItemIndex(0);
    }

    void UseText(int kind) {
        if (kind >= 2) {
            state.CharTable = kind == 2 ? Table(2000, 0) : Table(256, 65536);
            state.CharTable.FileName = "bench.tbl";
        }
        form->CharTabBox->setCurrentIndex(std::min(kind, 2));
    }
};

// Made once; gone with the application, before the platform its windows need.
Views* g_views = nullptr;

Views& TheViews() {
    if (g_views == nullptr) {
        g_views = new Views;
        qAddPostRoutine([] {
            delete g_views;
            g_views = nullptr;
        });
    }
    return *g_views;
}

void ReportHeld(benchmark::State& state, size_t before, size_t after) {
    const double held = after > before ? double(after - before) : 0.0;
    state.counters["held_MiB"] = held / (1 << 20);
    state.counters["held_per_block"] = held / kBlock;
}

const char* const kTextNames[] = {"ANSI", "UTF-16", "table of 2000", "texts of 65536 units"};

void BM_ShowHexTex(benchmark::State& state) {
    Views& views = TheViews();
    const int kind = int(state.range(0));
    state.SetLabel(kTextNames[kind]);
    views.UseText(kind);
    views.form->HexGrid->SetContent(THexRows());
    const size_t before = HeapInUse();
    views.form->ShowHexTex();
    ReportHeld(state, before, HeapInUse());
    for (auto _ : state) {
        views.form->ShowHexTex();
        views.form->HexGrid->viewport()->repaint();
    }
    state.counters["first_show_ms"] = views.firstShowMs;
}
BENCHMARK(BM_ShowHexTex)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Page by page from the top to the bottom; each repaint is timed on its own, by the clock and
// by the processor time of the thread that paints (which leaves out the time that other
// programs of the machine take from it).
void ScrollToTheBottom(benchmark::State& state, QWidget* viewport, QScrollBar* bar) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        wall.clear();
        cpu.clear();
        for (int top = 0;; top = std::min(top + bar->pageStep(), bar->maximum())) {
            bar->setValue(top);
            const auto start = Clock::now();
            const double cpuStart = ThreadCpuMs();
            viewport->repaint();
            cpu.push_back(ThreadCpuMs() - cpuStart);
            wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (top == bar->maximum()) {
                break;
            }
        }
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    state.counters["repaints"] = double(wall.size());
    state.counters["median_ms"] = wall[wall.size() / 2];
    state.counters["p99_ms"] = wall[wall.size() * 99 / 100];
    state.counters["max_ms"] = wall.back();
    state.counters["cpu_max_ms"] = cpu.back();
    state.counters["over_16ms"] =
        double(wall.end() - std::upper_bound(wall.begin(), wall.end(), 16.0));
    bar->setValue(0);
}

void BM_ScrollHexGrid(benchmark::State& state) {
    Views& views = TheViews();
    const int kind = int(state.range(0));
    state.SetLabel(kTextNames[kind]);
    views.UseText(kind);
    views.form->ShowHexTex();
    ScrollToTheBottom(state, views.form->HexGrid->viewport(),
                      views.form->HexGrid->verticalScrollBar());
}
BENCHMARK(BM_ScrollHexGrid)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

// As the mouse wheel scrolls, three rows a step, over the first 3000 steps: what shows already
// moves and only the new rows are drawn, each step timed to the window drawn.
void BM_WheelHexGrid(benchmark::State& state) {
    Views& views = TheViews();
    const int kind = int(state.range(0));
    state.SetLabel(kTextNames[kind]);
    views.UseText(kind);
    views.form->ShowHexTex();
    QScrollBar* bar = views.form->HexGrid->verticalScrollBar();
    QCoreApplication::processEvents();
    std::vector<double> wall;
    for (auto _ : state) {
        wall.clear();
        for (int step = 1; step <= 3000; ++step) {
            const auto start = Clock::now();
            bar->setValue(step * 3 * THexGrid::RowHeight);
            QCoreApplication::processEvents();
            wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    std::sort(wall.begin(), wall.end());
    state.counters["median_ms"] = wall[wall.size() / 2];
    state.counters["p99_ms"] = wall[wall.size() * 99 / 100];
    state.counters["max_ms"] = wall.back();
    bar->setValue(0);
}
BENCHMARK(BM_WheelHexGrid)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

void SetTileView(Views& views, int bpp, int factor) {
    views.form->VisRad->SetItemIndex(0);
    views.form->BPPRad->SetItemIndex(bpp / 8);
    views.form->PixRad->SetItemIndex(factor - 1);
}

void BM_ShowPic(benchmark::State& state) {
    Views& views = TheViews();
    const int bpp = int(state.range(0));
    const int factor = int(state.range(1));
    SetTileView(views, bpp, factor);
    views.form->Image1->ClearPicture();
    const size_t before = HeapInUse();
    views.form->ShowPic();
    ReportHeld(state, before, HeapInUse());
    for (auto _ : state) {
        views.form->ShowPic();
        views.form->ScrollBox1->viewport()->repaint();
    }
    views.form->VisRad->SetItemIndex(1);
}
BENCHMARK(BM_ShowPic)
    ->ArgsProduct({{4, 8}, {1, 3}})
    ->ArgNames({"bpp", "x"})
    ->Unit(benchmark::kMillisecond);

void BM_ScrollTiles(benchmark::State& state) {
    Views& views = TheViews();
    SetTileView(views, int(state.range(0)), int(state.range(1)));
    ScrollToTheBottom(state, views.form->ScrollBox1->viewport(),
                      views.form->ScrollBox1->verticalScrollBar());
    views.form->VisRad->SetItemIndex(1);
}
BENCHMARK(BM_ScrollTiles)
    ->ArgsProduct({{4, 8}, {1, 3}})
    ->ArgNames({"bpp", "x"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
