/*
 * Starts the monitor as a window program: sets up the Qt application with its name, icon and
 * German Qt translations, shows a MonitorWindow that closes on a termination signal, opens a
 * folder given as first argument, then runs the event loop.
 */
#include "monitor_program.h"

#include "monitor_window.h"
#include "ui/program_picture.h"
#include "ui/termination_signals.h"
#include "ui/translations.h"

#include <QApplication>

namespace navlo::monitor {

int run_window(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Navlo Funkaufsicht"));
    QApplication::setWindowIcon(program_picture(QStringLiteral("MONITOR_icon.png"), QSize(64, 64), Qt::darkBlue));
    install_german_qt_translations();
    MonitorWindow window;
    const TerminationSignals signals_close([&window] { window.close(); });
    window.show();
    // A folder given on the command line is opened at once.
    const QStringList arguments = app.arguments();
    if (arguments.size() > 1) window.open_folder(arguments[1]);
    return app.exec();
}

}  // namespace navlo::monitor
