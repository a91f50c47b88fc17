// The great circle between two positions on the sphere: the central angle
// and the initial true course, for range and bearing on the position pages.
// Each trainer converts its own position coding and rounds as it shows them.
#pragma once

namespace navlo {

struct GreatCircle {
    double central_deg = 0;   // 0..180; 60 nautical miles per degree
    double course_deg = 0;    // 0 <= c < 360 from the first position; 0 when they coincide
};

// Signed degrees: north and east positive. The cosines are clamped to
// [-1, 1], so nearly equal positions give 0 instead of NaN, and east or west
// is decided by the sine of the longitude difference, which stays right
// across the date line.
GreatCircle great_circle(double lat1_deg, double lon1_deg, double lat2_deg, double lon2_deg);

}  // namespace navlo
