// The VHF controller trainer.
#include "device/files.h"
#include "device/instance_lock.h"
#include "device/trace.h"
#include "ui/gui_host.h"
#include "ui/message_box.h"
#include "ui/pictures.h"
#include "ui/termination_signals.h"
#include "ui/tfrm_main.h"
#include "ui/translations.h"

#include <QApplication>
#include <QSplashScreen>
#include <QTimer>

using namespace navlo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const fulmar::Variant& variant = fulmar::fulmar_variant();
    QApplication::setApplicationName(QStringLiteral("DSC-Fulmar"));
    QApplication::setWindowIcon(fulmar::program_icon());
    install_german_qt_translations();
    const QString folder = settings_folder();
    trace_setup(app.arguments().mid(1), folder);

    // A third start, or a settings folder that cannot be written, ends here before any window.
    ClaimFailure why{};
    auto lock = InstanceLock::claim(folder, variant.call_memory_name, &why);
    if (!lock) {
        // Petrel names no folder: every failure is reported as the twice-started case.
        error_box(nullptr, variant.shows_rights_message ? claim_failure_message(why, folder)
                                                        : QString::fromLatin1(kTwiceStartedMessage));
        return 1;
    }

    QSplashScreen Tf_intro(fulmar::splash_picture(), Qt::WindowStaysOnTopHint | Qt::Tool);
    Tf_intro.setWindowTitle(variant.product_name);
    Tf_intro.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    app.processEvents();

    GuiHost host;
    fulmar::Tfrm_Main frame(variant, std::move(*lock), folder, host);
    host.prepare_sound(kClickPlayer, QStringLiteral("Beep1.wav"));   // the controller's key tone
    host.prepare_sound(kClickPlayer, QStringLiteral("BEEP7.WAV"));   // the radio's key sound
    host.prepare_sound(kNoisePlayer, QStringLiteral("Rauschen.wav"), true);
    QObject::connect(&host, &GuiHost::displayChanged, &frame, &fulmar::Tfrm_Main::redraw_displays);
    QObject::connect(&frame, &fulmar::Tfrm_Main::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    const TerminationSignals signals_close([&frame] { frame.request_close(); });
    frame.show();
    Tf_intro.raise();
    QApplication::restoreOverrideCursor();

    // The splash goes after the third change of the clock's seconds.
    QTimer splash_timer;
    int last_second = host.wall_clock().time().second(), changes = 0;
    QObject::connect(&splash_timer, &QTimer::timeout, &Tf_intro, [&] {
        const int second = host.wall_clock().time().second();
        if (second == last_second) return;
        last_second = second;
        if (++changes == 3) {
            splash_timer.stop();
            Tf_intro.close();
        }
    });
    splash_timer.start(10);
    // The device loop starts 100 ms after the controller is first shown.
    QTimer::singleShot(100, &frame, &fulmar::Tfrm_Main::start_engine);
    return app.exec();
}
