// The result list filled anew: the filtering of 100 000 found blocks into the list's rows, the
// status bar, and the list painted, as after a filter switch of a ROM with that many blocks.
#include "ListBox.h"
#include "MainForm.h"
#include "MainState.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

class NoDialogs : public orvimo::DialogService {
public:
    std::optional<QString> OpenFile(QWidget*, const orvimo::FileRequest&) override { return {}; }
    std::optional<QString> SaveFile(QWidget*, const orvimo::FileRequest&) override { return {}; }
    std::optional<QString> OpenPicture(QWidget*, const orvimo::FileRequest&) override { return {}; }
    void Message(QWidget*, const QString&) override {}
    void Error(QWidget*, const QString&) override {}
    bool Confirm(QWidget*, const QString&, const QString&) override { return false; }
    std::optional<uint32_t> ChooseColor(QWidget*, uint32_t) override { return {}; }
};

void BM_ShowResults(benchmark::State& run) {
    const auto blocks = static_cast<uint32_t>(run.range(0));
    QTemporaryDir programDir;
    orvimo::MainState state;
    NoDialogs dialogs;
    orvimo::TMainForm form(state, dialogs, programDir.path());
    for (uint32_t i = 0; i < blocks; ++i) {
        orvimo::AddLZElem(state.FoundBlockList, 0x100 * i, 32 * (i % 64 + 1), 6);
    }
    state.PointerMap.assign(0x40 * size_t{blocks}, 1);
    state.ProgramSettings.HasPointer = true;
    state.ProgramSettings.Divisible = true;
    state.ProgramSettings.Divisor = 32;
    form.show();
    QApplication::processEvents();
    for (auto _ : run) {
        form.ShowResults();
        form.ListBox1->viewport()->repaint();
    }
    benchmark::DoNotOptimize(state.ShownCount);
    run.counters["rows"] = state.ShownCount;
}
BENCHMARK(BM_ShowResults)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
