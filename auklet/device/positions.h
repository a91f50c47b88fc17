// Random identities and positions for the practice calls and the simulated
// position source, and range and bearing between two positions.
#pragma once

#include "auklet_records.h"
#include "device/address_book.h"
#include "device/settings.h"

#include <QDateTime>
#include <functional>
#include <optional>

namespace navlo::auklet {

using Random = std::function<int(int)>;   // Random(n): 0..n-1

// "211" + five digits without "0" + "0".
QString built_mmsi(const Random& random);
// A calling station for the practice calls: in 3 of 10 draws the MMSI of a
// random entry of the individual book (up to 10 tries), else built_mmsi().
QString random_mmsi(const AddressTable& individuals, const Random& random);
// The own MMSI when the settings hold none. Never taken from the address
// book: a station must not carry a classmate's identity and take his calls.
inline QString default_own_mmsi(const Random& random) { return built_mmsi(random); }

// The own position of the settings ("LP_EDT" ... "LP_EW"); no minute fractions.
AukletPosition own_position(const Settings& settings);

struct PositionClock {
    QDateTime now;     // the computer's local time
    int utc_hours;     // "UTC": hours to add for UTC
};

// A distress position 0.2-40 nm from `own` inside 54-55 N, 6-8.20 E, with the
// current time. When `own` is unknown the first position drawn is taken;
// when no position in range can be found (an own ship far from that box)
// the last one drawn is taken after a bounded number of rounds.
AukletPosition random_distress_position(const AukletPosition& own, const Random& random, const PositionClock& clock);
// The simulated position source: `own` with the current time, or a fix
// near 54°12' N 7°25' E when `own` has no position; clamped to the box.
AukletPosition simulated_fix(const AukletPosition& own, const Random& random, const PositionClock& clock);

struct RangeBearing {
    double range_nm;      // truncated to tenths
    double bearing_deg;   // 0 <= b < 360
};
// From `own` to `other`; both must hold a position. Minutes carry four
// fraction digits (ten-thousandths). Positions less than a tenth of a mile
// apart give 0 / 0.
RangeBearing range_bearing(const AukletPosition& own, const AukletPosition& other);

}  // namespace navlo::auklet
