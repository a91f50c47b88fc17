// Calls for practising alone: the menus "Rufe" (calls from coast stations
// and ships) and "Antworten" (answers to the student's own calls) build
// them as if they had been received. The trainers differ only in how many
// coast stations they draw from, how the nature of distress is drawn and
// where the calling station's position comes from.
#pragma once

#include "device/call_lists.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

namespace navlo {

enum class PracticeCall {
    IndividualRoutine, IndividualSafety, AllShips, PositionRequest, PositionReport,
    GroupCall, PollingRequest, DistressCall, DistressRelay,
};
enum class PracticeAnswer { PositionReply, IndividualAble, IndividualUnable, DistressAcknowledge, PollingReply };

// One item of a practice menu: its path below the menu ("Sub/Item") and what it injects.
struct PracticeCallItem {
    const char* path;
    PracticeCall kind;
};
struct PracticeAnswerItem {
    const char* path;
    PracticeAnswer kind;
};

using PracticeRandom = std::function<int(int)>;   // Random(n): 0..n-1

// What differs between the trainers.
struct PracticeRules {
    // Random(n) over the coast stations; a fourth one is made up with four random digits.
    int coast_stations = 3;
    // Nature of distress: Random(nature_range) + nature_add, never below 1.
    int nature_range = 12;
    int nature_add = 1;
};

struct PracticeSetup {
    QString own_mmsi;
    QStringList groups;              // the group table, entries 1..70
    const CallList* sent = nullptr;  // calls sent last, newest first
    PositionBlock own_position;
    QDateTime now;                   // local time of the computer
    int utc_offset = -1;             // hours from local time to UTC
    PracticeRandom random;
    bool own_alert_waiting = false;  // an own distress alert waits for its acknowledgement
    PracticeRules rules;
    // The calling station's position and time; drawn after the station and the channel or nature.
    std::function<PositionBlock()> position;
};

inline const char* const kPracticeCoastStation = "002111240";

CallRecord build_practice_call(PracticeCall kind, PracticeSetup& setup);
// An empty record (no sender) when there is nothing to answer: a distress
// acknowledgement needs an own alert that still waits for it.
CallRecord build_practice_answer(PracticeAnswer kind, PracticeSetup& setup);

// Random(stations) is drawn (msec + 1) times and the last draw picks the station.
QString random_coast_station(int msec, const PracticeRandom& random, int stations);
// True while at least one of the first 20 group entries is set.
bool group_call_possible(const QStringList& groups);

}  // namespace navlo
