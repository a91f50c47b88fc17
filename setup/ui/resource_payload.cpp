/*
 * Indexes one folder's files by lower-cased name when constructed and reads a file's bytes only
 * when asked; file() and manifest() both go through named().
 */
#include "resource_payload.h"

#include <QDir>
#include <QFile>

namespace navlo::setup {

ResourcePayload::ResourcePayload(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) paths_.insert(name.toLower(), dir.filePath(name));
}

std::optional<QByteArray> ResourcePayload::named(const QString& name) const {
    const auto it = paths_.constFind(name.toLower());
    if (it == paths_.constEnd()) return std::nullopt;
    QFile f(*it);
    // A name not in the index and a file that cannot be opened both give nothing.
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

std::optional<QByteArray> ResourcePayload::file(int number) const {
    return named(QStringLiteral("File%1").arg(number));
}

QByteArray ResourcePayload::manifest() const { return named(QStringLiteral("SetupString")).value_or(QByteArray()); }

}  // namespace navlo::setup
