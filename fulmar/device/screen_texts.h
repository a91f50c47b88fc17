// The key help on line 8 of the controller's screens ("§" is drawn as an arrow).
#pragma once

#include <QString>

namespace navlo::fulmar {

inline const QString kOkHelp = QStringLiteral(" <CLR§Exit / ENT§OK>");
inline const QString kSetupHelp = QStringLiteral(" <CLR§Exit / Ent§OK>");   // the set-up screens
inline const QString kExitHelp = QStringLiteral("     <CLR§Exit>");
inline const QString kCallExitHelp = QStringLiteral("    <CLR§Exit>");       // a received call
inline const QString kAlarmStopHelp = QStringLiteral("   <CLR§Alarm stop>");

}  // namespace navlo::fulmar
