#include "distance_bearing.h"

#include "device/great_circle.h"

#include <cmath>

namespace navlo::gannet {

namespace {
// Coded degrees and thousandths of minutes to signed degrees (S and W negative).
double degrees(std::int32_t coded, bool negative) {
    const double d = coded / 100000 + (coded % 100000) / 60000.0;
    return negative ? -d : d;
}

double round1(double x) { return std::round(x * 10.0) / 10.0; }
}  // namespace

DistanceBearing distance_bearing(const PositionBlock& own, const PositionBlock& other) {
    const GreatCircle gc = great_circle(degrees(own.lat, own.ns == QLatin1String("S")),
                                        degrees(own.lon, own.ew == QLatin1String("W")),
                                        degrees(other.lat, other.ns == QLatin1String("S")),
                                        degrees(other.lon, other.ew == QLatin1String("W")));
    DistanceBearing r;
    r.distance_nm = round1(gc.central_deg * 60.0);
    if (r.distance_nm == 0.0) return r;   // the same place: no course
    double course = round1(gc.course_deg);
    if (course >= 360.0) course -= 360.0;
    r.bearing = course;
    return r;
}

}  // namespace navlo::gannet
