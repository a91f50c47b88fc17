// Control files of the voice link: an empty file whose deletion ends a
// voxbridge process. They live in the user's private run-time folder, so no
// other account can plant, link or delete them, and each is created afresh,
// never opened through a link someone left at its name.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace navlo::petrel {

// Creates `folder` with mode 0700, or makes an existing one 0700. False when
// it cannot be had or is not a real folder of this user (a link, say).
bool ensure_private_folder(const QString& folder);

// "hhnnsshh.CP": hours, minutes, seconds and hundredths of `time`.
QString control_file_name(const QTime& time);

struct ControlFile {
    QString path;
    QDateTime named_after;   // the time in its name
};

// Creates an empty file (mode 0600) named after `now` in `folder`; when the
// name is taken (an earlier file, a planted link) the next hundredth is
// tried. Nothing when no file could be made.
std::optional<ControlFile> create_control_file(const QString& folder, const QDateTime& now);

// Deletes the control files left in `folder` by a run that did not end
// properly, which ends their voxbridge processes.
void delete_leftover_control_files(const QString& folder);

}  // namespace navlo::petrel
