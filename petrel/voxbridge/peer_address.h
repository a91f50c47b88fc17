// Finds the addresses of a computer named on the command line.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

namespace navlo::vox {

// Environment variable naming a host map file: lines "name address", names
// without regard to case, "#" starts a comment. When set, the map alone
// answers, so tests never depend on the network's name service.
inline constexpr char kHostMapVariable[] = "NAVLO_VOX_HOSTS";

// The addresses in `map_text` for `name`.
QList<QHostAddress> lookup_host_map(const QString& map_text, const QString& name);

// The host map when the variable is set; otherwise the system resolver, then
// name + ".local" (computers of a classroom without a name server).
QList<QHostAddress> resolve_peer(const QString& name);

}  // namespace navlo::vox
