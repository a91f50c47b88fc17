// The practice menus "Rufe" and "Antworten" of the VHF trainers: three
// coast stations, the nature of distress Random(12) + 1, and the position
// of the own record refreshed as a GPS receiver would, on a copy.
#pragma once

#include "vhf_engine.h"

#include "device/practice_call_builder.h"

namespace navlo::fulmar {

inline const char* const kExchangeFileName = "RIREZ.DAT";

// The draws come from the engine's host; the own record stays as it is.
PracticeSetup vhf_practice_setup(VhfEngine& engine);

// Nothing happens while the device is off or a received call still waits to
// be taken over (it would be overwritten unseen); false then.
bool inject_practice_call(VhfEngine& engine, PracticeCall kind);
// A distress acknowledgement is also appended to the exchange file, so that
// every trainer there hears the coast station.
bool inject_practice_answer(VhfEngine& engine, PracticeAnswer kind);

}  // namespace navlo::fulmar
