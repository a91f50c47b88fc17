/*
 * Adds the microphone window, the voice link and a test-mode "Fehlersuche" menu to the VHF frame
 * as a frame extension. The constructor finds the voice-link program and prepares two timers.
 * frame_built makes the microphone and link, but only for instance '1' when the program was found,
 * and then adds the menus. splash_closed starts the one-second timer that drives the link. PTT
 * comes from the microphone's buttons or from the space bar, which an application-wide event
 * filter catches; releases are settled by a 10 ms poll. program_ending, or else the destructor,
 * ends the link once.
 */
#include "petrel_voice.h"

#include "device/launcher.h"
#include "device/voice_names.h"
#include "device/voice_link.h"
#include "petrel_windows.h"
#include "tfrm_mike.h"
#include "ui/device_window_parts.h"
#include "ui/message_box.h"
#include "ui/tfrm_main.h"
#include "ui/tfrm_text.h"
#include "ui/trainer_frame.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>

namespace navlo::petrel {

namespace {
// kComputer and kVoip name the VOIP flag in the settings; the same pair feeds the settings option,
// the link's starting state and its refresh when the exchange reopens.
const QString kComputer = QStringLiteral("Computer");
const QString kVoip = QStringLiteral("VOIP");
// Compared without regard to case against executable file names, so "VoxBridge" also matches.
const QString kVoiceProgram = QStringLiteral("voxbridge");

}  // namespace

// info_first is set only when the first argument is "/INFO" in any case ("/info" counts); "/INFO"
// given later is ignored.
VoiceSetup VoiceSetup::of_program() {
    VoiceSetup s;
    s.program_folder = QCoreApplication::applicationDirPath();
    s.launcher = std::make_shared<DetachedLauncher>();
    s.private_folder = private_control_folder();
    s.computer_name = voice_computer_name();
    const QStringList args = QCoreApplication::arguments();
    s.info_first = args.size() > 1 && args[1].compare(QStringLiteral("/INFO"), Qt::CaseInsensitive) == 0;
    return s;
}

// Only files with execute permission are looked at, and the first case-insensitive match gives the
// full path. No match, or a missing folder, gives an empty string, which later suppresses both the
// microphone and the settings option.
QString find_voice_program(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Executable))
        if (name.compare(kVoiceProgram, Qt::CaseInsensitive) == 0) return dir.filePath(name);
    return {};
}

// program_ reads setup_ rather than the moved-from parameter; this works because setup_ is
// declared before program_. space_ times key events with the engine host's clock.
PetrelVoice::PetrelVoice(fulmar::Tfrm_Main& frame, VoiceSetup setup)
    : frame_(frame), setup_(std::move(setup)), program_(find_voice_program(setup_.program_folder)),
      space_([&frame] { return frame.engine().host().now_ms(); }) {
    // Only the first instance on a computer talks: the second keeps VOIP off whatever the file says.
    if (frame_.instance_digit() != '1') frame_.settings().set_flag_for_session(kComputer, kVoip, false);
    // Fires once a second from splash_closed on, but calls second() only while a link exists and
    // reports its timer enabled.
    voip_timer_.setInterval(1000);
    connect(&voip_timer_, &QTimer::timeout, this, [this] {
        if (link_ && link_->timer_enabled()) link_->second();
    });
    // Polls every 10 ms while a space-bar release waits to be confirmed.
    release_timer_.setInterval(10);
    connect(&release_timer_, &QTimer::timeout, this, &PetrelVoice::take_space_release);
}

// The filter was installed only in make_microphone. ended_ keeps the link from being ended a
// second time after program_ending.
PetrelVoice::~PetrelVoice() {
    qApp->removeEventFilter(this);
    // Whatever ends the program ends the voice link.
    if (link_ && !ended_) link_->end();
}

// make_microphone must run before add_menus, because add_menus adds "&Mikrofon" only when mike_
// exists.
void PetrelVoice::frame_built() {
    if (!program_.isEmpty() && frame_.instance_digit() == '1') make_microphone();
    add_menus();
}

// The link is made after mike_ because on_ptt_shown calls into it. The event filter is installed
// last, so the space bar never reaches a null link_.
void PetrelVoice::make_microphone() {
    mike_ = new Tfrm_mike(&frame_.mdi_area());
    mike_->restore_placement(frame_.settings());
    // Made last, it would open over the radio at their common first place: it
    // goes below the device windows, and the controller keeps the keyboard.
    mike_->lower();
    frame_.mdi_area().setActiveSubWindow(&frame_.controller());

    VoiceLinkConfig config;
    config.computer_name = setup_.computer_name;
    config.instance_digit = frame_.instance_digit();
    config.program = program_;
    config.private_folder = setup_.private_folder;
    config.info_first = setup_.info_first;
    link_ = std::make_unique<VoiceLink>(frame_.engine(), *setup_.launcher, config);
    link_->on_diagnostic = [this](const QString& line) { diagnostic(line); };
    link_->on_message = [this](const QString& text) { error_box(&frame_, text); };
    link_->on_info = [this](const QString& line) {
        QMessageBox::information(&frame_, QStringLiteral("Sprechfunksimulation"), line);
    };
    link_->on_ptt_shown = [this](bool down) { mike_->set_ptt_shown(down); };
    // The constructor forces VOIP off for other instances, but this path runs only for instance
    // '1', so the saved flag decides.
    link_->set_voip(frame_.settings().flag(kComputer, kVoip));
    // Leftover control files are removed before the exchange is opened.
    link_->delete_leftover_control_files();
    link_->open_exchange(frame_.exchange_directory());

    // The on-screen button drives ptt_button, which is kept apart from the space-bar path in
    // space_bar.
    connect(mike_, &Tfrm_mike::pttPressed, this, [this] { link_->ptt_button(true); });
    connect(mike_, &Tfrm_mike::pttReleased, this, [this] { link_->ptt_button(false); });
    qApp->installEventFilter(this);
}

void PetrelVoice::add_menus() {
    if (mike_) {
        // "&Mikrofon" goes below the other windows, above the separator of "Zurücksetzen".
        QMenu* fenster = frame_.menu(QStringLiteral("Fenster"));
        QAction* a = frame_.add_menu_action(fenster, QStringLiteral("&Mikrofon"));
        QAction* reset = frame_.action(QString::fromUtf8("Fenster/Zurücksetzen"));
        const QList<QAction*> items = fenster->actions();
        // For example, with items [Controller, Radio, separator, Zurücksetzen, &Mikrofon], reset
        // is at 3 and at is 2, so the new action moves before the separator. When reset is missing
        // or comes first, at is -1 and the action stays at the end. items was read before the
        // removal, and the action sits after items[at], so the index still holds.
        const int at = reset ? int(items.indexOf(reset)) - 1 : -1;   // the separator before it
        if (at >= 0) {
            fenster->removeAction(a);
            fenster->insertAction(items[at], a);
        }
        connect(a, &QAction::triggered, this, [this] {
            mike_->showNormal();
            frame_.mdi_area().setActiveSubWindow(mike_);
        });
    }
    // Hidden unless the classroom computer is switched to test mode, like "Sonderfunktionen".
    QAction* fehler = frame_.add_menu_action(frame_.menu(QStringLiteral("Hilfe")), QStringLiteral("Fehlersuche"));
    fehler->setCheckable(true);
    // Decided once, when the menus are built.
    fehler->setVisible(test_switch_on(frame_.settings_folder()));
    connect(fehler, &QAction::toggled, this, [this](bool on) { diagnostics_ = on; });
}

// Offered whenever the program was found, in every instance, even though only instance '1' uses
// it.
QVector<SysOption> PetrelVoice::settings_options() const {
    if (program_.isEmpty()) return {};
    return {{QStringLiteral("Sprechfunksimulation mit VOIP"), kComputer, kVoip, {}, SysPage::Computer}};
}

// A reopened exchange also re-reads the VOIP flag, so a changed setting takes effect. Without a
// link this does nothing.
void PetrelVoice::exchange_reopened(const QString& directory) {
    if (!link_) return;
    link_->set_voip(frame_.settings().flag(kComputer, kVoip));
    link_->open_exchange(directory);
}

void PetrelVoice::splash_closed() {
    if (mike_) voip_timer_.start();
}

void PetrelVoice::save_state() {
    if (mike_) mike_->save_placement(frame_.settings());
}

// The timer is stopped first so that second() never runs on an ended link.
void PetrelVoice::program_ending() {
    voip_timer_.stop();
    if (link_) link_->end();
    ended_ = true;
}

void PetrelVoice::diagnostic(const QString& line) {
    if (diagnostics_) frame_.text_window().Add(line);
}

// Only space-bar events on widgets inside the frame's own window count. While a modal dialog or
// popup is open, the event passes on so the space bar works there. Both press and release are
// consumed, so the controller never sees them.
bool PetrelVoice::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (key->key() != Qt::Key_Space || !widget || widget->window() != &frame_) return false;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    if (event->type() == QEvent::KeyPress) {
        // A held key repeats as release/press pairs: only a new press talks.
        if (space_.press(*key)) link_->space_bar(true);
    } else {
        // A release is only recorded, because auto-repeat may follow it with a press. The poll
        // below decides whether it stands.
        space_.release(*key);
        release_timer_.start();
    }
    return true;
}

// Runs every 10 ms until space_ reports a release that stands. Only then does the timer stop and
// the link hear the release.
void PetrelVoice::take_space_release() {
    if (space_.take_releases().empty()) return;
    release_timer_.stop();
    link_->space_bar(false);
}

// setup is called each time the extension is made, that is, when a frame is built.
fulmar::WindowMakers petrel_window_makers_with(std::function<VoiceSetup()> setup) {
    fulmar::WindowMakers makers = petrel_window_makers();
    makers.extension = [setup](fulmar::Tfrm_Main& frame) -> std::unique_ptr<fulmar::FrameExtension> {
        return std::make_unique<PetrelVoice>(frame, setup());
    };
    return makers;
}

}  // namespace navlo::petrel
