// The setup's two ways of changing the disk: making one folder and writing
// one file whole.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>

namespace navlo::setup {

inline constexpr QFileDevice::Permissions kProgramMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
    QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;   // 0755
inline constexpr QFileDevice::Permissions kDataMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;   // 0644

// Writes `bytes` to a temporary file beside `path`, gives it `mode` and
// renames it over `path`: a running program is replaced, not written into,
// and a failure leaves the old file whole. A symbolic link standing at `path`
// is replaced by the file, never written through.
bool write_whole_file(const QString& path, const QByteArray& bytes, QFileDevice::Permissions mode, QString* error);

// Makes the one folder `path`, whose parent must exist; true when it is a
// folder already.
bool make_folder(const QString& path, QString* error);

// Makes `folder` and every missing level above it; `made` gets each level
// made, outermost first.
bool make_folder_levels(const QString& folder, QStringList* made, QString* error);

}  // namespace navlo::setup
