// Time from a call appended to the exchange file until "monitor --csv"
// prints it: two gannet stations and a coast station append through the
// gannet channel (readers' lock, whole-record appends) to one temporary
// folder while the monitor follows it in its own process.
//
//   bench_monitor_latency <monitor program> [calls, default 200]
#include "device/exchange.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: bench_monitor_latency <monitor> [Rufe]\n");
        return 2;
    }
    // Without a count, 200 calls are sent.
    const int calls = argc > 2 ? std::atoi(argv[2]) : 200;
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';

    const char* const senders[] = {"211000001", "211000002", "002110000"};   // two ships, a coast station
    std::vector<std::unique_ptr<navlo::ExchangeChannel>> stations;
    for (int i = 0; i < 3; ++i) {
        // Three channels on one folder, each opening the same exchange file as a separate station
        // would.
        stations.push_back(std::make_unique<navlo::ExchangeChannel>(QStringLiteral("RIREZ5.DAT"),
                                                                     navlo::RecordFormat::Gannet116));
        stations.back()->open_exchange(folder);
    }

    QProcess monitor;
    monitor.start(QString::fromLocal8Bit(argv[1]), {QStringLiteral("--csv"), dir.path()});
    if (!monitor.waitForStarted()) return 3;
    QThread::msleep(300);
    // Output printed in the first 300 ms, before any call exists, is thrown away so it cannot be
    // parsed as a call.
    monitor.readAllStandardOutput();

    QElapsedTimer clock;
    clock.start();
    // The addressee is unique for each call, so it can serve as the key that links a printed line
    // to its append time.
    QHash<QString, qint64> appended;   // addressee (the sequence number) -> append time
    std::vector<double> latencies;
    QByteArray pending;
    const auto read_lines = [&] {
        pending += monitor.readAllStandardOutput();
        // Only complete lines are consumed; a trailing partial line stays in pending until its
        // newline arrives.
        for (qsizetype nl; (nl = pending.indexOf('\n')) >= 0; pending.remove(0, nl + 1)) {
            // The sixth semicolon-separated field (index 5) is taken as the addressee; take()
            // removes it, so a repeated line is counted once and lines for unknown addressees are
            // ignored.
            const QString addressee = QString::fromUtf8(pending.left(nl)).section(';', 5, 5);
            if (appended.contains(addressee)) latencies.push_back(double(clock.elapsed() - appended.take(addressee)));
        }
    };
    for (int n = 0; n < calls; ++n) {
        navlo::CallRecord call;
        call.self_id = QString::fromLatin1(senders[n % 3]);
        call.address = QStringLiteral("3%1").arg(n, 8, 10, QLatin1Char('0'));
        call.type = 2;
        call.category = 1;
        call.channel = 72;
        // The time is noted before the append, so each latency includes the append itself.
        appended.insert(call.address, clock.elapsed());
        stations[std::size_t(n % 3)]->append_call(call);
        // Waits 50 to 299 ms before the next call, reading the monitor throughout, so calls arrive
        // at uneven intervals.
        const qint64 until = clock.elapsed() + 50 + QRandomGenerator::global()->bounded(250);
        while (clock.elapsed() < until) {
            monitor.waitForReadyRead(5);
            read_lines();
        }
    }
    // Up to one more second for calls still unseen, ending early once every call has been printed.
    for (const qint64 until = clock.elapsed() + 1000; clock.elapsed() < until && !appended.isEmpty();) {
        monitor.waitForReadyRead(5);
        read_lines();
    }
    monitor.terminate();
    monitor.waitForFinished();

    std::sort(latencies.begin(), latencies.end());
    // Exit status 4 when the monitor printed no call at all.
    if (latencies.empty()) return 4;
    const auto at = [&](double q) { return latencies[std::min(latencies.size() - 1, std::size_t(q * latencies.size()))]; };
    std::printf("monitor --csv: %zu of %d calls seen; median %.0f ms, p99 %.0f ms, max %.0f ms\n", latencies.size(),
                calls, at(0.5), at(0.99), latencies.back());
    bool locked = true;
    // Each station is asked whether it still holds its readers' lock after all the appends.
    for (const auto& s : stations) locked = locked && s->file().reader_lock_held();
    std::printf("every station still holds its readers' lock: %s\n", locked ? "yes" : "no");
    return 0;
}
