// One petrel station for the voice link's end-to-end test: the real frame,
// engine and voice link with the real voxbridge beside it, offscreen. It
// tunes channel 16 and either talks for a while or only listens, then ends
// as the close box would end it.
//   petrel_voice_station talk|listen <voxbridge folder> <talk from s> <talk until s> <end at s>
#include "device/files.h"
#include "device/instance_lock.h"
#include "device/voice_link.h"
#include "ui/gui_host.h"
#include "ui/petrel_voice.h"
#include "ui/petrel_windows.h"
#include "ui/tfrm_main.h"
#include "ui/tfrm_mike.h"

#include <QApplication>
#include <QTimer>

using namespace navlo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) return 2;
    const bool talks = args[1] == QStringLiteral("talk");
    const QString folder = settings_folder();
    auto lock = InstanceLock::claim(folder, fulmar::petrel_variant().call_memory_name);
    if (!lock) return 3;

    petrel::VoiceSetup setup = petrel::VoiceSetup::of_program();
    setup.program_folder = args[2];
    GuiHost host;
    fulmar::Tfrm_Main frame(fulmar::petrel_variant(), std::move(*lock), folder, host,
                            petrel::petrel_window_makers_with([&setup] { return setup; }));
    QObject::connect(&frame, &fulmar::Tfrm_Main::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    frame.show();
    frame.splash_closed();
    QTimer::singleShot(100, &frame, &fulmar::Tfrm_Main::start_engine);
    QTimer::singleShot(300, &frame, [&frame] {
        frame.engine().request_radio({fulmar::RadioInput::Press, fulmar::RadioKey::Ch16});
        frame.engine().request_radio({fulmar::RadioInput::Release, fulmar::RadioKey::Ch16, 1});
    });
    auto* mike = static_cast<petrel::PetrelVoice*>(frame.extension())->microphone();
    if (!mike) return 4;
    if (talks) {
        QTimer::singleShot(int(args[3].toDouble() * 1000), mike, &petrel::Tfrm_mike::pttPressed);
        QTimer::singleShot(int(args[4].toDouble() * 1000), mike, &petrel::Tfrm_mike::pttReleased);
    }
    QTimer::singleShot(int(args[5].toDouble() * 1000), &frame, &QWidget::close);
    return app.exec();
}
