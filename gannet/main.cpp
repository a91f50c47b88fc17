// The HZ9 trainer.
#include "device/files.h"
#include "device/instance_lock.h"
#include "device/trace.h"
#include "ui/gui_host.h"
#include "ui/message_box.h"
#include "ui/pictures.h"
#include "ui/termination_signals.h"
#include "ui/tfrm_controller.h"
#include "ui/tfrm_main.h"
#include "ui/translations.h"

#include <QApplication>
#include <QSplashScreen>
#include <QTimer>

using namespace navlo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DSC-HZ9"));
    QApplication::setWindowIcon(gannet::program_icon());
    install_german_qt_translations();
    const QString folder = settings_folder();
    trace_setup(app.arguments().mid(1), folder);

    // A third start ends here, before any window is shown.
    ClaimFailure why{};
    auto lock = InstanceLock::claim(folder, QString::fromLatin1(gannet::kCallMemoryName), &why);
    if (!lock) {
        error_box(nullptr, claim_failure_message(why, folder));
        return 1;
    }

    QSplashScreen Tf_intro(gannet::splash_picture(), Qt::WindowStaysOnTopHint | Qt::Tool);
    Tf_intro.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    app.processEvents();

    GuiHost host;
    gannet::Tfrm_Main frame(std::move(*lock), folder, host);
    // Loaded now, so that the first key press already clicks.
    host.prepare_sound(kClickPlayer, QStringLiteral("BEEP7.WAV"));
    host.prepare_sound(kNoisePlayer, QStringLiteral("Rauschen.wav"), true);
    QObject::connect(&host, &GuiHost::displayChanged, frame.controller().panel(), qOverload<>(&QWidget::update));
    // The program ends when the frame has saved, whichever way it was asked to close.
    QObject::connect(&frame, &gannet::Tfrm_Main::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    const TerminationSignals signals_close([&frame] { frame.request_close(); });
    frame.show();
    Tf_intro.raise();   // stays above the frame until the device runs, three seconds at most
    QApplication::restoreOverrideCursor();
    QObject::connect(&frame.controller(), &gannet::Tfrm_controller::engineStarted, &Tf_intro, &QWidget::close);
    QTimer::singleShot(3000, &Tf_intro, &QWidget::close);
    return app.exec();
}
