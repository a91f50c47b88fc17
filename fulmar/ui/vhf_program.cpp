#include "vhf_program.h"

#include "device/files.h"
#include "device/instance_lock.h"
#include "device/trace.h"
#include "ui/gui_host.h"
#include "ui/message_box.h"
#include "pictures.h"
#include "ui/termination_signals.h"
#include "ui/translations.h"

#include <QApplication>
#include <QSplashScreen>
#include <QTimer>

namespace navlo::fulmar {

int run_vhf_program(int argc, char** argv, const Variant& variant, const WindowMakers& makers) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(variant.application_name);
    QApplication::setWindowIcon(program_icon(variant));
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

    QSplashScreen Tf_intro(splash_picture(variant), Qt::WindowStaysOnTopHint | Qt::Tool);
    Tf_intro.setWindowTitle(variant.splash_title);
    Tf_intro.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    app.processEvents();

    GuiHost host;
    Tfrm_Main frame(variant, std::move(*lock), folder, host, makers);
    host.prepare_sound(kClickPlayer, QStringLiteral("Beep1.wav"));   // the controller's key tone
    host.prepare_sound(kClickPlayer, QStringLiteral("BEEP7.WAV"));   // the radio's key sound
    host.prepare_sound(kNoisePlayer, QStringLiteral("Rauschen.wav"), true);
    QObject::connect(&host, &GuiHost::displayChanged, &frame, &Tfrm_Main::redraw_displays);
    QObject::connect(&frame, &Tfrm_Main::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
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
            frame.splash_closed();
        }
    });
    splash_timer.start(10);
    // The device loop starts 100 ms after the controller is first shown.
    QTimer::singleShot(100, &frame, &Tfrm_Main::start_engine);
    return app.exec();
}

}  // namespace navlo::fulmar
