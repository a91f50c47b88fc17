// The plain-text lines that describe a transmitted call in the
// "Klartext-Ausgabe" window.
#pragma once

#include "call_record.h"

#include <QDateTime>
#include <QStringList>

namespace navlo {

// Gannet prints its own call texts; the VHF trainers (fulmar, petrel) share
// the labels but print whole-minute positions, their own nature texts and a
// few other call lines differently.
enum class PrintoutStyle { Gannet, Vhf };

QStringList call_printout(const CallRecord& call, const QDateTime& sent_at,
                          PrintoutStyle style = PrintoutStyle::Gannet);

}  // namespace navlo
