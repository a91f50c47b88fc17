// What the idle benches compare against: the process's CPU clock, and a
// plain Qt program that only runs a 9 ms timer in its event loop.
#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <ctime>

namespace bench {

inline constexpr int kTickMs = 9;

// CPU time of the whole process (all threads), in milliseconds.
inline double process_cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// A 9 ms timer counting into `ticks`, started on construction.
struct Ticker {
    QTimer timer;
    explicit Ticker(long& ticks) {
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(kTickMs);
    }
};

// The timer inside QEventLoop::exec() for `span_ms`.
inline void run_bare(qint64 span_ms, long& ticks) {
    Ticker ticker(ticks);
    QEventLoop loop;
    QTimer::singleShot(span_ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace bench
