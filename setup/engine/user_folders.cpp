/*
 * Derives the per-user folders from XDG_DATA_HOME, XDG_CONFIG_HOME and the home folder. Every
 * result is cleaned with QDir::cleanPath and ends with '/', so callers can append names directly.
 * The default installation folder is derived from the same data base.
 */
#include "user_folders.h"

#include <QDir>

namespace navlo::setup {

namespace {

// An unset, empty or relative variable falls back to the home folder plus the given sub-folder.
// With HOME=/h and XDG_DATA_HOME unset, data_home gives /h/.local/share/.
QString base_folder(const char* variable, const QString& fallback_below_home) {
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return with_final_slash(QDir::cleanPath(value));
    return with_final_slash(QDir::cleanPath(QDir::homePath() + '/' + fallback_below_home));
}

QString data_home() { return base_folder("XDG_DATA_HOME", QStringLiteral(".local/share")); }
QString config_home() { return base_folder("XDG_CONFIG_HOME", QStringLiteral(".config")); }

}  // namespace

QString with_final_slash(QString folder) {
    if (!folder.endsWith('/')) folder += '/';
    return folder;
}

UserFolders UserFolders::from_environment() {
    const QString data = data_home();
    const QString config = config_home();
    return {
        data + QStringLiteral("fonts/"),
        data + QStringLiteral("applications/"),
        data + QStringLiteral("desktop-directories/"),
        config + QStringLiteral("menus/"),
        config + QStringLiteral("menus/applications-merged/"),
        config + QStringLiteral("Navlo/"),
    };
}

// merged_menus lies below menus, so its paths already fall inside these roots. settings is not
// among them.
QStringList UserFolders::removal_roots() const { return {fonts, applications, desktop_directories, menus}; }

QString default_install_folder() { return data_home() + QStringLiteral("Navlo/"); }

}  // namespace navlo::setup
