// Many stations calling at once: writer processes append to one exchange
// file at the same moment while reader stations poll it. Every reader must
// get every record exactly once, whole and in each sender's order, and the
// file must hold exactly the records written. The channel is the file layer
// every trainer sits on, with records of the size given.
//
//   bench_append_storm [record size, default 116] [parent folder of the exchange folder, default the temp folder]
//
// Exit status 1 on any lost, repeated, reordered or torn record.
#include "device/record_channel.h"

#include "bench_records.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using navlo::RecordChannel;

namespace {

constexpr int kWriters = 4;
constexpr int kPerWriter = 5000;
constexpr int kReaders = 2;
const QString kFile = QStringLiteral("RIREZ.BENCH");
int record_size = 116;

// Readers take every record of the right size: torn ones are counted, not hidden.
bool any_record(const char*) { return true; }

// What one station saw, per writer.
struct Tally {
    std::array<int, kWriters> count{};
    std::array<int, kWriters> next{};   // sequence number expected next
    long torn = 0;                      // not a record any writer wrote
    long disorder = 0;                  // gap, repetition or reordering
    long during_storm = 0;              // received while writers were still running

    void take(const char* record) {
        int k = 0, seq = 0;
        if (!bench::read_bench_record(record, record_size, k, seq) || k >= kWriters || seq >= kPerWriter) {
            ++torn;
            return;
        }
        if (seq != next[k]) ++disorder;
        next[k] = seq + 1;
        ++count[k];
    }
    bool complete() const {
        for (int k = 0; k < kWriters; ++k)
            if (count[k] != kPerWriter || next[k] != kPerWriter) return false;
        return torn == 0 && disorder == 0;
    }
    void print(const char* name, bool polled = true) const {
        int total = 0;
        std::printf("%-10s", name);
        for (int n : count) {
            std::printf(" %6d", n);
            total += n;
        }
        std::printf(" %7d %5ld %8ld %8s  %s\n", total, torn, disorder,
                    polled ? qPrintable(QString::number(during_storm)) : "-", complete() ? "ok" : "BAD");
    }
};

// Takes every record waiting for the station; the number taken.
int drain(RecordChannel& ch, Tally& t) {
    int n = 0;
    QByteArray record;
    while (ch.next(record)) {
        t.take(record.constData());
        ++n;
    }
    return n;
}

[[noreturn]] void run_writer(int k, const QString& dir, int ready_fd, int start_fd) {
    RecordChannel ch(kFile, record_size, any_record);
    ch.open(dir);   // joins: the readers hold the file
    char c = 0;
    bool ok = ch.available() && ::write(ready_fd, &c, 1) == 1;
    ok = ok && ::read(start_fd, &c, 1) == 0;   // released when the parent closes its end
    for (int seq = 0; ok && seq < kPerWriter; ++seq) ok = ch.append(bench::bench_record(record_size, k, seq));
    ::_exit(ok ? 0 : 1);   // no destructors: the temporary folder belongs to the parent
}

double ms_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    record_size = argc > 1 ? std::max(bench::kMinRecordSize, std::atoi(argv[1])) : 116;
    const QString parent = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::tempPath();
    QTemporaryDir dir(parent + QStringLiteral("/navlo-storm-XXXXXX"));
    if (!dir.isValid()) {
        std::printf("FAIL: cannot create a folder in %s\n", qPrintable(parent));
        return 1;
    }

    // Readers first: the first one empties the file, all stay on it.
    std::vector<std::unique_ptr<RecordChannel>> readers;
    std::vector<Tally> tallies(kReaders);
    for (int r = 0; r < kReaders; ++r) {
        readers.push_back(std::make_unique<RecordChannel>(kFile, record_size, any_record));
        readers.back()->open(dir.path());
        if (!readers.back()->available()) {
            std::printf("FAIL: reader %d cannot open the exchange file\n", r + 1);
            return 1;
        }
    }

    int ready[2], start[2];
    if (::pipe(ready) != 0 || ::pipe(start) != 0) return 1;
    for (int k = 0; k < kWriters; ++k) {
        const pid_t pid = ::fork();
        if (pid < 0) return 1;
        if (pid == 0) {
            ::close(ready[0]);
            ::close(start[1]);
            run_writer(k, dir.path(), ready[1], start[0]);
        }
    }
    ::close(ready[1]);
    ::close(start[0]);
    char c = 0;
    for (int k = 0; k < kWriters; ++k)
        if (::read(ready[0], &c, 1) != 1) {
            std::printf("FAIL: a writer did not get ready\n");
            return 1;
        }

    const auto t0 = std::chrono::steady_clock::now();
    ::close(start[1]);   // all writers go
    int running = kWriters;
    bool writers_ok = true;
    while (running > 0) {
        for (int r = 0; r < kReaders; ++r)
            tallies[r].during_storm += drain(*readers[r], tallies[r]);
        int status = 0;
        while (::waitpid(-1, &status, WNOHANG) > 0) {
            --running;
            writers_ok = writers_ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    const double writers_ms = ms_since(t0);
    for (int r = 0; r < kReaders; ++r) drain(*readers[r], tallies[r]);
    const double drained_ms = ms_since(t0);

    // The file itself, record by record.
    Tally in_file;
    QFile file(dir.filePath(kFile));
    const QByteArray all = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const qint64 size = record_size;
    for (qint64 at = 0; at + size <= all.size(); at += size) in_file.take(all.constData() + at);
    const qint64 expected_size = qint64(kWriters) * kPerWriter * size;

    std::printf("%d writer processes x %d records of %lld bytes, %d reader stations polling\n",
                kWriters, kPerWriter, size, kReaders);
    std::printf("writers done after %.1f ms, readers drained after %.1f ms\n", writers_ms, drained_ms);
    std::printf("%-10s", "");
    for (int k = 0; k < kWriters; ++k) std::printf(" %6s", qPrintable(QStringLiteral("w%1").arg(k + 1)));
    std::printf(" %7s %5s %8s %8s\n", "total", "torn", "disorder", "in-storm");
    bool pass = writers_ok && in_file.complete() && all.size() == expected_size;
    for (int r = 0; r < kReaders; ++r) {
        tallies[r].print(qPrintable(QStringLiteral("reader %1").arg(r + 1)));
        pass = pass && tallies[r].complete();
    }
    in_file.print("file", false);
    std::printf("file size %lld bytes, expected %lld\n", qint64(all.size()), expected_size);
    if (!writers_ok) std::printf("a writer failed to append\n");
    std::printf("%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
