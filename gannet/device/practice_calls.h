// Gannet's practice calls: four coast stations (the fourth made up), the
// nature of distress Random(13) with 0 counting as 1, and positions from
// the drifting position builder.
#pragma once

#include "device/practice_call_builder.h"
#include "position_builder.h"

namespace navlo::gannet {

struct PracticeContext : PracticeSetup {
    PositionBuilder* builder = nullptr;
};

CallRecord practice_call(PracticeCall kind, PracticeContext& ctx);
CallRecord practice_answer(PracticeAnswer kind, PracticeContext& ctx);

// One of gannet's four coast stations.
QString random_coast_station(int msec, const PracticeRandom& random);

}  // namespace navlo::gannet
