// The HZ9 trainer.
#include "device/files.h"
#include "device/instance_lock.h"
#include "device/trace.h"
#include "ui/gui_host.h"
#include "ui/message_box.h"
#include "ui/pictures.h"
#include "ui/tfrm_controller.h"
#include "ui/tfrm_main.h"

#include <QApplication>
#include <QSplashScreen>
#include <QTimer>

using namespace navlo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DSC-HZ9"));
    QApplication::setWindowIcon(gannet::program_icon());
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
    QObject::connect(&host, &GuiHost::displayChanged, frame.controller().panel(), qOverload<>(&QWidget::update));
    frame.show();
    Tf_intro.raise();   // stays above the frame for its three seconds
    QApplication::restoreOverrideCursor();
    QTimer::singleShot(3000, &Tf_intro, &QWidget::close);
    return app.exec();
}
