// Appends one call to the HZ9 exchange file of a folder, as another station
// would: for trying classrooms of trainers by hand (see bench/close_storm.sh).
//
//   bench_append_call <exchange folder> [type, default 4 = all ships] [address]
#include "device/exchange.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: bench_append_call <Austauschverzeichnis> [Typ] [Adresse]\n");
        return 2;
    }
    QString dir = QString::fromLocal8Bit(argv[1]);
    if (!dir.endsWith('/')) dir += '/';
    navlo::ExchangeChannel channel(QStringLiteral("RIREZ5.DAT"), navlo::RecordFormat::Gannet116);
    channel.open_exchange(dir);
    if (!channel.available()) return 3;
    navlo::CallRecord call;
    call.self_id = QStringLiteral("211567330");
    call.type = std::uint8_t(argc > 2 ? std::atoi(argv[2]) : 4);
    call.category = 2;
    call.channel = 16;
    if (argc > 3) call.address = QString::fromLatin1(argv[3]);
    call.pos.lat = -1;
    call.pos.hour = -1;
    return channel.append_call(call) ? 0 : 4;
}
