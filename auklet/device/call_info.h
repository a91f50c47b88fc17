// The information page of a received call: what it said, line by line,
// with range and bearing from the own position for distress alerts.
#pragma once

#include "auklet_records.h"

#include <QStringList>

namespace navlo::auklet {

// `name` is the sender's display name; the last line is the logging time.
QStringList call_info_lines(const AukletLogEntry& entry, const QString& name, const AukletPosition& own);

// A log entry's time "hhmm" as "hh:mm"; "--:--" when it was unknown ("----").
QString log_time_text(const QString& hhmm);

// "RNG: 12,3nm" and "BRG: 45,6°"; dashes when either position time or latitude is unknown.
QStringList range_bearing_lines(const AukletPosition& own, const AukletPosition& other);

}  // namespace navlo::auklet
