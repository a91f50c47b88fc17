// Many stations calling at once: writer processes append to one exchange
// file at the same moment while reader stations poll it. Every reader must
// get every call exactly once, whole and in each sender's order, and the file
// must hold exactly the records written.
//
//   bench_append_storm [parent folder of the exchange folder, default the temp folder]
//
// Exit status 1 on any lost, repeated, reordered or torn record.
#include "device/exchange.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace navlo;

namespace {

constexpr auto kFormat = RecordFormat::Gannet116;
constexpr int kWriters = 4;
constexpr int kPerWriter = 5000;
constexpr int kReaders = 2;
const QString kFile = QStringLiteral("RIREZ5.DAT");

QString writer_id(int k) { return QStringLiteral("21100000%1").arg(k + 1); }

// Call `seq` of writer `k`, an all-stations call. Fields from the first to
// the last byte depend on both, so a record spliced from two writes does
// not pass for one of them.
CallRecord storm_call(int k, int seq) {
    CallRecord c;
    c.self_id = writer_id(k);
    c.distress_mmsi = QString::number(200000000 + seq * kWriters + k);
    c.type = std::uint8_t(1 + seq % 11);
    c.category = std::uint8_t(1 + k % 4);   // inside its table: the reader checks
    c.channel = std::uint8_t(seq);
    c.reason = std::uint8_t(seq >> 8);
    c.nature = std::uint8_t(k * 7 + seq);
    c.pos.datetime = QStringLiteral("%1").arg(seq * kWriters + k, 12, 10, QChar('0'));
    c.pos.hour = seq;
    c.pos.minute = k;
    c.pos.lat = 5400000 + seq;
    c.pos.lon = 500000 + k * 10000 + seq;
    c.pos.course = seq % 360;
    c.pos.speed = seq / 8.0;
    for (std::size_t i = 0; i < c.reserved.size(); ++i) c.reserved[i] = std::uint8_t(k * 31 + seq + int(i));
    return c;
}

// What one station saw, per writer.
struct Tally {
    std::array<int, kWriters> count{};
    std::array<int, kWriters> next{};   // sequence number expected next
    long torn = 0;                      // not a record any writer wrote
    long disorder = 0;                  // gap, repetition or reordering
    long during_storm = 0;              // received while writers were still running

    void take(const CallRecord& c) {
        int k = 0;
        while (k < kWriters && c.self_id != writer_id(k)) ++k;
        const int seq = c.pos.hour;
        if (k == kWriters || seq < 0 || seq >= kPerWriter ||
            encode_call(c, kFormat) != encode_call(storm_call(k, seq), kFormat)) {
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

// Takes every call waiting for the station; the number taken.
int drain(ExchangeChannel& ch, const Station& st, Tally& t) {
    int n = 0;
    for (;;) {
        ch.poll_exchange(st);
        if (!ch.call_pending()) return n;
        t.take(ch.take_call());
        ++n;
    }
}

[[noreturn]] void run_writer(int k, const QString& dir, int ready_fd, int start_fd) {
    ExchangeChannel ch(kFile, kFormat);
    ch.open_exchange(dir);   // joins: the readers hold the file
    char c = 0;
    bool ok = ch.available() && ::write(ready_fd, &c, 1) == 1;
    ok = ok && ::read(start_fd, &c, 1) == 0;   // released when the parent closes its end
    for (int seq = 0; ok && seq < kPerWriter; ++seq) ok = ch.append_call(storm_call(k, seq));
    ::_exit(ok ? 0 : 1);   // no destructors: the temporary folder belongs to the parent
}

double ms_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    const QString parent = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    QTemporaryDir dir(parent + QStringLiteral("/navlo-storm-XXXXXX"));
    if (!dir.isValid()) {
        std::printf("FAIL: cannot create a folder in %s\n", qPrintable(parent));
        return 1;
    }

    // Readers first: the first one empties the file, all stay on it.
    std::vector<std::unique_ptr<ExchangeChannel>> readers;
    std::vector<Station> stations;
    std::vector<Tally> tallies(kReaders);
    for (int r = 0; r < kReaders; ++r) {
        readers.push_back(std::make_unique<ExchangeChannel>(kFile, kFormat));
        readers.back()->open_exchange(dir.path());
        stations.push_back(Station{QStringLiteral("21100010%1").arg(r + 1), true, {}, true});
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
            tallies[r].during_storm += drain(*readers[r], stations[r], tallies[r]);
        int status = 0;
        while (::waitpid(-1, &status, WNOHANG) > 0) {
            --running;
            writers_ok = writers_ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    const double writers_ms = ms_since(t0);
    for (int r = 0; r < kReaders; ++r) drain(*readers[r], stations[r], tallies[r]);
    const double drained_ms = ms_since(t0);

    // The file itself, record by record.
    Tally in_file;
    QFile file(dir.filePath(kFile));
    const QByteArray all = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const qint64 size = record_size(kFormat);
    for (qint64 at = 0; at + size <= all.size(); at += size)
        in_file.take(decode_call(all.constData() + at, kFormat));
    const qint64 expected_size = qint64(kWriters) * kPerWriter * size;

    std::printf("%d writer processes x %d calls of %lld bytes, %d reader stations polling\n",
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
