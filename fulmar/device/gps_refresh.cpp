/*
 * Refreshes a position record from the computer clock as a GPS receiver would: the UTC hour and
 * minute, a yyyyMMddhhmm date text, and a fixed default position when the latitude is negative.
 */
#include "gps_refresh.h"

namespace navlo::fulmar {

PositionBlock gps_refreshed(PositionBlock p, const QDateTime& now, int utc_offset) {
    const int sum = now.time().hour() + utc_offset;
    // Floor division: -1 is the previous day, 24 the next one.
    const int day_shift = sum >= 0 ? sum / 24 : -((23 - sum) / 24);
    const QDate date = now.date().addDays(day_shift);
    // For example, 00:xx with offset -1 gives sum -1, day_shift -1 and hour 23 on the previous
    // date.
    p.hour = sum - day_shift * 24;
    p.minute = now.time().minute();
    p.datetime = date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1%2")
                                                                .arg(p.hour, 2, 10, QChar('0'))
                                                                .arg(p.minute, 2, 10, QChar('0'));
    if (p.lat < 0) {
        p.lat = 5412;
        p.ns = QStringLiteral("N");
        p.lon = 525;
        p.ew = QStringLiteral("E");
    }
    return p;
}

}  // namespace navlo::fulmar
