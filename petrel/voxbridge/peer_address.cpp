/*
 * Finds a peer's addresses either from a host map file named by an environment variable or from
 * the system resolver. If the variable is set but the map can't be opened, no addresses are
 * returned; there is no fallback to the resolver.
 */
#include "peer_address.h"

#include <QFile>
#include <QHostInfo>

namespace navlo::vox {

QList<QHostAddress> lookup_host_map(const QString& map_text, const QString& name) {
    QList<QHostAddress> found;
    for (const QString& raw : map_text.split(u'\n')) {
        // Text from the first # on is cut and blanks are collapsed, so "pc-07 ::1  # also v6"
        // leaves two fields.
        const QString line = raw.section(u'#', 0, 0).simplified();
        const QStringList fields = line.split(u' ');
        if (fields.size() != 2 || fields[0].compare(name, Qt::CaseInsensitive) != 0) continue;
        const QHostAddress address(fields[1]);
        if (!address.isNull()) found.append(address);
    }
    return found;
}

QList<QHostAddress> resolve_peer(const QString& name) {
    const QString map_path = qEnvironmentVariable(kHostMapVariable);
    if (!map_path.isEmpty()) {
        QFile map(map_path);
        if (!map.open(QIODevice::ReadOnly)) return {};
        return lookup_host_map(QString::fromUtf8(map.readAll()), name);
    }
    // ".local" is tried only when the plain name fails or yields no address.
    for (const QString& candidate : {name, name + QStringLiteral(".local")}) {
        const QHostInfo info = QHostInfo::fromName(candidate);
        if (info.error() == QHostInfo::NoError && !info.addresses().isEmpty()) return info.addresses();
    }
    return {};
}

}  // namespace navlo::vox
