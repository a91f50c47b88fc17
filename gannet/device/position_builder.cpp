/*
 * Builds the calling station's position for practice calls from the own position. An unknown own
 * position is replaced by a fixed default, with a fresh drift. The position moves by the drift
 * once per new minute, and a new drift is drawn at minutes 0 and 30. The time fields are then set
 * to UTC. The drift and the last minute stay in the builder between calls, so one builder must be
 * reused for the movement to continue.
 */
#include "position_builder.h"

namespace navlo::gannet {

PositionBlock PositionBuilder::build(const PositionBlock& own, const QDateTime& now, int utc_offset,
                                     const Random& random) {
    PositionBlock p = own;
    // A negative latitude or hour marks the own position or time as unknown.
    if (p.lat < 0 || p.hour < 0) {
        p.lat = 5412510;
        p.ns = QStringLiteral("N");
        p.lon = 525340;
        p.ew = QStringLiteral("E");
        p.course = 125;
        p.speed = 3.2;
        drift_lat_ = random(120) - 6;
        drift_lon_ = random(120) - 6;
    }
    const int minute = now.time().minute();
    // last_minute_ starts at -1, so the first call always drifts once.
    if (minute != last_minute_) {
        drift_position(p, drift_lat_ * 1000, drift_lon_ * 1000);
        last_minute_ = minute;
    }
    // Every call made during minute 0 or 30 draws again; the new drift first applies at the next
    // change of minute.
    if (minute == 0 || minute == 30) {
        drift_lat_ = random(130) - 6;
        drift_lon_ = random(130) - 6;
    }
    // UTC: the local hour plus the offset, the date moving with it.
    const QDateTime utc = now.addSecs(qint64(utc_offset) * 3600);
    p.datetime = utc.toString(QStringLiteral("yyyyMMddHHmm"));
    p.hour = utc.time().hour();
    // The offset is in whole hours, so the local minute is also the UTC minute.
    p.minute = minute;
    return p;
}

}  // namespace navlo::gannet
