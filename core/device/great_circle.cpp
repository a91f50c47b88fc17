#include "great_circle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace navlo {

namespace {
constexpr double kRad = std::numbers::pi / 180.0;

// Rounding leaves tiny errors outside [-1, 1] for nearly equal positions;
// acos would give NaN there.
double acos_deg(double x) { return std::acos(std::clamp(x, -1.0, 1.0)) / kRad; }
}  // namespace

GreatCircle great_circle(double lat1_deg, double lon1_deg, double lat2_deg, double lon2_deg) {
    const double lat1 = lat1_deg * kRad, lat2 = lat2_deg * kRad;
    const double dlon = (lon2_deg - lon1_deg) * kRad;
    GreatCircle r;
    r.central_deg = acos_deg(std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(dlon));
    if (r.central_deg == 0.0) return r;

    const double denominator = std::cos(lat1) * std::sin(r.central_deg * kRad);
    if (std::abs(denominator) < 1e-12) {
        // From a pole every course leads south (north), and to the antipode every course is as good.
        r.course_deg = lat1 > 0 ? 180.0 : 0.0;
        return r;
    }
    r.course_deg = acos_deg((std::sin(lat2) - std::sin(lat1) * std::cos(r.central_deg * kRad)) / denominator);
    if (std::sin(dlon) < 0) r.course_deg = 360.0 - r.course_deg;
    if (r.course_deg >= 360.0) r.course_deg -= 360.0;
    return r;
}

}  // namespace navlo
