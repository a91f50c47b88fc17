/*
 * Builds the waits on DeviceHost by pumping in steps and checking the clock and the stop condition
 * after each, so a stop is seen within one step.
 */
#include "waits.h"

#include <algorithm>

namespace navlo {

void wait_seconds(DeviceHost& host, int n, const StopCondition& stop) {
    if (n < 1) return;
    int last = host.wall_clock().time().second();
    int changes = 0;
    while (changes < n) {
        if (stop && stop()) return;
        // Sleep at most until just past the next change of the seconds field.
        host.pump(1001 - host.wall_clock().time().msec());
        const int now = host.wall_clock().time().second();
        if (now != last) {
            ++changes;
            last = now;
        }
    }
}

void wait_ms(DeviceHost& host, int n, const StopCondition& stop) {
    const std::int64_t end = host.now_ms() + n;
    for (std::int64_t left = n; left > 0; left = end - host.now_ms()) {
        if (stop && stop()) return;
        // Steps of at most one second keep the stop check frequent during long waits.
        host.pump(int(std::min<std::int64_t>(left, 1000)));
    }
}

void tone(DeviceHost& host, int frequency_hz, int duration_ms, const StopCondition& stop) {
    host.start_tone(frequency_hz, duration_ms);
    wait_ms(host, duration_ms, stop);
}

}  // namespace navlo
