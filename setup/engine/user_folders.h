// The per-user folders the setup writes into and the uninstaller cleans up.
// Everything is installed for the user who runs the setup; no folder needs
// other rights. Every folder is absolute and ends with '/'.
#pragma once

#include <QString>
#include <QStringList>

namespace navlo::setup {

struct UserFolders {
    QString fonts;                 // $XDG_DATA_HOME/fonts/
    QString applications;          // $XDG_DATA_HOME/applications/  (menu entries)
    QString desktop_directories;   // $XDG_DATA_HOME/desktop-directories/  (the "Navlo" sub-menu)
    QString menus;                 // $XDG_CONFIG_HOME/menus/
    QString merged_menus;          // $XDG_CONFIG_HOME/menus/applications-merged/
    QString settings;              // $XDG_CONFIG_HOME/Navlo/  (the trainers' settings and state)

    // From XDG_DATA_HOME and XDG_CONFIG_HOME (a relative value counts as
    // unset, as the base-directory rules say) and HOME.
    static UserFolders from_environment();

    // Where the uninstaller may remove files besides the installation folder.
    QStringList removal_roots() const;
};

// $XDG_DATA_HOME/Navlo/ (default ~/.local/share/Navlo/).
QString default_install_folder();

// `folder` with a final '/' added when missing.
QString with_final_slash(QString folder);

}  // namespace navlo::setup
