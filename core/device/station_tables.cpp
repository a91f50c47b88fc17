/*
 * Reads and writes the own position block field by field through Settings in section "Controller".
 * Also collects the group and address tables, each from 70 consecutively numbered keys.
 */
#include "station_tables.h"

namespace navlo {

namespace {
const QString kCtl = QStringLiteral("Controller");

// Builds the keys prefix1 through prefix70, e.g. "GRPMMSI1" to "GRPMMSI70", so the list always has
// 70 entries, index 0 holding key 1.
QStringList table(const Settings& s, const QString& prefix) {
    QStringList out;
    for (int i = 1; i <= 70; ++i) out << s.text(kCtl, prefix + QString::number(i));
    return out;
}
}  // namespace

PositionBlock read_own_position(const Settings& s) {
    PositionBlock p;
    p.datetime = s.text(kCtl, "LP_EDT");
    p.hour = s.integer(kCtl, "LP_HH");
    p.minute = s.integer(kCtl, "LP_NN");
    p.lat = s.integer(kCtl, "LP_Lat");
    p.ns = s.text(kCtl, "LP_NS");
    p.lon = s.integer(kCtl, "LP_LON");
    p.ew = s.text(kCtl, "LP_EW");
    return p;
}

// The set_* calls change memory only; nothing reaches the file until Settings::save().
void set_own_position(Settings& s, const PositionBlock& p) {
    s.set_text(kCtl, "LP_EDT", p.datetime);
    s.set_int(kCtl, "LP_HH", p.hour);
    s.set_int(kCtl, "LP_NN", p.minute);
    s.set_int(kCtl, "LP_Lat", p.lat);
    s.set_text(kCtl, "LP_NS", p.ns);
    s.set_int(kCtl, "LP_LON", p.lon);
    s.set_text(kCtl, "LP_EW", p.ew);
}

QStringList group_table(const Settings& s) { return table(s, QStringLiteral("GRPMMSI")); }
QStringList address_table(const Settings& s) { return table(s, QStringLiteral("ADRMMSI")); }

}  // namespace navlo
