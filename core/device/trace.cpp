/*
 * trace_setup() fills the file-level switch and path that trace_line() reads; until it runs the
 * path is empty and nothing is written. Each trace_line() call opens, writes and closes the file
 * on its own.
 */
#include "trace.h"

#include "basetools.h"

#include <QFile>
#include <QFileInfo>
#include <QTime>

namespace navlo {

namespace {
bool g_log_switch = false;
QString g_path;
}  // namespace

void trace_setup(const QStringList& arguments, const QString& settings_folder) {
    g_log_switch = false;
    // Only the first two arguments count, and the comparison uses upper_de's result, so "/log"
    // matches too.
    for (int i = 0; i < 2 && i < arguments.size(); ++i)
        if (upper_de(arguments[i]) == QStringLiteral("/LOG")) g_log_switch = true;
    g_path = settings_folder + QStringLiteral("DSCFulmar.TXT");
}

QString trace_file_path() { return g_path; }

void trace_line(const QString& text) {
    if (g_path.isEmpty() || !(g_log_switch || QFileInfo::exists(g_path))) return;
    QFile f(g_path);
    const auto mode = text == QStringLiteral("1") ? QIODevice::WriteOnly | QIODevice::Truncate
                                                  : QIODevice::WriteOnly | QIODevice::Append;
    if (!f.open(mode)) return;
    const QString line = QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") + text + '\n';
    f.write(line.toUtf8());
}

}  // namespace navlo
