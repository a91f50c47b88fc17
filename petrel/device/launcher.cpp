/*
 * Starts the voice-link program as a detached process through QProcess.
 */
#include "launcher.h"

#include <QProcess>

namespace navlo::petrel {

bool DetachedLauncher::start(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

}  // namespace navlo::petrel
