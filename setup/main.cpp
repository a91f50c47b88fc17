// The setup: installs the trainers it carries for the user who runs it.
//   setup            the terms, then the installation
//   setup FILEINFO   the size record in place of the terms
//   setup /INFO      the version and the fonts folder, also saved as "setup.log"
#include "engine/command_runner.h"
#include "ui/resource_payload.h"
#include "ui/runtime_packages.h"
#include "ui/setup_session.h"
#include "ui/translations.h"

#include <QApplication>

using namespace navlo::setup;

// The size record. The build writes the file's own size into the twelve
// digits after linking; nothing may change the file after that.
extern const char kSizeRecord[];
const char kSizeRecord[] = "NAVLO-SETUP-SIZE:000000000000|" NAVLO_VERSION;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Navlo Setup"));
    navlo::install_german_qt_translations();

    // Read through a volatile pointer, so the digits are taken from the file
    // as it is and never from what the compiler saw.
    const char* volatile record = kSizeRecord;
    const ResourcePayload payload;
    ProcessRunner runner;
    SetupSession session({
        .size_record = QByteArray(record),
        .program_file = QCoreApplication::applicationFilePath(),
        .arguments = app.arguments().mid(1),
        .manifest = payload.manifest(),
        .payload = &payload,
        .runner = &runner,
        .missing_packages = [] { return query_missing_packages(runtime_packages()); },
    });
    if (!session.start()) return 1;
    QObject::connect(&session, &SetupSession::ended, &app, &QCoreApplication::exit, Qt::QueuedConnection);
    return app.exec();
}
