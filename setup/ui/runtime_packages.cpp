/*
 * Splits the build's package list into names, asks dpkg-query which of them are installed, and
 * phrases the missing ones for the summary. missing_packages parses apart from the process, so the
 * same logic works on any captured output.
 */
#include "runtime_packages.h"

#include <QProcess>
#include <QStandardPaths>

namespace navlo::setup {

QStringList runtime_packages() {
    return QString::fromLatin1(NAVLO_RUNTIME_PACKAGES).split(' ', Qt::SkipEmptyParts);
}

QStringList missing_packages(const QStringList& wanted, const QByteArray& dpkg_query_output) {
    QStringList installed;
    for (const QByteArray& line : dpkg_query_output.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        // A line "libfoo\tii " counts as installed. Any other status, or a line without a tab such
        // as the empty one after the last newline, does not.
        if (fields.size() == 2 && fields[1].startsWith("ii")) installed << QString::fromLatin1(fields[0]);
    }
    QStringList missing;
    for (const QString& p : wanted)
        if (!installed.contains(p)) missing << p;
    return missing;
}

std::optional<QStringList> query_missing_packages(const QStringList& wanted) {
    const QString dpkg_query = QStandardPaths::findExecutable(QStringLiteral("dpkg-query"));
    if (dpkg_query.isEmpty()) return std::nullopt;
    QProcess process;
    // An unknown package is reported on stderr and left out of the answer: it counts as missing.
    process.start(dpkg_query, QStringList{QStringLiteral("-W"), QStringLiteral("--showformat=${Package}\\t${db:Status-Abbrev}\\n")}
                                  << wanted);
    // Also false when the process never started. The exit status is not read, so output printed
    // beside an unknown-package error still counts.
    if (!process.waitForFinished(30'000)) return std::nullopt;
    return missing_packages(wanted, process.readAllStandardOutput());
}

QStringList missing_packages_lines(const QStringList& missing) {
    if (missing.isEmpty()) return {};
    return {QStringLiteral("Zum Start der Programme fehlen diese Pakete: ") + missing.join(QStringLiteral(", ")),
            QStringLiteral("Installieren mit: sudo apt-get install ") + missing.join(' ')};
}

}  // namespace navlo::setup
