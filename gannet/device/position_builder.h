// The position of a calling station in practice calls: the own ship's
// position moved by a drift that changes every minute, or a default
// position in the German Bight when the own position is unknown.
#pragma once

#include "device/call_record.h"

#include <QDateTime>
#include <functional>

namespace navlo::gannet {

class PositionBuilder {
public:
    using Random = std::function<int(int)>;

    // `now` is the local time of the computer, `utc_offset` the hours from it to UTC.
    PositionBlock build(const PositionBlock& own, const QDateTime& now, int utc_offset, const Random& random);

private:
    int drift_lat_ = 0, drift_lon_ = 0;   // minutes of arc per step
    int last_minute_ = -1;
};

}  // namespace navlo::gannet
