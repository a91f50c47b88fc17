// Time from a call appended in one classroom folder until it stands in
// another, through two funkbruecke processes and a private mosquitto on
// 127.0.0.1 (the one the bridge tests start): one call at a time, the next
// after the last one arrived.
//
//   bench_bridge_latency <funkbruecke program> [calls, default 1000]
#include "device/call_record.h"
#include "device/record_channel.h"
#include "test_broker.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Ends a started bridge however the measurement ends.
struct Child {
    // Stops a bridge still running: a polite terminate first, a kill only after five seconds
    // without exit, then up to two more seconds to reap it, so an early return from main leaves no
    // bridge behind.
    QProcess process;
    ~Child() {
        if (process.state() == QProcess::NotRunning) return;
        process.terminate();
        if (!process.waitForFinished(5000)) process.kill();
        process.waitForFinished(2000);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: bench_bridge_latency <funkbruecke> [Rufe]\n");
        return 2;
    }
    // With no count given, 1000 calls are timed one after another.
    const int calls = argc > 2 ? std::atoi(argv[2]) : 1000;
    navlo::bridge::testing::TestBroker broker;
    QString error;
    if (!broker.start(&error)) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 3;
    }
    QTemporaryDir dir;
    const QString a = dir.path() + "/a/", b = dir.path() + "/b/";
    QDir().mkpath(a);
    QDir().mkpath(b);

    // Every record is accepted, so the channels pass along whatever the bridges deliver and the
    // loop below does the matching itself.
    const auto any_record = [](const char*) { return true; };
    navlo::RecordChannel sender(QStringLiteral("RIREZ5.DAT"), 116, any_record);
    navlo::RecordChannel receiver(QStringLiteral("RIREZ5.DAT"), 116, any_record);
    sender.open(a);
    receiver.open(b);

    // Declared after the broker and the channels, so these destructors run first and the bridges
    // stop before their broker and folders go away.
    Child bridges[2];
    const QString folders[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
        bridges[i].process.setStandardErrorFile(QProcess::nullDevice());
        navlo::bridge::testing::end_with_parent(bridges[i].process);
        bridges[i].process.start(QString::fromLocal8Bit(argv[1]),
                                 {"--broker", QStringLiteral("127.0.0.1:%1").arg(broker.port()), "--lesson", "messung",
                                  "--exchange-dir", folders[i]});
    }
    // A fixed one-second pause rather than a readiness check; a bridge that is slower to subscribe
    // lets the first calls time out.
    QThread::msleep(1000);   // connected and subscribed

    std::vector<double> latencies;
    navlo::CallRecord call;
    call.self_id = QStringLiteral("211000001");
    call.type = 2;
    call.category = 1;
    for (int n = 0; n < calls; ++n) {
        // A distinct address for each call, "2" plus n padded to eight digits (n = 42 gives
        // "200000042"), so a record left over from an earlier call never equals the current one.
        call.address = QStringLiteral("2%1").arg(n, 8, 10, QChar('0'));
        QElapsedTimer clock;
        clock.start();
        // Encoding falls inside the timed span, so each latency includes it.
        const QByteArray record = navlo::encode_call(call, navlo::RecordFormat::Gannet116);
        sender.append(record);
        bool arrived = false;
        QByteArray heard;
        // Polls every 200 µs for up to five seconds, draining all records the receiver has and
        // stopping at the one equal to what was sent.
        while (!arrived && clock.elapsed() < 5000) {
            QThread::usleep(200);
            while (!arrived && receiver.next(heard)) arrived = heard == record;
        }
        if (!arrived) {
            std::fprintf(stderr, "Ruf %d kam nicht an\n", n);
            return 1;
        }
        // Nanoseconds divided by 1e6 give milliseconds.
        latencies.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(latencies.begin(), latencies.end());
    // Picks the sorted entry at index q·size, clamped to the last; with 1000 calls the median is
    // entry 500 and p99 entry 990.
    const auto at = [&](double q) { return latencies[std::min(latencies.size() - 1, std::size_t(q * double(latencies.size())))]; };
    std::printf("funkbruecke über den lokalen Broker, %d Rufe nacheinander: Median %.1f ms, p99 %.1f ms, max %.1f ms\n",
                calls, at(0.5), at(0.99), latencies.back());
    return 0;
}
