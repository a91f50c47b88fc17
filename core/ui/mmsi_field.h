// The pieces of the settings dialogs that ask for the own MMSI and for the
// exchange file.
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace navlo {

// An edit field for nine digits, as wide as the digits need.
QLineEdit* make_mmsi_edit(QWidget* parent);
// True when the field holds all nine digits (the mask's blanks do not count).
bool mmsi_complete(const QLineEdit& field);

// The exchange file chosen in a file dialog that starts in `start_folder`
// with `file_name` proposed ("*.dat" files first, then all files); empty
// when cancelled.
QString choose_exchange_file(QWidget* parent, const QString& start_folder, const QString& file_name);

}  // namespace navlo
