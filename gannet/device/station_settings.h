// Gannet's own reading of its settings: the channel mode. The position
// record and the tables are read as every trainer reads them.
#pragma once

#include "device/settings.h"
#include "device/station_tables.h"

namespace navlo::gannet {

// 1: both "Modus1" and "Modus2" on (DSC); 2: only "Modus1"; 3: only "Modus2".
int channel_mode(const Settings& s);

}  // namespace navlo::gannet
