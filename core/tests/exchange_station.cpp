// A second station in its own process: opens the exchange in a folder,
// prints "ready", waits for one call addressed to it, prints its sender and
// answers it with an acknowledgement. Used by the exchange tests.
#include "device/exchange.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]), own = argv[2], peer = argv[3];
    navlo::ExchangeChannel ch("RIREZ5.DAT", navlo::RecordFormat::Gannet116);
    ch.open_exchange(dir);
    if (!ch.available()) return 3;
    std::printf("ready\n");
    std::fflush(stdout);
    const navlo::Station me{own, true, {}, true};
    for (int i = 0; i < 2000; ++i) {
        ch.poll_exchange(me);
        if (ch.call_pending()) {
            const navlo::CallRecord call = ch.take_call();
            std::printf("received %s\n", qPrintable(call.self_id));
            navlo::CallRecord ack = call;
            ack.address = call.self_id;
            ack.self_id = own;
            ack.reply = 1;
            ack.comply = 1;
            return ch.append_call(ack) ? 0 : 4;
        }
        ::usleep(5000);
    }
    return 5;
}
