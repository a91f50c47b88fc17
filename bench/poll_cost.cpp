// Cost of one poll of the exchange file against the size of the file: a
// station that joined a long exercise must not pay for the records before it.
// For each size the file is pre-filled with records of another station, a
// second station joins at the end, and then, round after round, one record
// is appended and the poll that delivers it is timed. The poll that follows
// and finds nothing (what every tick of an idle station does) is timed as
// well. The channel is the file layer every trainer sits on, with records of
// the size given.
//
//   bench_poll_cost [record size, default 116] [rounds per size, default 2000]
//
// Exit status 1 when a poll missed its record.
#include "device/record_channel.h"

#include "bench_records.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using navlo::RecordChannel;

namespace {

const QString kFile = QStringLiteral("RIREZ.BENCH");

struct Stats {
    double median_ns;
    double p90_ns;
};

Stats stats(std::vector<double> ns) {
    std::sort(ns.begin(), ns.end());
    return {ns[ns.size() / 2], ns[ns.size() * 9 / 10]};
}

bool whole(const char* p, int size) {
    int writer = 0, seq = 0;
    return bench::read_bench_record(p, size, writer, seq);
}

struct Result {
    int prefilled;
    Stats hit;    // the poll that delivers the new record
    Stats idle;   // the poll right after, finding nothing
};

bool measure(int size, int prefilled, int rounds, Result& out) {
    using clock = std::chrono::steady_clock;
    QTemporaryDir dir;
    const auto check = [size](const char* p) { return whole(p, size); };
    // The first station empties the file and keeps it shared from then on.
    RecordChannel sender(kFile, size, check);
    sender.open(dir.path());

    QFile file(dir.filePath(kFile));
    if (!sender.available() || !file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    QByteArray block;
    for (int i = 0; i < prefilled; ++i) block += bench::bench_record(size, 9, i);
    file.write(block);
    file.close();

    RecordChannel receiver(kFile, size, check);
    receiver.open(dir.path());   // joins at the end of the file

    const int warm_up = rounds / 10;
    std::vector<double> hit, idle;
    QByteArray record;
    for (int i = 0; i < warm_up + rounds; ++i) {
        sender.append(bench::bench_record(size, 1, i));
        const auto t0 = clock::now();
        const bool got = receiver.next(record) && record == bench::bench_record(size, 1, i);
        const auto t1 = clock::now();
        const bool more = receiver.next(record);
        const auto t2 = clock::now();
        if (!got || more) return false;
        if (i < warm_up) continue;
        hit.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
        idle.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count());
    }
    out = {prefilled, stats(hit), stats(idle)};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc > 1 ? std::max(bench::kMinRecordSize, std::atoi(argv[1])) : 116;
    const int rounds = argc > 2 ? std::max(10, std::atoi(argv[2])) : 2000;
    std::vector<Result> results;
    for (const int prefilled : {10, 100000}) {
        Result r{};
        if (!measure(size, prefilled, rounds, r)) {
            std::printf("FAIL: a poll did not deliver its record (%d records before)\n", prefilled);
            return 1;
        }
        results.push_back(r);
    }

    std::printf("poll of the %d-byte exchange file, %d rounds per size (ns)\n",
                size, rounds);
    std::printf("%-16s %12s %12s %12s %12s\n", "records before", "hit median", "hit p90",
                "idle median", "idle p90");
    for (const Result& r : results)
        std::printf("%-16d %12.0f %12.0f %12.0f %12.0f\n", r.prefilled, r.hit.median_ns,
                    r.hit.p90_ns, r.idle.median_ns, r.idle.p90_ns);
    const Result &small = results.front(), &large = results.back();
    std::printf("large/small median: hit %.2f, idle %.2f\n",
                large.hit.median_ns / small.hit.median_ns,
                large.idle.median_ns / small.idle.median_ns);
    return 0;
}
