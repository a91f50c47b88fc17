// The parts of gannet's settings that the device and the practice menus
// read as a whole: the own position, the group and address tables and the
// channel mode.
#pragma once

#include "device/call_record.h"
#include "device/settings.h"

#include <QStringList>

namespace navlo::gannet {

PositionBlock read_own_position(const Settings& s);
void set_own_position(Settings& s, const PositionBlock& p);

QStringList group_table(const Settings& s);     // "GRPMMSI" 1..70
QStringList address_table(const Settings& s);   // "ADRMMSI" 1..70

// 1: both "Modus1" and "Modus2" on (DSC); 2: only "Modus1"; 3: only "Modus2".
int channel_mode(const Settings& s);

}  // namespace navlo::gannet
