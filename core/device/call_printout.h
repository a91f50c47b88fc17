// The plain-text lines that describe a transmitted call in the
// "Klartext-Ausgabe" window.
#pragma once

#include "call_record.h"

#include <QDateTime>
#include <QStringList>

namespace navlo {

QStringList call_printout(const CallRecord& call, const QDateTime& sent_at);

}  // namespace navlo
