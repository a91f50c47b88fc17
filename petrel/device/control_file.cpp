/*
 * Handles the voice link's control files with POSIX calls. ensure_private_folder makes or checks
 * the folder as a real directory of this user with mode 0700. create_control_file takes the first
 * free name from the time, a hundredth later on each clash, and delete_leftover_control_files
 * removes every .CP file there.
 */
#include "control_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace navlo::petrel {

namespace {
constexpr int kHundredthMs = 10;
constexpr int kMaxTries = 100;   // one second of names
const QString kSuffix = QStringLiteral(".CP");
}  // namespace

bool ensure_private_folder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    // EEXIST means something already has the name; lstat below checks what.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        // The run-time folder itself may be missing: make the parents, then ours.
        if (!QDir().mkpath(QFileInfo(folder).absolutePath()) || ::mkdir(path.constData(), 0700) != 0) return false;
    }
    struct stat st {};
    // lstat does not follow links, so a link to a folder fails S_ISDIR.
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    // The mode is corrected only after type and owner passed.
    return (st.st_mode & 0777) == 0700 || ::chmod(path.constData(), 0700) == 0;
}

QString control_file_name(const QTime& time) {
    return QStringLiteral("%1%2%3%4")
               .arg(time.hour(), 2, 10, QLatin1Char('0'))
               .arg(time.minute(), 2, 10, QLatin1Char('0'))
               .arg(time.second(), 2, 10, QLatin1Char('0'))
               .arg(time.msec() / kHundredthMs, 2, 10, QLatin1Char('0')) +
           kSuffix;
}

std::optional<ControlFile> create_control_file(const QString& folder, const QDateTime& now) {
    QDateTime time = now;
    // At most 100 names, 10 ms apart.
    for (int i = 0; i < kMaxTries; ++i, time = time.addMSecs(kHundredthMs)) {
        const QString path = folder + u'/' + control_file_name(time.time());
        // O_CREAT with O_EXCL fails on any existing name, links included.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              0600);
        if (fd >= 0) {
            ::close(fd);
            return ControlFile{path, time};
        }
        // Any error but a taken name ends the search.
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

void delete_leftover_control_files(const QString& folder) {
    QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files | QDir::System | QDir::CaseSensitive);
    for (const QString& name : names) QFile::remove(dir.filePath(name));
}

}  // namespace navlo::petrel
