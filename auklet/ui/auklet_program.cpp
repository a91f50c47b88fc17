/*
 * Sets up the Qt application (name, icon, 11-pixel font, German Qt translations) and claims the
 * instance lock in the settings folder, stopping with an error box if the claim fails. It then
 * prepares the sounds, builds the main frame, drives the controller from a 10 ms host tick and
 * runs the event loop until the frame signals that the program ended.
 */
#include "auklet_program.h"

#include "device/auklet_settings.h"
#include "device/files.h"
#include "device/instance_lock.h"
#include "device/sounds.h"
#include "tfrm_controller.h"
#include "tfrm_main.h"
#include "ui/gui_host.h"
#include "ui/message_box.h"
#include "ui/termination_signals.h"
#include "ui/translations.h"

#include <QApplication>

namespace navlo::auklet {

int run_auklet_program(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DSC-KV8"));
    QApplication::setWindowIcon(program_icon());
    QFont window_font(QStringLiteral("DejaVu Sans"));
    window_font.setPixelSize(11);
    QApplication::setFont(window_font);
    install_german_qt_translations();
    const QString folder = settings_folder();

    // A third start ends here, before any window is shown.
    auto lock = InstanceLock::claim(folder, QString::fromLatin1(kLockBaseName));
    if (!lock) {
        error_box(nullptr, QString::fromLatin1(kTwiceStartedMessage));
        return 1;
    }

    GuiHost host;
    // Loaded now, so that the first key press already beeps.
    for (const SoundDef& d : kSounds) host.prepare_sound(d.player, QString::fromLatin1(d.file), d.looped);
    // The frame takes over the lock, so from here on it holds the claim.
    Tfrm_main frame(std::move(*lock), folder, host);
    // Queued, so quit runs from the event loop after the signal's handlers have returned.
    QObject::connect(&frame, &Tfrm_main::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    host.set_tick(KvDevice::kTickMs, [&frame] { frame.controller().tick(); });   // the radio's 10 ms pass
    const TerminationSignals signals_close([&frame] { frame.request_close(); });
    frame.show();
    return app.exec();
}

}  // namespace navlo::auklet
