// Opening a ROM in the main window, from "Open ROM" to the list painted: a 32 MiB and a 256 MiB
// image made of the shared test data's real ROMs repeated, written at run time (and so read
// from the page cache). Time for a first open (new windows, whose view controls draw the first
// block) and for a later open of the same windows; the peak memory of a first open is taken in
// a child process of its own, so that nothing else this program did counts.
#include "AppWindows.h"
#include "RomFixture.h"

#include "ListBox.h"
#include "PathText.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace orvimo;

constexpr char kChildRomVariable[] = "ORVIMO_BENCH_FIRST_OPEN_ROM";

// The real ROMs one after another, each padded to a whole word, repeated up to `mib` MiB and
// written to a temporary file; empty when the test data is absent.
QString RealRomFile(int mib) {
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    if (const auto it = files.find(mib); it != files.end()) {
        return it->second;
    }
    TArr roms;
    for (const auto& path : test::SharedRoms()) {
        std::ifstream in(path, std::ios::binary);
        roms.insert(roms.end(), std::istreambuf_iterator<char>(in),
                    std::istreambuf_iterator<char>());
        roms.resize((roms.size() + 3) / 4 * 4, 0);
    }
    QString name;
    if (!roms.empty() && dir.isValid()) {
        const size_t size = static_cast<size_t>(mib) << 20;
        name = dir.filePath(QStringLiteral("real-roms-%1MiB.gba").arg(mib));
        std::ofstream out(ToPath(name), std::ios::binary | std::ios::trunc);
        for (size_t done = 0; done < size && out;) {
            const size_t take = std::min(roms.size(), size - done);
            out.write(reinterpret_cast<const char*>(roms.data()),
                      static_cast<std::streamsize>(take));
            done += take;
        }
        if (!out) {
            name.clear();
        }
    }
    files[mib] = name;
    return name;
}

// "Open ROM" answered with the path, then whatever the window has to paint.
void OpenAndPaint(test::AppWindows& windows, const QString& path) {
    windows.OpenRom(path);
    QCoreApplication::processEvents();
    windows.MainForm->ListBox1->repaint();
}

std::unique_ptr<test::AppWindows> ShownWindows() {
    auto windows = std::make_unique<test::AppWindows>();
    windows->MainForm->show();
    QCoreApplication::processEvents();
    return windows;
}

bool Failed(benchmark::State& state, const test::AppWindows& windows) {
    if (!windows.Dialogs.Errors().isEmpty()) {
        state.SkipWithError(windows.Dialogs.Errors().constFirst().toStdString().c_str());
        return true;
    }
    return false;
}

void BM_OpenRom_First(benchmark::State& state) {
    const QString path = RealRomFile(static_cast<int>(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("no ROMs in the shared test data");
        return;
    }
    uint32_t blocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto windows = ShownWindows();
        state.ResumeTiming();
        OpenAndPaint(*windows, path);
        state.PauseTiming();
        if (Failed(state, *windows)) {
            return;
        }
        blocks = windows->State.FoundBlockList.Count;
        windows.reset();
        state.ResumeTiming();
    }
    state.counters["blocks"] = blocks;
}
BENCHMARK(BM_OpenRom_First)->Arg(32)->Arg(256)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenRom_Again(benchmark::State& state) {
    const QString path = RealRomFile(static_cast<int>(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("no ROMs in the shared test data");
        return;
    }
    auto windows = ShownWindows();
    OpenAndPaint(*windows, path);
    for (auto _ : state) {
        OpenAndPaint(*windows, path);
    }
    Failed(state, *windows);
}
BENCHMARK(BM_OpenRom_Again)->Arg(32)->Arg(256)->Unit(benchmark::kMillisecond)->UseRealTime();

// VmHWM (the peak resident set) and VmRSS of this process, in KiB.
std::map<std::string, long> MemoryStatus() {
    std::map<std::string, long> values;
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long kib = 0;
        if ((key == "VmHWM:" || key == "VmRSS:") && status >> kib) {
            values[key.substr(0, key.size() - 1)] = kib;
        }
        status.ignore(1 << 16, '\n');
    }
    return values;
}

// In the child: the windows shown, the ROM opened once and then once more, with the peaks.
void FirstOpenChild(benchmark::State& state) {
    const QString path = qEnvironmentVariable(kChildRomVariable);
    for (auto _ : state) {
        auto windows = ShownWindows();
        const long before = MemoryStatus()["VmHWM"];
        OpenAndPaint(*windows, path);
        const long first = MemoryStatus()["VmHWM"];
        OpenAndPaint(*windows, path);
        const long second = MemoryStatus()["VmHWM"];
        std::cout << "first-open-memory " << before << ' ' << first << ' ' << second << ' '
                  << windows->Dialogs.Errors().size() << std::endl;
    }
}
const bool kChildRegistered = [] {
    if (std::getenv(kChildRomVariable) != nullptr) {
        benchmark::RegisterBenchmark("FirstOpenChild", FirstOpenChild)->Iterations(1);
    }
    return true;
}();

void BM_OpenRom_FirstPeakMemory(benchmark::State& state) {
    const QString path = RealRomFile(static_cast<int>(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("no ROMs in the shared test data");
        return;
    }
    const double mb = 1e6;
    const double romBytes = static_cast<double>(QFile(path).size());
    for (auto _ : state) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildRomVariable), path);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--benchmark_filter=^FirstOpenChild/")});
        if (!child.waitForFinished(120000)) {
            state.SkipWithError("the child process did not finish");
            return;
        }
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("first-open-memory (\\d+) (\\d+) (\\d+) (\\d+)"))
                .match(out);
        if (!m.hasMatch() || m.captured(4) != QStringLiteral("0")) {
            state.SkipWithError("the child process gave no figures or failed to open the ROM");
            return;
        }
        // KiB to MB.
        const auto toMb = [&](int i) { return m.captured(i).toDouble() * 1024.0 / mb; };
        state.counters["before_MB"] = toMb(1);
        state.counters["first_open_peak_MB"] = toMb(2);
        state.counters["second_open_peak_MB"] = toMb(3);
        state.counters["goal_MB"] = 1.3 * romBytes / mb + 80.0;
    }
}
BENCHMARK(BM_OpenRom_FirstPeakMemory)
    ->Arg(32)
    ->Arg(256)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
