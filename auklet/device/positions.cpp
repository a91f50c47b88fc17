#include "positions.h"

#include "auklet_settings.h"
#include "device/basetools.h"
#include "device/great_circle.h"
#include "device/station_tables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace navlo::auklet {

namespace {
constexpr int kLatMin = 5400, kLatMax = 5500, kLonMin = 600, kLonMax = 820;
// Far more than a position near the box ever needs; a far-away own ship never finds one.
constexpr int kMaxDistressRounds = 1000;

// Brings ddmm / dddmm into [low, high] with the minutes below 60.
std::int32_t clamp_coded(std::int32_t v, int low, int high) {
    v = std::clamp(v, low, high);
    if (v % 100 > 59) v = v / 100 * 100 + 59;
    return v;
}

void clamp_to_box(AukletPosition& p) {
    p.lat = clamp_coded(p.lat, kLatMin, kLatMax);
    p.lon = clamp_coded(p.lon, kLonMin, kLonMax);
}

void set_time(AukletPosition& p, const PositionClock& clock) {
    p.hour = ((clock.now.time().hour() + clock.utc_hours) % 24 + 24) % 24;
    p.minute = clock.now.time().minute();
    p.datetime = clock.now.addDays(-1).toString(QStringLiteral("yyyyMMddhhmm"));
}

double degrees(std::int32_t coded, std::int32_t fraction, bool negative) {
    const double d = coded / 100 + (coded % 100 + fraction / 10000.0) / 60.0;
    return negative ? -d : d;
}
}  // namespace

QString built_mmsi(const Random& random) {
    QString digits = int_to_str0z(random(456784) % 100000, 5);
    // A digit drawn again until it is not "0" is uniform over 1..9: one draw does it, and never loops.
    for (QChar& c : digits)
        if (c == '0') c = QChar('1' + random(9));
    return QStringLiteral("211") + digits + '0';
}

QString random_mmsi(const AddressTable& individuals, const Random& random) {
    if (random(10) < 3)
        for (int attempt = 0; attempt < 10; ++attempt) {
            const QString& mmsi = individuals[std::size_t(random(kAddressEntries))].mmsi;
            if (!mmsi.isEmpty()) return mmsi;
        }
    return built_mmsi(random);
}

AukletPosition own_position(const Settings& s) {
    const PositionBlock block = read_own_position(s);
    AukletPosition p;
    p.datetime = block.datetime;
    p.hour = block.hour;
    p.minute = block.minute;
    p.lat = block.lat;
    p.ns = block.ns;
    p.lon = block.lon;
    p.ew = block.ew;
    return p;
}

AukletPosition random_distress_position(const AukletPosition& own, const Random& random, const PositionClock& clock) {
    AukletPosition p;
    p.lat = 5442 + random(200);
    p.lon = 800 + random(100);
    p.ns = QStringLiteral("N");
    p.ew = QStringLiteral("E");
    p.lat_fraction = random(600);
    p.lon_fraction = random(600);
    for (int round = 0; round < kMaxDistressRounds; ++round) {
        p.lat += random(600) - 300;
        p.lon += random(600) - 300;
        clamp_to_box(p);
        if (!own.has_position()) break;
        const double range = range_bearing(own, p).range_nm;
        if (range > 0.2 && range < 40.0) break;
    }
    set_time(p, clock);
    clamp_to_box(p);
    return p;
}

AukletPosition simulated_fix(const AukletPosition& own, const Random& random, const PositionClock& clock) {
    AukletPosition p = own;
    if (!p.has_position()) {
        p.lat = 5412 + random(200);
        p.lon = 725 + random(100);
        p.lat_fraction = random(600);
        p.lon_fraction = random(600);
        p.ns = QStringLiteral("N");
        p.ew = QStringLiteral("E");
    }
    set_time(p, clock);
    clamp_to_box(p);
    return p;
}

RangeBearing range_bearing(const AukletPosition& own, const AukletPosition& other) {
    const double lat1 = degrees(own.lat, own.lat_fraction, own.ns == QLatin1String("S"));
    const double lon1 = degrees(own.lon, own.lon_fraction, own.ew == QLatin1String("W"));
    const double lat2 = degrees(other.lat, other.lat_fraction, other.ns == QLatin1String("S"));
    const double lon2 = degrees(other.lon, other.lon_fraction, other.ew == QLatin1String("W"));
    if (lat1 == lat2 && lon1 == lon2) return {0, 0};
    const GreatCircle gc = great_circle(lat1, lon1, lat2, lon2);
    RangeBearing r{std::trunc(gc.central_deg * 600.0) / 10.0, gc.course_deg};
    // Below a tenth of a mile the course is rounding noise: the same place, as for identical positions.
    if (r.range_nm == 0.0) return {0, 0};
    // A course whose cosine reads 1 or -1 at five decimals is due north or due south.
    const double cos_course = std::round(std::cos(gc.course_deg * std::numbers::pi / 180.0) * 1e5) / 1e5;
    if (cos_course == 1.0) r.bearing_deg = 0;
    if (cos_course == -1.0) r.bearing_deg = 180;
    return r;
}

}  // namespace navlo::auklet
