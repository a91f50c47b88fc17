/*
 * Derives the channel mode from the Controller flags Modus1 and Modus2; any other combination
 * yields 1.
 */
#include "station_settings.h"

namespace navlo::gannet {

int channel_mode(const Settings& s) {
    const QString ctl = QStringLiteral("Controller");
    const bool m1 = s.flag(ctl, "Modus1"), m2 = s.flag(ctl, "Modus2");
    if (m1 && !m2) return 2;
    if (!m1 && m2) return 3;
    return 1;
}

}  // namespace navlo::gannet
