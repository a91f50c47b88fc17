// Cost of one poll of the exchange file against the size of the file: a
// station that joined a long exercise must not pay for the calls before it.
// For each size the file is pre-filled with calls for another station, a
// second station joins at the end, and then, round after round, one call for
// it is appended and its poll_exchange + take_call is timed. The poll that
// follows and finds nothing (what every tick of an idle station does) is
// timed as well.
//
//   bench_poll_cost [rounds per size, default 2000]
//
// Exit status 1 when a poll missed its call.
#include "device/exchange.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace navlo;

namespace {

constexpr auto kFormat = RecordFormat::Gannet116;
const QString kFile = QStringLiteral("RIREZ5.DAT");

struct Stats {
    double median_ns;
    double p90_ns;
};

Stats stats(std::vector<double> ns) {
    std::sort(ns.begin(), ns.end());
    return {ns[ns.size() / 2], ns[ns.size() * 9 / 10]};
}

CallRecord call_to(const QString& address, std::int32_t seq) {
    CallRecord c;
    c.self_id = QStringLiteral("211000001");
    c.address = address;
    c.type = 2;
    c.category = 1;
    c.pos.hour = seq;
    return c;
}

struct Result {
    int prefilled;
    Stats hit;    // the poll that finds the new call, with take_call
    Stats idle;   // the poll right after, finding nothing
};

bool measure(int prefilled, int rounds, Result& out) {
    using clock = std::chrono::steady_clock;
    QTemporaryDir dir;
    // The first station empties the file and keeps it shared from then on.
    ExchangeChannel sender(kFile, kFormat);
    sender.open_exchange(dir.path());

    QFile file(dir.filePath(kFile));
    if (!sender.available() || !file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray other = encode_call(call_to(QStringLiteral("211999999"), 0), kFormat);
    QByteArray block;
    for (int i = 0; i < prefilled; ++i) block += other;
    file.write(block);
    file.close();

    ExchangeChannel receiver(kFile, kFormat);
    receiver.open_exchange(dir.path());   // joins at the end of the file
    const Station station{QStringLiteral("211000002"), true, {}, true};

    const int warm_up = rounds / 10;
    std::vector<double> hit, idle;
    for (int i = 0; i < warm_up + rounds; ++i) {
        sender.append_call(call_to(station.mmsi, i));
        const auto t0 = clock::now();
        receiver.poll_exchange(station);
        const bool got = receiver.call_pending() && receiver.take_call().pos.hour == i;
        const auto t1 = clock::now();
        receiver.poll_exchange(station);
        const auto t2 = clock::now();
        if (!got || receiver.call_pending()) return false;
        if (i < warm_up) continue;
        hit.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
        idle.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count());
    }
    out = {prefilled, stats(hit), stats(idle)};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;
    std::vector<Result> results;
    for (const int prefilled : {10, 100000}) {
        Result r{};
        if (!measure(prefilled, rounds, r)) {
            std::printf("FAIL: a poll did not deliver its call (%d records before)\n", prefilled);
            return 1;
        }
        results.push_back(r);
    }

    std::printf("poll of the %d-byte exchange file, %d rounds per size (ns)\n",
                record_size(kFormat), rounds);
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
