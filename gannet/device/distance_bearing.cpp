#include "distance_bearing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace navlo::gannet {

namespace {
constexpr double kRad = std::numbers::pi / 180.0;

// Coded degrees and thousandths of minutes to signed degrees (S and W negative).
double degrees(std::int32_t coded, bool negative) {
    const double d = coded / 100000 + (coded % 100000) / 60000.0;
    return negative ? -d : d;
}

double round1(double x) { return std::round(x * 10.0) / 10.0; }

// Rounding leaves tiny errors outside [-1, 1] for nearly equal positions;
// acos would give NaN there.
double acos_deg(double x) { return std::acos(std::clamp(x, -1.0, 1.0)) / kRad; }
}  // namespace

DistanceBearing distance_bearing(const PositionBlock& own, const PositionBlock& other) {
    const double lat1 = degrees(own.lat, own.ns == QLatin1String("S")) * kRad;
    const double lon1 = degrees(own.lon, own.ew == QLatin1String("W")) * kRad;
    const double lat2 = degrees(other.lat, other.ns == QLatin1String("S")) * kRad;
    const double lon2 = degrees(other.lon, other.ew == QLatin1String("W")) * kRad;
    const double dlon = lon2 - lon1;

    const double central =
        acos_deg(std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(dlon));
    DistanceBearing r;
    r.distance_nm = round1(central * 60.0);
    if (r.distance_nm == 0.0) return r;   // the same place: no course

    const double denominator = std::cos(lat1) * std::sin(central * kRad);
    double course;
    if (std::abs(denominator) < 1e-12) {
        // From a pole every course leads south (north), and to the antipode every course is as good.
        course = lat1 > 0 ? 180.0 : 0.0;
    } else {
        course = acos_deg((std::sin(lat2) - std::sin(lat1) * std::cos(central * kRad)) / denominator);
        if (std::sin(dlon) < 0) course = 360.0 - course;
    }
    course = round1(course);
    if (course >= 360.0) course -= 360.0;
    r.bearing = course;
    return r;
}

}  // namespace navlo::gannet
