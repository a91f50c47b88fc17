// "Uninstall.inf" in the installation folder: what the uninstaller needs to
// remove an installation, and the values a software list shows about it.
// Sections FILES and DIRS list, one absolute path per key, every file the
// setup wrote and every folder it created, over all its runs.
#pragma once

#include <QString>
#include <QStringList>

namespace navlo::setup {

QString uninstall_record_name();      // "Uninstall.inf"
QString uninstaller_file_name();      // "uninstall"
QString group_name();                 // "Navlo"

struct UninstallRecord {
    QString group;                    // UNDELETE/GROUP
    QString reg;                      // UNINSTALL/REG
    bool has_files_section = false;
    QStringList files;                // in order, each once
    QStringList dirs;
};

// Written before anything is copied, so an interrupted setup leaves a trace.
bool write_group_entry(const QString& record_path);

// Adds `files` and `dirs` to those already listed (each path once) and writes
// the registration values; `install_folder` ends with '/'.
bool write_registration(const QString& record_path, const QString& install_folder,
                        const QStringList& files, const QStringList& dirs);

UninstallRecord read_uninstall_record(const QString& record_path);

}  // namespace navlo::setup
