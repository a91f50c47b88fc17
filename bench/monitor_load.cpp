// A classroom file of 30 stations and 10 000 calls: how long the monitor's
// window takes to load it, and what following it costs per poll while calls
// keep coming (the window must stay responsive).
//
//   bench_monitor_load [calls, default 10000]
#include "device/call_record.h"
#include "ui/monitor_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QByteArray call(int n) {
    navlo::CallRecord c;
    c.self_id = QStringLiteral("2110000%1").arg(n % 30, 2, 10, QLatin1Char('0'));
    c.address = QStringLiteral("2110000%1").arg((n + 7) % 30, 2, 10, QLatin1Char('0'));
    c.type = 2;
    c.category = std::uint8_t(1 + n % 3);
    c.reply = std::uint8_t(n % 2);
    c.channel = 72;
    return navlo::encode_call(c, navlo::RecordFormat::Gannet116);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int calls = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("RIREZ5.DAT")));
    if (!file.open(QIODevice::WriteOnly)) return 3;
    for (int n = 0; n < calls; ++n) file.write(call(n));
    file.flush();

    navlo::monitor::MonitorWindow window;
    window.show();
    QElapsedTimer clock;
    clock.start();
    window.open_folder(dir.path());
    QApplication::processEvents();
    const qint64 load = clock.elapsed();
    std::printf("%d calls of 30 stations loaded and shown in %lld ms (%d rows)\n", calls, static_cast<long long>(load),
                window.log_view()->model()->rowCount());

    // Following: one call at a time, each poll timed as the event loop sees it.
    std::vector<double> polls;
    for (int n = 0; n < 200; ++n) {
        file.write(call(calls + n));
        file.flush();
        clock.restart();
        window.poll();
        QApplication::processEvents();
        polls.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(polls.begin(), polls.end());
    std::printf("following: one new call costs the event loop median %.2f ms, p99 %.2f ms, max %.2f ms\n",
                polls[polls.size() / 2], polls[polls.size() * 99 / 100], polls.back());
    return 0;
}
