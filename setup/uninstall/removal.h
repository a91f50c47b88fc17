// Removing an installation as its uninstall record lists it. The record can
// be edited by anyone who owns the installation folder, so every listed path
// is checked: only files in the installation folder, the menu folders and the
// fonts folder are removed, a symbolic link is removed itself (never what it
// points to), folders only when empty, and nothing recursively.
#pragma once

#include "engine/command_runner.h"
#include "engine/user_folders.h"

#include <QString>
#include <QStringList>

namespace navlo::setup {

struct RemovalReport {
    bool record_valid = false;      // false: nothing was touched
    QStringList removed;            // files and links
    QStringList refused;            // listed paths outside our folders
    QStringList removed_folders;
    bool install_folder_removed = false;
    QString font_cache_error;       // set when the font-cache refresh failed
};

// Removes what "Uninstall.inf" in `install_folder` lists, then the record,
// `own_program` (the uninstaller, when it lies in the installation folder)
// and the installation folder when it is empty.
RemovalReport remove_installation(const QString& install_folder, const UserFolders& folders,
                                  const QString& own_program, CommandRunner& runner);

// The closing message: what happened, and where the user's settings stay.
QString closing_message(const RemovalReport& report, const QString& install_folder, const UserFolders& folders);

}  // namespace navlo::setup
