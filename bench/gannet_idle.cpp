// CPU cost of a running HZ9 left alone: the device window switched on, on
// its main screen, no input, against a bare Qt program that only runs a
// 9 ms timer. Both run in one process, one after the other.
//
//   bench_gannet_idle [seconds per mode, default 10] [open]
//
// With "open" the squelch is open: "BUSY" and receiver noise, synthesised
// on the tone output (no sound card), audible where a sound server runs.
//
// The gannet span starts one second after the device loop was started, so
// the first paint and the scaling of the panel picture stay outside it.
#include "device/exchange.h"
#include "device/settings.h"
#include "ui/gui_host.h"
#include "ui/tfrm_controller.h"

#include "bare_timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

using namespace navlo;
using namespace bench;

namespace {

constexpr int kSettleMs = 1000;
constexpr double kTarget = 1.5;


// Wall and process CPU time (all threads) between start() and stop().
struct Span {
    QElapsedTimer wall;
    double cpu0 = 0, wall_s = 0, cpu_ms = 0;
    void start() {
        cpu0 = process_cpu_ms();
        wall.start();
    }
    void stop() {
        wall_s = wall.nsecsElapsed() / 1e9;
        cpu_ms = process_cpu_ms() - cpu0;
    }
    void print(const char* mode) const {
        std::printf("%-7s %8.2f %10.1f %7.2f\n", mode, wall_s, cpu_ms, cpu_ms / (wall_s * 10));
    }
};


struct NoText : TextOutput {
    void Add(const QString&) override {}
    void Clear() override {}
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int span_ms = (argc > 1 ? std::max(1, std::atoi(argv[1])) : 10) * 1000;
    const bool squelch_open = argc > 2 && std::strcmp(argv[2], "open") == 0;

    // The whole device exists before the first run, so whatever it starts in
    // the background (audio device lookup) runs during both modes alike.
    QTemporaryDir dir;
    Settings settings(gannet_settings_schema('1'), dir.filePath(QStringLiteral("GANNET1.INI")));
    settings.load();
    settings.set_flag_for_session(QStringLiteral("Computer"), QStringLiteral("SoundCard"), false);
    CallLists lists;
    NoText text;
    ExchangeChannel channel(QStringLiteral("RIREZ5.DAT"), RecordFormat::Gannet116, &text);
    GuiHost host;
    gannet::Tfrm_controller window(host, settings, lists, channel, text, [&dir] { return dir.path(); });
    QObject::connect(&host, &GuiHost::displayChanged, window.panel(), qOverload<>(&QWidget::update));

    long ticks = 0;
    run_bare(500, ticks);   // unmeasured warm-up of the event loop and the platform

    Span bare;
    bare.start();
    run_bare(span_ms, ticks);
    bare.stop();

    Span gannet;
    long repaints = 0;
    QObject::connect(&host, &GuiHost::displayChanged, [&repaints] { ++repaints; });
    window.resize(742, 560);
    window.show();
    QEventLoop loop;
    QObject::connect(&window, &gannet::Tfrm_controller::engineFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(0, &window, &gannet::Tfrm_controller::start_device);   // returns when the engine ends
    if (squelch_open) QTimer::singleShot(kSettleMs / 2, &window, [&] { window.device().set_squelch(5); });
    QTimer::singleShot(kSettleMs, Qt::PreciseTimer, &window, [&] {
        repaints = 0;
        gannet.start();
    });
    QTimer::singleShot(kSettleMs + span_ms, Qt::PreciseTimer, &window, [&] {
        gannet.stop();
        window.stop_engine();
    });
    loop.exec();
    const bool main_screen = window.device_on() && window.device().main_display();

    std::printf("%-7s %8s %10s %7s\n", "mode", "wall s", "cpu ms", "cpu %");
    bare.print("bare");
    gannet.print("gannet");
    std::printf("gannet: %s, %ld display changes, squelch %s\n", main_screen ? "on, main screen" : "NOT on its main screen",
                repaints, window.device().busy() ? "open (noise)" : "closed");
    std::printf("ratio gannet/bare = %.2f (target <= %.1f)\n", gannet.cpu_ms / bare.cpu_ms, kTarget);
    return 0;
}
