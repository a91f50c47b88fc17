// The optional trace file "DSCFulmar.TXT" in the settings folder: one line
// "hh:nn:ss  text" per call. It is written when the program was started with
// "/LOG" as first or second argument, or when the file already exists.
// The text "1" starts a new file. Failures are ignored.
#pragma once

#include <QString>
#include <QStringList>

namespace navlo {

// Called once at start with the command-line arguments (without the program name).
void trace_setup(const QStringList& arguments, const QString& settings_folder);
void trace_line(const QString& text);
QString trace_file_path();

}  // namespace navlo
