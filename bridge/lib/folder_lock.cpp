#include "folder_lock.h"

#include "exchange_mirror.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace navlo::bridge {

FolderLock::FolderLock(const QString& folder) {
    const QString path = folder + '/' + QLatin1String(kFolderLockName);
    // Never through a link: the folder is shared, and a planted link must not
    // lead the bridge to open, let alone open up, a file elsewhere.
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
        // Any account that bridges this folder must be able to lock it.
        if (::fchmod(fd, 0666) != 0) { /* a foreign file system keeps its own modes */ }
    } else if (errno == EEXIST) {
        fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
        error_ = QStringLiteral("Sperrdatei %1 kann nicht angelegt werden: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        const int e = errno;
        ::close(fd);
        error_ = e == EAGAIN || e == EACCES
                     ? QStringLiteral("Der Ordner %1 wird schon von einer anderen Funkbrücke bedient").arg(folder)
                     : QStringLiteral("Sperrdatei %1 kann nicht gesperrt werden: %2")
                           .arg(path, QString::fromLocal8Bit(std::strerror(e)));
        return;
    }
    fd_ = fd;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace navlo::bridge
