// The file that keeps the device state between runs: its name from the
// command line, loading with the defaults as fallback, and an atomic save.
#pragma once

#include "device_state.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace navlo::skua {

// The state file for the program's parameters (without the program name):
// "/SD=" + path as the first parameter names it (the option in capitals, as all of
// skua's own options); "/STATION=" + three
// characters gives "DSC_Skua" + station + ".DAT"; otherwise "SKUA.DAT".
// The last two lie in `settings_folder` (ending in '/').
QString state_file_path(const QStringList& parameters, const QString& settings_folder);

struct SaveResult {
    bool ok = true;
    QString error;   // German, for a message when the caller wants one
};

class StateFile {
public:
    explicit StateFile(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }

    // The stored state, or the defaults when the file is missing, unreadable
    // or not exactly one record long; `take_record` false (a reset) always
    // gives the defaults. A file of the wrong size is someone else's: it is
    // never written over, and `message` is told so.
    DeviceState load(const QDate& start_date, bool take_record = true,
                     const std::function<void(const QString&)>& message = {});
    // The last load found a file of the right size that could not be read.
    bool read_failed() const { return read_failed_; }
    // Replaces the file as a whole: a failure leaves the previous file intact.
    SaveResult save(const DeviceState& state) const;

private:
    QString path_;
    bool protected_ = false;
    bool read_failed_ = false;
};

}  // namespace navlo::skua
