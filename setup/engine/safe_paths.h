// The checks every path from outside passes before the setup or the
// uninstaller touches the disk: a manifest row may only name places below the
// installation folder, an uninstall record only places in our own folders.
#pragma once

#include <QString>
#include <QStringList>

namespace navlo::setup {

// Why a sub-folder ("Hilfe/DSC_Skua/", "/" separated) is refused, empty when
// it is fine: absolute, a ".." level, or a control character.
QString sub_folder_fault(const QString& sub_folder);

// Why a file name is refused, empty when it is fine: a folder separator,
// "." or "..", or a control character.
QString file_name_fault(const QString& name);

// Whether `path` may be removed by the uninstaller: absolute, written without
// "." or ".." levels, and below (or, with `root_itself_allowed`, equal to)
// one of `roots`, also once the folder holding it is resolved through any
// symbolic links. Roots are absolute folders with or without a final '/'.
bool lies_in_roots(const QString& path, const QStringList& roots, bool root_itself_allowed);

}  // namespace navlo::setup
