// The position record as a connected GPS receiver keeps it: the time of the
// computer's clock moved to UTC, and a default position when none is known.
#pragma once

#include "device/call_record.h"

#include <QDateTime>

namespace navlo::fulmar {

// `record` with hour, minute and date text ("yyyymmddhhnn") from `now` plus
// `utc_offset` hours, the hour kept in 0..23 and the date moved back or
// forward with it; a record without latitude gets 54°12' N, 005°25' E
// (degrees x 100 + minutes).
PositionBlock gps_refreshed(PositionBlock record, const QDateTime& now, int utc_offset);

}  // namespace navlo::fulmar
