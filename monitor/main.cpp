// The instructor's monitor of the classroom radio channel: a window, or
// with "--csv FOLDER" the lesson log on standard output.
#include "device/headless.h"
#include "ui/monitor_program.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--csv") {
            QCoreApplication app(argc, argv);
            QStringList arguments = app.arguments();
            arguments.removeFirst();
            return navlo::monitor::run_headless(arguments);
        }
    return navlo::monitor::run_window(argc, argv);
}
