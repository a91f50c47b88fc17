// What the idle benches compare against: the process's CPU clock, and a
// plain Qt program that only runs a 9 ms timer in its event loop.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <cstdio>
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

// The timer inside QEventLoop::exec() for `span_ms`.
inline void run_bare(qint64 span_ms, long& ticks) {
    Ticker ticker(ticks);
    QEventLoop loop;
    QTimer::singleShot(span_ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace bench
