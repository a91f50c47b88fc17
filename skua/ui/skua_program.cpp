/*
 * Starts the Qt application, sets its name, icon and German Qt translations, and blocks on a
 * splash screen for one to two seconds. It then builds the GuiHost and the Tfrm_main frame from
 * the command-line parameters and their files. The host's tick is wired to the frame, which sets
 * how soon the next tick comes. The event loop runs until the frame reports that the program has
 * ended.
 */
#include "skua_program.h"

#include "device/files.h"
#include "device/skua_settings.h"
#include "pictures.h"
#include "tfrm_main.h"
#include "ui/gui_host.h"
#include "ui/termination_signals.h"
#include "ui/translations.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QScreen>
#include <QTime>
#include <QTimer>

namespace navlo::skua {

namespace {

constexpr QSize kSplashSize(342, 291);

// The splash stays until the clock's second has changed twice; the event loop runs meanwhile.
void show_splash() {
    QLabel splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash.setPixmap(splash_picture().scaled(kSplashSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    splash.setFixedSize(kSplashSize);
    splash.move(QGuiApplication::primaryScreen()->geometry().center() - QPoint(kSplashSize.width() / 2, kSplashSize.height() / 2));
    splash.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    QEventLoop loop;
    // The first change of second comes within a second and the second change one second later: a
    // start at 10.7 s ends near 12.0 s, about 1.3 s.
    int changes = 0, second = QTime::currentTime().second();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const int now = QTime::currentTime().second();
        if (now != second && ++changes == 2) loop.quit();
        second = now;
    });
    // Polling every 20 ms keeps the wait within about 20 ms of the second boundary while the event
    // loop keeps the splash painted.
    poll.start(20);
    loop.exec();
    // The splash label is destroyed on return, which closes it.
    QApplication::restoreOverrideCursor();
}

}  // namespace

int run_skua_program(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DSC-Skua"));
    QApplication::setWindowIcon(program_icon());
    install_german_qt_translations();
    // Drops the program name, keeping only the parameters.
    const QStringList parameters = app.arguments().mid(1);

    show_splash();

    GuiHost host;
    Tfrm_main frame({parameters, skua_files(parameters, settings_folder()), program_folder()}, host);
    QObject::connect(&host, &GuiHost::displayChanged, &frame, &Tfrm_main::model_changed);
    // Each tick asks the frame for the next interval and the host adopts it; fastTickWanted resets
    // the interval to kToneTickMs.
    host.set_tick(kToneTickMs, [&frame, &host] { host.set_tick_interval(frame.tick()); });
    QObject::connect(&frame, &Tfrm_main::fastTickWanted, &host, [&host] { host.set_tick_interval(kToneTickMs); });
    // The program ends when the frame has saved, whichever way it was asked to close.
    QObject::connect(&frame, &Tfrm_main::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // A termination signal goes through request_close like any other close, so the frame still
    // saves before programEnded.
    const TerminationSignals signals_close([&frame] { frame.request_close(); });
    frame.show();
    return app.exec();
}

}  // namespace navlo::skua
