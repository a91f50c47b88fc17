// Petrel's microphone and voice link inside the frame: when they exist, the
// settings they bring, the space bar, the diagnostic lines and the end of
// the program.
#include "device/dsc_ccf.h"
#include "device/ini_file.h"
#include "device/instance_lock.h"
#include "device/launcher.h"
#include "device/port_table.h"
#include "device/test_host.h"
#include "device/voice_link.h"
#include "ui/device_window_parts.h"
#include "ui/message_box.h"
#include "ui/petrel_voice.h"
#include "ui/tfrm_main.h"
#include "ui/tfrm_mike.h"
#include "ui/tfrm_text.h"
#include "vhf_rig.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QThread>

using namespace navlo;
using namespace navlo::fulmar;
using namespace navlo::petrel;

namespace {

// Records each argument list instead of starting a process, so tests can count launches and read
// the switches.
struct RecordingLauncher : Launcher {
    QList<QStringList> launches;
    bool start(const QString&, const QStringList& arguments) override {
        launches.push_back(arguments);
        return true;
    }
};

// Lays out a program folder and a private runtime folder under one temporary directory. Error
// boxes are collected through the handler, which the destructor removes again.
struct VoiceFrames {
    QTemporaryDir dir;
    TestHost host;
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    QStringList boxes;

    VoiceFrames() {
        QDir(dir.path()).mkpath("program");
        QDir(dir.path()).mkpath("runtime/Navlo");
        set_error_box_handler([this](const QString& text) { boxes << text; });
    }
    ~VoiceFrames() { set_error_box_handler({}); }
    QString folder() const { return dir.path() + '/'; }
    QString ini(QChar digit = '1') const { return folder() + "PETREL" + digit + ".INI"; }
    QString private_folder() const { return dir.filePath("runtime/Navlo"); }
    // The voice-link program beside the trainer, spelt as a copied Windows file might be.
    void lay_program() {
        QFile f(dir.filePath("program/VoxBridge"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    VoiceSetup setup() const {
        // ALPHA is the name the tests later find in the DSC.CCF records.
        return {dir.filePath("program"), launcher, private_folder(), QStringLiteral("ALPHA"), false};
    }
    std::unique_ptr<Tfrm_Main> start() {
        auto lock = InstanceLock::claim(folder(), petrel_variant().call_memory_name);
        if (!lock) return nullptr;
        return std::make_unique<Tfrm_Main>(petrel_variant(), std::move(*lock), folder(), host,
                                           petrel_window_makers_with([this] { return setup(); }));
    }
};

// The space bar's release waits out X11's auto-repeat on the frame's clock;
// the frame's release timer then needs a moment of real time to look.
void let_grace_pass(VoiceFrames& f) {
    // Twice the grace time is advanced on the test host's clock. The real-time loop then lets
    // queued events and the release timer run for about 40 ms.
    f.host.advance(2 * HeldKeys::kGraceMs);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 40) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
}

// The frame's extension is taken to be PetrelVoice, since these tests build frames only with
// petrel's window makers.
PetrelVoice& voice(Tfrm_Main& frame) { return *static_cast<PetrelVoice*>(frame.extension()); }

void send_space(QWidget* target, QEvent::Type type, bool auto_repeat = false) {
    QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), auto_repeat);
    QCoreApplication::sendEvent(target, &event);
}

// The frame on channel 16 with its port claimed (with VOIP on) and one other station (BRAVO1) in PORTS.DAT.
void ready_to_talk(VoiceFrames& f, Tfrm_Main& frame) {
    ASSERT_TRUE(ensure_port_table(f.folder()));
    // Record 5 is taken for BRAVO1, so the own claim takes the first free record and BRAVO1 is the
    // one other station.
    ASSERT_TRUE(write_port_station(f.folder(), 5, "BRAVO1"));
    frame.engine().request_power(true);
    frame.engine().apply_commands();
    frame.engine().radio().change_channel(16);
    if (!voice(frame).link()->voip()) return;   // without VOIP no port is claimed
    // At most three passes are run, the same limit as PortClaim's, one pass per second() tick.
    for (int i = 0; i < PortClaim::kMaxPasses && voice(frame).link()->own_port() == 0; ++i) voice(frame).link()->second();
    ASSERT_NE(voice(frame).link()->own_port(), 0);
}

}  // namespace

TEST(PetrelVoice, MicrophoneOnlyWithTheProgramInTheFirstInstance) {
    // Each row gives whether the program file is laid, the VOIP setting in both INI files, and
    // whether instance 1 should get a microphone and the settings checkbox.
    const struct {
        bool program;
        bool voip_in_file;
        bool microphone_in_1;
        bool checkbox;
    } rows[] = {
        {true, true, true, true},
        {false, true, false, false},
    };
    for (const auto& row : rows) {
        VoiceFrames f;
        if (row.program) f.lay_program();
        ini_write_bool(f.ini('1'), "Computer", "VOIP", row.voip_in_file);
        ini_write_bool(f.ini('2'), "Computer", "VOIP", row.voip_in_file);
        auto one = f.start();
        auto two = f.start();
        ASSERT_TRUE(one && two);
        // The microphone window and its menu entry exist together.
        EXPECT_EQ(voice(*one).microphone() != nullptr, row.microphone_in_1);
        EXPECT_EQ(one->action("Fenster/Mikrofon") != nullptr, row.microphone_in_1);
        EXPECT_EQ(!voice(*one).settings_options().isEmpty(), row.checkbox);
        if (row.microphone_in_1) {
            EXPECT_EQ(voice(*one).microphone()->windowTitle(), "Mikrofon");
            EXPECT_TRUE(voice(*one).link()->voip());
        }
        EXPECT_FALSE(voice(*two).microphone()) << "a second instance has no microphone";
        EXPECT_FALSE(two->settings().flag("Computer", "VOIP")) << "forced off for the run";
        two->close();
        // "Ja" and "Nein" are how the flag is stored in the INI file.
        EXPECT_EQ(ini_read_string(f.ini('2'), "Computer", "VOIP", ""), row.voip_in_file ? "Ja" : "Nein")
            << "the file keeps the setting";
    }
}

TEST(PetrelVoice, MicrophonePlaceAndStateSurviveARestart) {
    VoiceFrames f;
    f.lay_program();
    {
        auto frame = f.start();
        Tfrm_mike* mike = voice(*frame).microphone();
        ASSERT_TRUE(mike);
        EXPECT_FALSE(mike->isMinimized()) << "a first start shows it";
        mike->move(300, 120);
        mike->showMinimized();
        frame->close();
    }
    // A minimised window is saved under FENSTER/MIKE as WSMINIMIZED and restored on the next
    // start.
    EXPECT_EQ(ini_read_string(f.ini(), "FENSTER", "MIKE", ""), "WSMINIMIZED");
    auto frame = f.start();
    Tfrm_mike* mike = voice(*frame).microphone();
    EXPECT_TRUE(mike->isMinimized());
    mike->showNormal();
    EXPECT_EQ(mike->pos(), QPoint(300, 120));
}

TEST(PetrelVoice, SpaceBarTalksOnceWhileHeld) {
    VoiceFrames f;
    f.lay_program();
    ini_write_bool(f.ini(), "Computer", "VOIP", true);
    auto frame = f.start();
    ready_to_talk(f, *frame);
    QWidget* target = frame->controller().keyboard_target();

    send_space(target, QEvent::KeyPress);
    EXPECT_TRUE(voice(*frame).microphone()->ptt_shown());
    // There is one launch because PORTS.DAT holds one other station, BRAVO1.
    ASSERT_EQ(f.launcher->launches.size(), 1) << "one talking process for BRAVO";
    // X11's auto-repeat: flagged pairs, and a pair the server did not flag.
    for (int i = 0; i < 5; ++i) {
        send_space(target, QEvent::KeyRelease, true);
        send_space(target, QEvent::KeyPress, true);
        send_space(target, QEvent::KeyRelease);
        send_space(target, QEvent::KeyPress);
    }
    let_grace_pass(f);
    // Further presses while talking start nothing, since do_speech_call returns when a call is
    // already running.
    EXPECT_EQ(f.launcher->launches.size(), 1) << "held: still the one call";
    EXPECT_TRUE(voice(*frame).link()->talking());
    // The own computer name sits in the calling slot of channel 16's record until a release
    // outlasts the grace time.
    EXPECT_EQ(read_voice_channel(f.folder(), 16)->calling, "ALPHA");

    send_space(target, QEvent::KeyRelease);
    let_grace_pass(f);
    EXPECT_FALSE(voice(*frame).microphone()->ptt_shown());
    EXPECT_FALSE(voice(*frame).link()->talking());
    EXPECT_EQ(read_voice_channel(f.folder(), 16)->calling, "");
}

TEST(PetrelVoice, WithVoipOffTheSpaceBarOnlyMovesTheKey) {
    VoiceFrames f;
    f.lay_program();
    // No VOIP line is written to the INI file here, so VOIP stays off and ready_to_talk skips the
    // port claim.
    auto frame = f.start();
    ready_to_talk(f, *frame);
    send_space(frame->controller().keyboard_target(), QEvent::KeyPress);
    EXPECT_TRUE(voice(*frame).microphone()->ptt_shown());
    send_space(frame->controller().keyboard_target(), QEvent::KeyRelease);
    let_grace_pass(f);
    EXPECT_FALSE(voice(*frame).microphone()->ptt_shown());
    EXPECT_TRUE(f.launcher->launches.isEmpty());
    EXPECT_EQ(read_voice_channel(f.folder(), 16)->calling, "");
}

TEST(PetrelVoice, ClosingTheFrameEndsTheCallAndClearsTheOwnName) {
    VoiceFrames f;
    f.lay_program();
    ini_write_bool(f.ini(), "Computer", "VOIP", true);
    auto frame = f.start();
    ready_to_talk(f, *frame);
    // Record 24 carries the own name as if left by an earlier call, so closing must sweep every
    // record, not just the one talked on.
    write_voice_channel(f.folder(), 24, {"ALPHA", ""});   // left elsewhere by this computer
    // Emitting the signal stands in for a click on the microphone window's PTT key.
    emit voice(*frame).microphone()->pttPressed();
    const QString control = voice(*frame).link()->control_file();
    ASSERT_TRUE(QFile::exists(control));

    frame->close();   // the close box
    EXPECT_TRUE(frame->finished());
    // Closing deletes the control file, which ends the talking process.
    EXPECT_FALSE(QFile::exists(control));
    for (int r : {16, 24}) EXPECT_EQ(read_voice_channel(f.folder(), r)->calling, "") << r;
}

TEST(PetrelVoice, FaultFindingIsHiddenAndWritesTheStepsWhenOn) {
    VoiceFrames f;
    f.lay_program();
    ini_write_bool(f.ini(), "Computer", "VOIP", true);
    {
        auto frame = f.start();
        // Without the QUILL.INI flag the fault-finding action stays hidden.
        EXPECT_FALSE(frame->action("Hilfe/Fehlersuche")->isVisible());
    }
    ini_write_bool(f.folder() + "QUILL.INI", "TEST", "SW", true);
    auto frame = f.start();
    QAction* fault_finding = frame->action("Hilfe/Fehlersuche");
    EXPECT_TRUE(fault_finding->isVisible());
    ready_to_talk(f, *frame);
    auto text = [&] { return frame->text_window().findChild<QPlainTextEdit*>()->toPlainText(); };
    emit voice(*frame).microphone()->pttPressed();
    emit voice(*frame).microphone()->pttReleased();
    // Diagnostic lines reach the text window only after fault finding is switched on.
    EXPECT_FALSE(text().contains("Sprachverbindung")) << "quiet until switched on";
    fault_finding->trigger();
    emit voice(*frame).microphone()->pttPressed();
    EXPECT_TRUE(text().contains("Simplex Sprachverbindung angefordert"));
    // The diagnostic names the computer without its instance digit.
    EXPECT_TRUE(text().contains("PC: BRAVO"));
}
