/*
 * Reads the uninstall record and returns at once, with record_valid false, unless its group name
 * matches and it has a files section. Otherwise it removes the listed files inside the allowed
 * roots, then the listed folders deepest first. It refreshes the font cache when a font left the
 * fonts folder. Last it deletes the record, the uninstaller and the installation folder if that is
 * empty. closing_message turns the report into the text shown to the user.
 */
#include "removal.h"

#include "engine/safe_paths.h"
#include "engine/uninstall_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace navlo::setup {

namespace {

// Deepest first, so a folder is empty by the time its turn comes.
QStringList deepest_first(QStringList folders) {
    // Sorts by the number of '/' after cleanPath, most first: "a/b/c" (two) comes before "a/b"
    // (one), and stable_sort keeps record order among equal depths.
    std::stable_sort(folders.begin(), folders.end(),
                     [](const QString& a, const QString& b) { return QDir::cleanPath(a).count('/') > QDir::cleanPath(b).count('/'); });
    return folders;
}

bool is_font(const QString& path) { return path.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive); }

// A link or a plain file goes; a folder listed as a file stays.
bool remove_file_or_link(const QString& path) {
    const QFileInfo info(path);
    // isSymLink is tested first, so a link to a folder is removed as a link; a folder or a missing
    // path returns false and lands in neither report list.
    if (!info.isSymLink() && !info.isFile()) return false;
    return QFile::remove(path);
}

bool remove_empty_folder_or_link(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink()) return QFile::remove(path);
    // rmdir fails on a folder that still has content, so nothing is removed recursively.
    return info.isDir() && QDir().rmdir(path);
}

}  // namespace

RemovalReport remove_installation(const QString& install_folder, const UserFolders& folders,
                                  const QString& own_program, CommandRunner& runner) {
    RemovalReport report;
    const QString folder = with_final_slash(install_folder);
    const QString record_path = folder + uninstall_record_name();
    const UninstallRecord record = read_uninstall_record(record_path);
    // The group name is compared case-insensitively; on a mismatch nothing, not even the record,
    // is deleted.
    if (record.reg.compare(group_name(), Qt::CaseInsensitive) != 0 || !record.has_files_section) return report;
    report.record_valid = true;

    const QStringList roots = folders.removal_roots() << folder;
    bool font_removed = false;
    for (const QString& path : record.files) {
        if (!lies_in_roots(path, roots, false)) {
            report.refused.append(path);
            continue;
        }
        // A path that cannot be removed is skipped silently and appears in neither list.
        if (!remove_file_or_link(path)) continue;
        report.removed.append(path);
        // Only a .ttf whose path starts with the fonts folder, compared as plain text, triggers
        // the cache refresh.
        font_removed = font_removed || (is_font(path) && path.startsWith(folders.fonts));
    }
    for (const QString& path : deepest_first(record.dirs)) {
        if (!lies_in_roots(path, roots, true)) {
            report.refused.append(path);
            continue;
        }
        if (remove_empty_folder_or_link(path)) report.removed_folders.append(path);
    }
    if (font_removed && QFileInfo(folders.fonts).isDir())
        refresh_font_cache(runner, folders.fonts, &report.font_cache_error);

    // The record is deleted only after both lists are worked through; the uninstaller is deleted
    // only when it lies in the installation folder.
    QFile::remove(record_path);
    if (!own_program.isEmpty() && lies_in_roots(own_program, {folder}, false)) QFile::remove(own_program);
    // rmdir fails while anything remains, which leaves install_folder_removed false.
    report.install_folder_removed = QDir().rmdir(folder);
    return report;
}

QString closing_message(const RemovalReport& report, const QString& install_folder, const UserFolders& folders) {
    if (!report.record_valid)
        return QStringLiteral("In %1 liegt keine vollständige Navlo-Installation (Uninstall.inf fehlt oder ist "
                              "unvollständig). Es wurde nichts entfernt.")
            .arg(install_folder);
    // The count covers removed files and links, not folders.
    QStringList lines{QStringLiteral("Navlo wurde entfernt (%1 Dateien).").arg(report.removed.size())};
    if (!report.install_folder_removed)
        lines << QStringLiteral("Der Ordner %1 enthält noch eigene Dateien und bleibt erhalten.").arg(install_folder);
    if (!report.refused.isEmpty())
        lines << QStringLiteral("Nicht entfernt, weil außerhalb der Navlo-Ordner: %1").arg(report.refused.join(QStringLiteral(", ")));
    if (!report.font_cache_error.isEmpty())
        lines << QStringLiteral("Der Schriften-Cache wurde nicht erneuert: ") + report.font_cache_error;
    lines << QStringLiteral("Ihre Einstellungen und Übungsdaten bleiben in %1.").arg(folders.settings);
    return lines.join('\n');
}

}  // namespace navlo::setup
