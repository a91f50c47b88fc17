// Waits of the device engines, written once on top of DeviceHost::pump.
#pragma once

#include "device_host.h"

#include <functional>

namespace navlo {

// True when a wait must end at once (program closing, device switched off).
using StopCondition = std::function<bool()>;

// Waits until the seconds field of the clock has changed n times; returns at
// once when n < 1 or when `stop` says so.
void wait_seconds(DeviceHost& host, int n, const StopCondition& stop);

// Waits n milliseconds of the clock (and returns early when `stop` says so).
void wait_ms(DeviceHost& host, int n, const StopCondition& stop = {});

// A tone of the given frequency and length: the sound runs on its own, the
// caller waits for its length, so tone sequences keep their rhythm with or
// without a sound device.
void tone(DeviceHost& host, int frequency_hz, int duration_ms, const StopCondition& stop = {});

}  // namespace navlo
