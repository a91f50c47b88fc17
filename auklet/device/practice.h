// Calls for practising alone: the menus "Rufe" (calls from other stations)
// and "Antworten" (answers to the student's own calls) build them as if
// they had been received.
#pragma once

#include "call_logs.h"
#include "positions.h"

#include <optional>

namespace navlo::auklet {

enum class Practice {
    // "Rufe"
    Routine, IndividualSafety, IndividualUrgency, AllShipsSafety, Undesignated, CancelDistress, TestCall,
    // "Antworten"
    Able, Unable, ProposeNewChannel, TestAnswer, DistressAcknowledge,
};

struct PracticeItem {
    const char* path;   // below the menu, "Sub/Item"
    Practice kind;
    bool dsc_only;      // does nothing outside the channel group DSC
};
extern const PracticeItem kRufeItems[7];
extern const PracticeItem kAntwortenItems[5];
// Whether the item works only in the channel group DSC.
bool practice_dsc_only(Practice kind);

inline const char* const kCoastStation = "002111240";

struct PracticeInput {
    QString own_mmsi;
    AddressTable individuals;
    const CallLog* transmitted = nullptr;
    AukletPosition own_position;
    PositionClock clock;
    Random random;
};

// The call the item makes; nothing when an answer has no call to answer.
std::optional<AukletCallRecord> build_practice_call(Practice kind, const PracticeInput& in);

// 10 in half the draws, 8 or 6 in a quarter each.
int random_working_channel(const Random& random);

}  // namespace navlo::auklet
