/*
 * Helpers for where the trainers keep files and how they write them: a directory check, a
 * whole-file replace through QSaveFile, the per-user settings folder and the program folder (both
 * ending in '/'), a path lookup that ignores case part by part, and the host name.
 */
#include "files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>

namespace navlo {

bool directory_exists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

bool replace_file(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // commit() alone is not enough: after a write or flush that failed (a full
    // disk, a size limit) it may still report success for a file cut short.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    // Cancelling makes the later commit() fail and discard the temporary file, so the old file is
    // left as it was.
    if (!written) file.cancelWriting();
    if (written && file.commit()) return true;
    if (error) *error = file.errorString();
    return false;
}

QString settings_folder() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an unset one, so the folder is always absolute.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
    const QString folder = base + QStringLiteral("/Navlo/");
    QDir().mkpath(folder);   // errors are ignored: every setting then takes its default
    return folder;
}

QString program_folder() {
    QString dir = QCoreApplication::applicationDirPath();
    if (!dir.endsWith('/')) dir += '/';
    return dir;
}

// Each part is tried by its exact name first, then against the folder's listing; with several
// names differing only in case, the first one listed wins. Example: "hilfe\\gannet" with a folder
// "Hilfe/GANNET" on disk is split at the backslash and resolves both parts by the listing.
QString find_file_nocase(const QString& base, const QString& relative) {
    QString current = base.isEmpty() ? QStringLiteral(".") : base;
    const QStringList parts = QString(relative).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString exact = QDir(current).filePath(part);
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        QString found;
        const QStringList entries = QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& e : entries)
            if (e.compare(part, Qt::CaseInsensitive) == 0) {
                found = QDir(current).filePath(e);
                break;
            }
        if (found.isEmpty()) return {};
        current = found;
    }
    // A `relative` with no parts (empty or only separators) gives an empty result rather than
    // `base` itself.
    return parts.isEmpty() ? QString() : current;
}

QString computer_name() {
    const QString name = QSysInfo::machineHostName();
    // Longer host names are cut to 40 characters.
    return name.isEmpty() ? QStringLiteral("DEFAULT") : name.left(40);
}

}  // namespace navlo
