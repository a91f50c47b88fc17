// What the bridge tests share: records a trainer would write, a trainer's
// own channel on a folder, and reading an exchange file back record by record.
#pragma once

#include "tests/record_bytes.h"

#include "device/heard_call.h"
#include "device/record_channel.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace navlo::bridge::testing {

// A valid gannet individual call whose address carries `n`, so tests can
// tell records apart and check their order; `site` is the sender's MMSI.
inline QByteArray gannet_call(int n, const char* site = "211001610") {
    const QByteArray to = QByteArray("2") + QByteArray::number(n).rightJustified(8, '0');
    return monitor::testing::dsc_call(116, to.constData(), site, 2, 1, 8);
}

// The number a gannet_call() carries.
inline int call_number(const QByteArray& record) { return record.mid(2, 8).toInt(); }
inline QByteArray call_sender(const QByteArray& record) { return record.mid(21, 9); }

// A trainer's channel on `folder`, as gannet opens it.
inline std::unique_ptr<RecordChannel> trainer_channel(const QString& folder, const char* name = "RIREZ5.DAT",
                                                      monitor::Family family = monitor::Family::Gannet) {
    auto channel = std::make_unique<RecordChannel>(
        name, monitor::record_size(family),
        [family](const char* b) { return monitor::decode_record(family, b).has_value(); });
    channel->open(folder);
    return channel;
}

inline std::vector<QByteArray> records_in(const QString& path, int size = 116) {
    QFile f(path);
    std::vector<QByteArray> out;
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QByteArray all = f.readAll();
    for (qsizetype at = 0; at + size <= all.size(); at += size) out.push_back(all.mid(at, size));
    return out;
}

inline bool wait_until(const std::function<bool()>& done, int timeout_ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace navlo::bridge::testing
