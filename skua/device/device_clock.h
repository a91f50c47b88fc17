// The device's own UTC clock: the computer's local date and time, shifted by
// the station's UTC difference in hours and by a simulated offset in seconds
// that stands in for setting the computer's clock. The arithmetic works on
// the whole date and time, so the date rolls with the hour.
#pragma once

#include "skua_call.h"

#include <QDateTime>
#include <cstdint>

namespace navlo::skua {

// `local` is read as the plain date and time it shows (no time zone rules apply).
QDateTime device_utc(const QDateTime& local, int utc_difference_hours, std::int64_t offset_seconds);

// The offset that makes the device show `wanted` while the computer shows `local`.
std::int64_t offset_for(const QDateTime& local, int utc_difference_hours, const QDateTime& wanted);

// Day, month, year, hour, minute, second, as the call records keep a time.
CallTime call_time(const QDateTime& utc);

}  // namespace navlo::skua
