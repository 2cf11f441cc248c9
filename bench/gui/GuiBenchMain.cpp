// The main function of the window benchmarks: the program's own application object on the
// offscreen platform (unless another one is asked for), then Google Benchmark.
#include "Application.h"
#include "ProgramFont.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    orvimo::OrvimoApplication app(argc, argv);
    QApplication::setFont(orvimo::ProgramFont());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
