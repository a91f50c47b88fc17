/*
 * Writes to disk for setup. write_whole_file writes a file whole through QSaveFile, replacing a
 * link at the path rather than writing through it. make_folder creates one folder and treats an
 * existing folder as success. make_folder_levels creates the missing folders of a path, outermost
 * first, and lists each one it created.
 */
#include "disk_writes.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace navlo::setup {

bool write_whole_file(const QString& path, const QByteArray& bytes, QFileDevice::Permissions mode, QString* error) {
    // QSaveFile follows a link at its path and would write the file behind it.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
        if (error) *error = QStringLiteral("Verknüpfung an dieser Stelle lässt sich nicht entfernen");
        return false;
    }
    QSaveFile file(path);
    // commit() alone is not enough: after a failed write it may still report
    // success for a file cut short.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
                         file.setPermissions(mode);
    // Cancelling makes commit discard the temporary file, so the target keeps its old contents.
    if (!written) file.cancelWriting();
    if (written && file.commit()) return true;
    if (error) *error = file.errorString();
    return false;
}

bool make_folder(const QString& path, QString* error) {
    // The 0755 mode is still reduced by the process umask.
    if (::mkdir(QFile::encodeName(path).constData(), 0755) == 0) return true;
    const int reason = errno;
    // An existing folder counts as success. An existing non-folder at the path is an error.
    if (reason == EEXIST && QFileInfo(path).isDir()) return true;
    if (error)
        *error = reason == EEXIST ? QStringLiteral("an seiner Stelle steht eine Datei")
                                  : QString::fromLocal8Bit(std::strerror(reason));
    return false;
}

bool make_folder_levels(const QString& folder, QStringList* made, QString* error) {
    QStringList missing;
    // Walks up until an existing folder is reached. For /a/b/c with only /a present, missing ends
    // as "/a/b/", "/a/b/c/".
    for (QString level = QDir::cleanPath(folder); !QFileInfo(level).isDir(); level = QFileInfo(level).path()) {
        if (level == QLatin1String("/")) break;
        missing.prepend(level + '/');
    }
    for (const QString& level : missing) {
        if (!make_folder(level, error)) {
            // The failing path is put in front of the reason. Levels created earlier stay in place
            // and are already listed in `made`.
            if (error) *error = level + QStringLiteral(": ") + *error;
            return false;
        }
        if (made) made->append(level);
    }
    return true;
}

}  // namespace navlo::setup
