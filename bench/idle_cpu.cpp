// CPU cost of an idle device: a GuiHost waiting in pump() with its 9 ms tick,
// against a bare Qt event loop running the same timer, and against the
// processEvents(flags, ms) loop that pump() deliberately avoids.
//
//   bench_idle_cpu [seconds per mode, default 5]
//
// Exit status 1 when host/bare exceeds the target.
#include "bare_timer.h"
#include "ui/gui_host.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>

using namespace bench;

namespace {

constexpr double kTarget = 1.5;


struct Result {
    const char* mode;
    double wall_s;
    double cpu_ms;
    long ticks;
};

// Wall and process CPU time (all threads) of one mode.
Result measure(const char* mode, const std::function<void(long& ticks)>& body) {
    long ticks = 0;
    QElapsedTimer wall;
    const double cpu0 = process_cpu_ms();
    wall.start();
    body(ticks);
    const double wall_s = wall.nsecsElapsed() / 1e9;
    return {mode, wall_s, process_cpu_ms() - cpu0, ticks};
}



}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const qint64 span_ms = seconds * 1000LL;

    // Created before the first run, so whatever it starts in the background
    // (audio device lookup) runs during every mode alike.
    auto host = std::make_unique<navlo::GuiHost>();

    // Unmeasured warm-up, so first-use costs of the event loop and platform
    // do not land on the first mode.
    long warm_ticks = 0;
    run_bare(500, warm_ticks);

    const Result bare = measure("bare", [&](long& ticks) { run_bare(span_ms, ticks); });

    const Result hosted = measure("host", [&](long& ticks) {
        host->set_tick(kTickMs, [&ticks] { ++ticks; });
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < span_ms) host->pump(1000);
    });
    host.reset();   // stops its tick

    const Result spin = measure("spin", [&](long& ticks) {
        Ticker ticker(ticks);
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < span_ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1000);
    });

    std::printf("%-6s %8s %10s %7s %7s\n", "mode", "wall s", "cpu ms", "cpu %", "ticks");
    for (const Result& r : {bare, hosted, spin})
        std::printf("%-6s %8.2f %10.1f %7.2f %7ld\n", r.mode, r.wall_s, r.cpu_ms, r.cpu_ms / (r.wall_s * 10), r.ticks);

    const double ratio = hosted.cpu_ms / bare.cpu_ms;
    std::printf("ratio host/bare = %.2f (target <= %.1f)\n", ratio, kTarget);
    return ratio <= kTarget ? 0 : 1;
}
