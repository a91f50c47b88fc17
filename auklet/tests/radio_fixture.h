// The radio on a test host: a station in a temporary folder, the device
// on virtual time, and readers of the display list.
#pragma once

#include "device/auklet_settings.h"
#include "device/kv_device.h"
#include "device/test_host.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

namespace navlo::auklet::testing {

inline const DrawOp* find_text(const DisplayList& list, const QString& text) {
    for (const DrawOp& op : list)
        if (op.kind == DrawOp::Kind::Text && op.text == text) return &op;
    return nullptr;
}

inline bool has_symbol(const DisplayList& list, Symbol s, QPoint at) {
    return std::any_of(list.begin(), list.end(),
                       [&](const DrawOp& op) { return op.kind == DrawOp::Kind::Symbol && op.symbol == s && op.at == at; });
}

// Every text of the list matching `pattern`.
inline QStringList texts_matching(const DisplayList& list, const QString& pattern) {
    QStringList found;
    const QRegularExpression re(pattern);
    for (const DrawOp& op : list)
        if (op.kind == DrawOp::Kind::Text && re.match(op.text).hasMatch()) found << op.text;
    return found;
}

// The plain-text window of sent calls.
struct PlainText : TextOutput {
    QStringList lines;
    void Add(const QString& l) override { lines << l; }
    void Clear() override { lines.clear(); }
};

// Hand-written record bytes: a string field (length byte, then the characters) and a 32-bit number.
inline void put(QByteArray& b, int at, const char* s) {
    b[at] = char(std::strlen(s));
    for (int i = 0; s[i]; ++i) b[at + 1 + i] = s[i];
}
inline void put_i32(QByteArray& b, int at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char((std::uint32_t(v) >> (8 * i)) & 0xff);
}

// A routine call as another station sends it: channel 08, able to comply.
inline AukletCallRecord call(const QString& to, int format = kIndividual, const QString& from = QStringLiteral("244123450")) {
    AukletCallRecord c;
    c.to = to;
    c.self_id = from;
    c.format = format;
    c.category = 1;
    c.channel = 8;
    c.comply = 1;
    return c;
}

inline int player(Sound s) { return sound_def(s).player; }

struct Radio : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<TestHost> host = std::make_unique<TestHost>();
    std::unique_ptr<Station> station;
    std::unique_ptr<KvDevice> dev;

    void SetUp() override {
        station = std::make_unique<Station>(dir.path() + '/', QChar('1'), 1280);
        station->load();
        s().set_text(kController, "MMSI", "211234560");
    }
    Settings& s() { return station->settings(); }
    const DisplayList& shown() const { return dev->display(); }
    bool shows(const QString& text) const { return find_text(dev->display(), text) != nullptr; }

    // Activation with the settings as the test left them; the radio then runs on its 10 ms timer.
    void power_up(QDateTime clock = QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0))) {
        host = std::make_unique<TestHost>(clock);
        dev = std::make_unique<KvDevice>(*host, *station);
        host->set_tick(KvDevice::kTickMs, [this] { dev->tick(); });
        dev->activate();
        host->advance(50);
    }
    void press(Element e, int hold_ms = 0) {
        dev->element_down(e);
        host->advance(hold_ms);
        dev->element_up(e);
    }
    // Advances in 10 ms steps until `done` holds; false after `limit_ms`.
    template <class Pred>
    static bool within(TestHost& host, int limit_ms, Pred done) {
        for (int t = 0; t <= limit_ms; t += 10, host.advance(10))
            if (done()) return true;
        return false;
    }
    template <class Pred>
    bool within(int limit_ms, Pred done) {
        return within(*host, limit_ms, done);
    }
};

// Two stations with their own settings folders on one exchange folder, one clock.
struct TwoStations : ::testing::Test {
    QTemporaryDir share, folder_a, folder_b;
    TestHost host{QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0))};
    std::unique_ptr<Station> a, b;
    std::unique_ptr<KvDevice> dev_a, dev_b;

    std::unique_ptr<Station> station(const QTemporaryDir& folder, const char* mmsi) {
        auto st = std::make_unique<Station>(folder.path() + '/', QChar('1'), 1280);
        st->load();
        st->settings().set_text(kController, "MMSI", QString::fromLatin1(mmsi));
        st->settings().set_int(kController, "CHANGROUP", kChannelGroupDsc);
        return st;
    }
    void SetUp() override {
        a = station(folder_a, "211000010");
        b = station(folder_b, "211000020");
        dev_a = std::make_unique<KvDevice>(host, *a);
        dev_b = std::make_unique<KvDevice>(host, *b);
        host.set_tick(KvDevice::kTickMs, [this] {
            dev_a->tick();
            dev_b->tick();
        });
    }
    QString file() const { return share.path() + "/RIREZ.DAT"; }
};

}  // namespace navlo::auklet::testing
