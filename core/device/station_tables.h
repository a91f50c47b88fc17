// The parts of a trainer's settings that the device and the practice menus
// read as a whole: the own position record and the group and address tables.
#pragma once

#include "device/call_record.h"
#include "device/settings.h"

#include <QStringList>

namespace navlo {

// "LP_EDT", "LP_HH", "LP_NN", "LP_Lat", "LP_NS", "LP_LON", "LP_EW" of section "Controller".
PositionBlock read_own_position(const Settings& s);
void set_own_position(Settings& s, const PositionBlock& p);

QStringList group_table(const Settings& s);     // "GRPMMSI" 1..70
QStringList address_table(const Settings& s);   // "ADRMMSI" 1..70

}  // namespace navlo
