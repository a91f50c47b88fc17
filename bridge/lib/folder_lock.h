// Keeps a second bridge off an exchange folder: two bridges on one folder
// would each send the other's appended records as their own. The lock is an
// open-file-description lock on a small file in the folder, so it also
// holds between computers that share the folder.
#pragma once

#include <QString>

namespace navlo::bridge {

class FolderLock {
public:
    // Takes the lock at once or not at all; `error` says why in German.
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    const QString& error() const { return error_; }

private:
    int fd_ = -1;
    QString error_;
};

}  // namespace navlo::bridge
