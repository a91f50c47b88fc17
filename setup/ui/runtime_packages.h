// The Debian packages the installed programs need at run time. The setup
// installs none of them: after the copy pass it names those that are
// missing, with the one command that installs them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace navlo::setup {

// The list the build keeps (the Debian package depends on the same).
QStringList runtime_packages();

// The packages of `wanted` that the answer of
// "dpkg-query -W -f '${Package}\t${db:Status-Abbrev}\n' <wanted…>" does not show as installed.
QStringList missing_packages(const QStringList& wanted, const QByteArray& dpkg_query_output);

// Asks dpkg-query; nothing when dpkg-query is not on this computer.
std::optional<QStringList> query_missing_packages(const QStringList& wanted);

// The summary lines for missing packages; empty when none is missing.
QStringList missing_packages_lines(const QStringList& missing);

}  // namespace navlo::setup
