#include "hz9_rig.h"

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
    channel->open_exchange(exchange_folder_);
}

void Hz9Rig::run_for(std::int64_t ms) {
    host.at(host.now_ms() + ms, [this] { dev->set_closing(); });
    dev->run(exchange_folder());   // an already open channel stays as it is
}

QString Hz9Rig::screen() const {
    QStringList l;
    for (int i = 1; i <= 8; ++i) l << dev->display().line(i);
    return l.join('|');
}

}  // namespace navlo::gannet
