// Petrel as a program: its files and captions, the controller's size and
// "Zurücksetzen", the colours, and petrel and fulmar on one exchange folder.
#include "device/fulmar_settings.h"
#include "device/ini_file.h"
#include "device/instance_lock.h"
#include "device/test_host.h"
#include "ui/petrel_windows.h"
#include "ui/tfrm_main.h"
#include "ui/device_window_parts.h"
#include "vhf_rig.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

using namespace navlo;
using namespace navlo::fulmar;
using namespace navlo::fulmar::test;

namespace {
// Each fixture has its own temporary exchange folder and test host. start() returns null when the
// instance lock for petrel's call memory cannot be claimed, which is how a refused extra instance
// shows.
struct PetrelFrames {
    QTemporaryDir dir;
    TestHost host;
    QString folder() const { return dir.path() + '/'; }
    QString ini(QChar digit = '1') const { return folder() + "PETREL" + digit + ".INI"; }
    std::unique_ptr<Tfrm_Main> start() {
        auto lock = InstanceLock::claim(folder(), petrel_variant().call_memory_name);
        if (!lock) return nullptr;
        return std::make_unique<Tfrm_Main>(petrel_variant(), std::move(*lock), folder(), host, petrel::petrel_window_makers());
    }
};
}  // namespace

TEST(PetrelFrame, FilesAndCaptionsBesideGannetAndFulmar) {
    PetrelFrames f;
    // Locks held by other trainers in the same folder must not keep petrel's two instances from
    // starting.
    auto gannet = InstanceLock::claim(f.folder(), "DSCGannetCT.00");
    auto fulmar = InstanceLock::claim(f.folder(), fulmar_variant().call_memory_name);
    ASSERT_TRUE(gannet && fulmar);
    auto one = f.start();
    auto two = f.start();
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->windowTitle(), "Navlo QM88-QD7    211001610     1");
    EXPECT_EQ(one->settings().path(), f.ini('1'));
    EXPECT_TRUE(QFile::exists(f.folder() + "DSCPetrelCT.001"));
    // With two petrel instances running, a third start is refused.
    EXPECT_FALSE(f.start()) << "a third petrel";
    EXPECT_EQ(one->controller().objectName(), "Tfrm_controller");
    EXPECT_EQ(one->radio().objectName(), "Tfrm_VHF");
    EXPECT_TRUE(one->action("Fenster/Zurücksetzen"));
    EXPECT_TRUE(one->action("Fenster/Klartextausgabe"));
}

TEST(PetrelFrame, ControllerSizeIsKeptAndResetAndADamagedSizeIsRaised) {
    PetrelFrames f;
    // A zero width and height stand for a damaged saved size.
    ini_write_int(f.ini(), "Windows", "CTR_WIDTH", 0);
    ini_write_int(f.ini(), "Windows", "CTR_HEIGHT", 0);
    {
        auto frame = f.start();
        EXPECT_EQ(frame->controller().size(), QSize(360, 260)) << "too small to use: raised";
        frame->controller().setGeometry(500, 40, 700, 500);
        frame->radio().move(30, 60);
        frame->close();   // the engine is not running: saved at once
    }
    // The size set through setGeometry is written back to the INI file.
    EXPECT_EQ(ini_read_string(f.ini(), "Windows", "CTR_WIDTH", ""), "700");
    {
        auto frame = f.start();
        EXPECT_EQ(frame->controller().geometry(), QRect(500, 40, 700, 500)) << "kept over a restart";
        frame->action("Fenster/Zurücksetzen")->trigger();
        // The reset puts controller and radio at fixed positions, whatever was saved before.
        EXPECT_EQ(frame->controller().geometry(), QRect(444, 1, 458, 334));
        EXPECT_EQ(frame->radio().pos(), QPoint(1, 1));
    }
}

TEST(PetrelFrame, DisplaysStartAmberAndBlackWhiteGoesBackToYellow) {
    PetrelFrames f;
    ini_write_bool(f.folder() + "QUILL.INI", "TEST", "SW", true);
    auto frame = f.start();
    frame->engine().request_power(true);
    frame->engine().apply_commands();
    // Right after power-on the display has the amber colour named in the test.
    EXPECT_EQ(frame->engine().state().lcd_rgb, 0xD5B100u);
    frame->action("Sonderfunktionen/S/W")->trigger();
    // The S/W action turns the framed controller picture black and white; one corner pixel is
    // sampled.
    EXPECT_EQ(frame->framed_controller().pixelColor(4, 4), QColor(Qt::white));
    frame->action("Sonderfunktionen/S/W")->trigger();
    // Toggling S/W again does not return to the start colour but to the yellow one.
    EXPECT_EQ(frame->engine().state().lcd_rgb, 0xFFFF00u);
}

TEST(PetrelWithFulmar, CallsSentWhilePetrelIsOffAreHeardAfterPowerOn) {
    QTemporaryDir dir;
    Ship fulmar(dir.path(), '1', {}, true);
    // Petrel starts with power off in its settings and is switched off again, so fulmar's calls
    // arrive while it cannot receive.
    Ship petrel(dir.path(), '2', [](Settings& s) { s.set_flag("OPTIONS", "POWERON", false); }, true, petrel_variant());
    petrel.t.power(false);
    for (const char* from : {"211000001", "211000002"}) {
        CallRecord c = sent_call(from, 2, "211001620", 8);
        c.category = 1;
        fulmar.t.channel.append_call(c);
    }
    CallRecord relay = sent_call("002111240", 7, "", 16);
    relay.category = 4;
    relay.distress_mmsi = "211000099";
    fulmar.t.channel.append_call(relay);
    int heard_while_off = -1;
    QString title;
    // At 1 s the test checks that petrel has shown no reception screen yet and then switches it
    // on. At 2 s the first line of its display is read.
    petrel.host.at(1000, [&] {
        heard_while_off = petrel.e().screen_runs(Screen::Reception);
        petrel.e().request_power(true);
    });
    petrel.host.at(2000, [&] { title = petrel.line(1).trimmed(); });
    petrel.t.run_for(2500);
    EXPECT_EQ(heard_while_off, 0);
    // Each call in turn, the newest ending the screen of the one before.
    EXPECT_EQ(petrel.e().screen_runs(Screen::Reception), 3);
    // The calls land in the list newest first, so the first one sent is at index 2.
    EXPECT_EQ(petrel.e().lists().other[2].self_id, "211000001");
    EXPECT_EQ(petrel.e().lists().other[1].self_id, "211000002");
    // The display title one second after power-on belongs to the last call, the relay.
    EXPECT_EQ(title, "-RCV Distress Relay-");
}

TEST(PetrelWithFulmar, DistressNatureSurvivesARestartInPetrelOnly) {
    // The same saved distress nature is tried with both variants. Only a variant with
    // reads_distress_nature reads it back; the other starts from 1.
    for (const Variant* v : {&petrel_variant(), &fulmar_variant()}) {
        QTemporaryDir dir;
        {
            Ship s(dir.path(), '1', [](Settings& st) { st.set_int("Controller", "DIST_NAT", 7); }, false, *v);
            // State is stored and settings saved before this Ship goes out of scope, so the second
            // Ship reads them.
            s.e().store_state();
            s.t.settings.save();
        }
        Ship again(dir.path(), '1', [](Settings&) {}, false, *v);
        EXPECT_EQ(again.e().distress_nature(), v->reads_distress_nature ? 7 : 1) << v->settings_program.toStdString();
    }
}

TEST(PetrelWithFulmar, AnIndividualCallIsAnsweredAcrossTheTwoTrainers) {
    QTemporaryDir dir;
    Ship fulmar(dir.path(), '1', {}, true);
    Ship petrel(dir.path(), '2', {}, true, petrel_variant());
    // Fulmar calls petrel: manual entry, Routine, channel 08 typed in, CALL and ENT.
    const std::int64_t sent = fulmar.keys(0, std::vector<int>{kCall, kDown, kEnt, kEnt} + digits("211001620") +
                                                 std::vector<int>{kEnt, kEnt, kRight, kRight, kBackspace, kBackspace} +
                                                 digits("08") + std::vector<int>{kEnt, kCallEnt});
    QString fulmar_sees;
    // The answer is scheduled on fulmar's clock, and petrel's own clock is run forward inside that
    // callback.
    fulmar.host.at(sent + 4000, [&] {
        // Petrel answers: ENT, "Unable to comply", "Busy", CALL and ENT.
        petrel.keys(500, {kEnt, kDown, kEnt, kDown, kDown, kEnt, kCallEnt});
        petrel.t.run_for(6000);
    });
    fulmar.host.at(sent + 4500, [&] { fulmar_sees = fulmar.line(1).trimmed(); });
    fulmar.t.run_for(sent + 5000);
    // Petrel's received copy and fulmar's sent record must encode to the same bytes in the Vhf100
    // record format.
    EXPECT_EQ(encode_call(petrel.e().lists().other[0], RecordFormat::Vhf100),
              encode_call(fulmar.e().lists().sent[0], RecordFormat::Vhf100))
        << "the same bytes";
    EXPECT_EQ(fulmar_sees, "-RCV Individual ACK-");
    EXPECT_EQ(fulmar.e().lists().other[0].reason, 3);
}
