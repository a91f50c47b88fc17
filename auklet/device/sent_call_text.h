// The plain text of a sent call, as the "Klartextausgabe" window shows it.
// Its labels and their dots are the auklet's own, not the other trainers'.
#pragma once

#include "auklet_records.h"

#include <QDateTime>
#include <QStringList>

namespace navlo::auklet {

// The lines after any error lines: the sending time (the local clock), the
// addresses, the call type, then what the call's format carries.
QStringList sent_call_lines(const AukletCallRecord& call, const QDateTime& sent);

}  // namespace navlo::auklet
