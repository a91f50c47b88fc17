/*
 * Runs a helper program with its output forwarded, waiting up to 120 s for it. A program that
 * fails to start, times out, crashes or exits nonzero is reported through `error`, and a timed-out
 * program is killed. refresh_font_cache passes "fc-cache -f" and the folder to whichever runner it
 * is given.
 */
#include "command_runner.h"

#include <QProcess>

namespace navlo::setup {

bool ProcessRunner::run(const QString& program, const QStringList& arguments, QString* error) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    // A timeout or failed start is treated the same way: the process is killed and its error
    // string is kept.
    if (!process.waitForStarted() || !process.waitForFinished(120'000)) {
        if (error) *error = process.errorString();
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error) *error = QStringLiteral("%1 endete mit Code %2").arg(program).arg(process.exitCode());
        return false;
    }
    return true;
}

bool refresh_font_cache(CommandRunner& runner, const QString& fonts_folder, QString* error) {
    return runner.run(QStringLiteral("fc-cache"), {QStringLiteral("-f"), fonts_folder}, error);
}

}  // namespace navlo::setup
