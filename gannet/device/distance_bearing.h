// Distance and initial true course between two positions on the sphere,
// for the position screens of received calls.
#pragma once

#include "device/call_record.h"

#include <optional>

namespace navlo::gannet {

struct DistanceBearing {
    double distance_nm = 0;          // rounded to 0.1
    std::optional<double> bearing;   // 0 <= b < 360, rounded to 0.1; none when the positions coincide
};

// Both blocks must hold a position (116-byte coding, ddmmmmm / dddmmmmm).
DistanceBearing distance_bearing(const PositionBlock& own, const PositionBlock& other);

}  // namespace navlo::gannet
