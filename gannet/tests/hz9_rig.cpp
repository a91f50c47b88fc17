/*
 * Wraps an Hz9Device on a TestHost virtual clock, with its settings, call lists and exchange
 * channel in a temporary folder, and scripts key presses against it. The constructor builds the
 * settings, then the channel, then the device, because the device takes references to the settings
 * and the channel. join_exchange picks the exchange folder and run_for puts an end on the run.
 * step and key_individual_call queue keys 40 ms apart and check display lines between them.
 */
#include "hz9_rig.h"

#include <gtest/gtest.h>

namespace navlo::gannet {

PositionBlock noon_position(std::int32_t lat, std::int32_t lon, const char* ns, const char* ew) {
    PositionBlock p;
    p.datetime = QStringLiteral("202606011200");
    p.hour = 12;
    p.minute = 0;
    p.lat = lat;
    p.ns = QString::fromLatin1(ns);
    p.lon = lon;
    p.ew = QString::fromLatin1(ew);
    return p;
}

// prepare runs before load(), so whatever it writes to the INI is what the device starts with.
Hz9Rig::Hz9Rig(const std::function<void(const QString&)>& prepare, QDateTime start) : host(std::move(start)) {
    const QString ini = folder() + "GANNET1.INI";
    if (prepare) prepare(ini);
    settings = std::make_unique<Settings>(gannet_settings_schema('1'), ini);
    settings->load();
    settings->set_flag_for_session("Computer", "SoundCard", false);
    channel = std::make_unique<ExchangeChannel>("RIREZ5.DAT", RecordFormat::Gannet116, &text);
    dev = std::make_unique<Hz9Device>(host, *settings, lists, *channel, text);
    host.set_tick(9, [this] { dev->tick(); });
}

void Hz9Rig::join_exchange(const Hz9Rig& other) {
    exchange_folder_ = other.folder();
    // exchange_folder_ is set before the channel opens, so a later run_for passes the other rig's
    // folder to run.
    channel->open_exchange(exchange_folder_);
}

void Hz9Rig::run_for(std::int64_t ms) {
    // The closing action is queued before run starts, so the run ends ms after the current virtual
    // time.
    host.at(host.now_ms() + ms, [this] { dev->set_closing(); });
    dev->run(exchange_folder());   // an already open channel stays as it is
}

QString Hz9Rig::screen() const {
    QStringList l;
    for (int i = 1; i <= 8; ++i) l << dev->display().line(i);
    return l.join('|');
}

std::vector<int> digits(const QString& number) {
    std::vector<int> codes;
    // digitValue gives 0 for '0', so that digit maps to kDigit0 instead: "08" gives {kDigit0, 8}.
    for (const QChar c : number) codes.push_back(c == '0' ? kDigit0 : c.digitValue());
    return codes;
}

std::int64_t step(Hz9Rig& rig, std::int64_t t, const std::vector<int>& codes, int n, const QString& want) {
    for (int c : codes) {
        rig.key(t, c);
        t += 40;
    }
    // After the loop t lies 40 ms past the last key, so the check falls 20 ms after it. Two codes
    // from 1000 are keyed at 1000 and 1040 and checked at 1060.
    rig.at(t - 20, [&rig, n, want] {
        EXPECT_EQ(rig.line(n).trimmed(), want) << "line " << n << " at " << rig.host.now_ms();
    });
    return t;
}

std::int64_t key_individual_call(Hz9Rig& rig, std::int64_t t, const QString& mmsi) {
    const auto marked = [](const char* item) { return QChar(167) + QString::fromUtf8(item); };
    t = step(rig, t, {kMenu, kDown}, 4, marked("Individual Call"));
    t = step(rig, t, {kEnt}, 3, marked("Manual Input"));
    t = step(rig, t, {kEnt}, 2, "Input Address");
    t = step(rig, t, digits(mmsi), 4, mmsi);
    t = step(rig, t, {kEnt}, 2, "Select Category");
    t = step(rig, t, {kDown, kEnt}, 2, "Select Traffic CH");
    t = step(rig, t, {kDigit0, 8}, 3, "08");
    t = step(rig, t, {kEnt}, 2, "Individual Ready");
    rig.key(t, kEnt);
    return t + 40;
}

}  // namespace navlo::gannet
