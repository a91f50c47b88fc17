// Calls for practising alone: the menus "Rufe" (calls from coast stations
// and ships) and "Antworten" (answers to the student's own calls) build
// them as if they had been received.
#pragma once

#include "call_lists.h"
#include "position_builder.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

namespace navlo::gannet {

enum class PracticeCall {
    IndividualRoutine, IndividualSafety, AllShips, PositionRequest, PositionReport,
    GroupCall, PollingRequest, DistressCall, DistressRelay,
};
enum class PracticeAnswer { PositionReply, IndividualAble, IndividualUnable, DistressAcknowledge, PollingReply };

struct PracticeContext {
    QString own_mmsi;
    QStringList groups;              // the group table, entries 1..70
    const CallList* sent = nullptr;  // calls sent last, newest first
    PositionBlock own_position;
    QDateTime now;                   // local time of the computer
    int utc_offset = -1;             // hours from local time to UTC
    std::function<int(int)> random;  // Random(n): 0..n-1
    PositionBuilder* builder = nullptr;
    bool own_alert_waiting = false; // an own distress alert waits for its acknowledgement
};

inline const char* const kPracticeCoastStation = "002111240";

CallRecord practice_call(PracticeCall kind, PracticeContext& ctx);
// An empty record (no sender) when there is nothing to answer: a distress
// acknowledgement needs an own alert that still waits for it.
CallRecord practice_answer(PracticeAnswer kind, PracticeContext& ctx);

// One of four coast stations; Random(4) is drawn (msec + 1) times and the last draw decides.
QString random_coast_station(int msec, const std::function<int(int)>& random);
// True while at least one of the first 20 group entries is set.
bool group_call_possible(const QStringList& groups);

}  // namespace navlo::gannet
