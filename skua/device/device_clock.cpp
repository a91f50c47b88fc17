#include "device_clock.h"

namespace navlo::skua {

namespace {
// The shown fields of a local time as a zone-free instant, so that adding
// hours never meets a daylight-saving gap.
QDateTime as_plain(const QDateTime& local) { return QDateTime(local.date(), local.time(), Qt::UTC); }
}  // namespace

QDateTime device_utc(const QDateTime& local, int utc_difference_hours, std::int64_t offset_seconds) {
    return as_plain(local).addSecs(std::int64_t(utc_difference_hours) * 3600 + offset_seconds);
}

std::int64_t offset_for(const QDateTime& local, int utc_difference_hours, const QDateTime& wanted) {
    const QDateTime unshifted = device_utc(local, utc_difference_hours, 0);
    return unshifted.secsTo(QDateTime(wanted.date(), wanted.time(), Qt::UTC));
}

CallTime call_time(const QDateTime& utc) {
    const QDate d = utc.date();
    const QTime t = utc.time();
    return {std::uint16_t(d.day()), std::uint16_t(d.month()), std::uint16_t(d.year()),
            std::uint16_t(t.hour()), std::uint16_t(t.minute()), std::uint16_t(t.second())};
}

}  // namespace navlo::skua
