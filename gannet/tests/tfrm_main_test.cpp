/*
 * Runs the main frame, Tfrm_Main, end to end against a TestHost whose clock and random values the
 * tests set, inside a temporary settings folder. Every frame comes from FrameTest::start, which
 * claims the instance lock first, and that claim decides the station digit, the INI file and the
 * window placement. The tests trigger menu actions by their paths, then read the channel's pending
 * call, the call lists and the files written to the folder. Tests that need device time queue
 * callbacks with host.at at host milliseconds and then call start_device, which returns only after
 * the device loop has ended, so checks inside those callbacks run on the device's timeline.
 */
#include "device/ini_file.h"
#include "device/test_host.h"
#include "ui/hz9_display_renderer.h"
#include "ui/tfrm_controller.h"
#include "ui/tfrm_main.h"
#include "ui/tfrm_sys.h"
#include "ui/tfrm_text.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>

using namespace navlo;
using namespace navlo::gannet;

namespace {
// Each test gets its own temporary folder; host is declared after dir, so it is destroyed before
// the folder goes.
class FrameTest : public ::testing::Test {
protected:
    // QTemporaryDir removes the folder and everything written into it when the fixture is
    // destroyed.
    QTemporaryDir dir;
    TestHost host;
    QString folder() const { return dir.path() + '/'; }
    // For example ini('2') gives the folder followed by "GANNET2.INI"; without an argument it
    // names the first station's file.
    QString ini(QChar digit = '1') const { return folder() + "GANNET" + digit + ".INI"; }

    // Gives nullptr when no lock can be claimed, so tests that depend on a frame assert on the
    // result. Otherwise the lock is moved into the frame, and later tests expect digit 1 to be
    // free again once that frame is closed or destroyed.
    std::unique_ptr<Tfrm_Main> start() {
        auto lock = InstanceLock::claim(folder(), kCallMemoryName);
        if (!lock) return nullptr;
        return std::make_unique<Tfrm_Main>(std::move(*lock), folder(), host);
    }
};
}  // namespace

// Both claims succeed and a third fails while both frames are alive. The first station gets
// GANNET1.INI at the top of the screen, and the second gets GANNET2.INI in the lower half.
TEST_F(FrameTest, TwoStartsAreTwoStationsAndAThirdIsRefused) {
    auto one = start();
    auto two = start();
    ASSERT_TRUE(one && two);
    // The claim's result converts to false when both digits are taken.
    EXPECT_FALSE(InstanceLock::claim(folder(), kCallMemoryName));

    EXPECT_EQ(one->windowTitle(), "Navlo HZ9     (1)     MMSI: 211001610");
    EXPECT_EQ(two->windowTitle(), "Navlo HZ9     (2)     MMSI: 211001620");
    EXPECT_EQ(one->settings().path(), ini('1'));
    EXPECT_EQ(two->settings().path(), ini('2'));
    // On an 800 pixel high screen the second station sits at y 400 and is 400 pixels high.
    const int screen_h = QGuiApplication::primaryScreen()->geometry().height();
    EXPECT_EQ(one->y(), 0);
    EXPECT_EQ(two->y(), screen_h / 2);
    EXPECT_EQ(two->height(), screen_h / 2);
    // With nothing configured, the exchange file is RIREZ5.DAT in the settings folder.
    EXPECT_EQ(one->channel().active_file(), folder() + "RIREZ5.DAT");
}

TEST_F(FrameTest, PracticeCallsFillTheReceiveBuffer) {
    auto frame = start();
    // The scripted values are used in order by the next random draws.
    host.script_random({1, 2});   // msec 0: one Random(4) for the station, then channel 8
    frame->action("Rufe/Individual call/Safety")->trigger();
    ASSERT_TRUE(frame->channel().call_pending());
    // take_call removes the call it returns, so the channel has no pending call afterwards.
    CallRecord call = frame->channel().take_call();
    EXPECT_EQ(call.address, "211001610");
    EXPECT_EQ(call.self_id, "211567330");
    EXPECT_EQ(call.type, 2);
    EXPECT_EQ(call.category, 2);
    EXPECT_EQ(call.channel, 8);

    // Only the newest pending call counts: a second item waits until the device took the first.
    frame->action("Rufe/All Ships call")->trigger();
    // No device runs here, so nothing takes the all-ships call; the later position request is the
    // one take_call returns.
    frame->action("Rufe/Position request")->trigger();
    EXPECT_EQ(frame->channel().take_call().type, 4);

    // The polling reply answers the newest sent call. Its self_id comes from that call's address
    // and its channel from that call, and a type 10 call is answered with type 11.
    CallRecord sent;
    sent.self_id = "211001610";
    sent.address = "211777770";
    sent.type = 10;
    sent.channel = 12;
    // push_front puts the call at index 0 of the sent list, where the reply looks for it.
    CallLists::push_front(frame->lists().sent, sent);
    frame->action("Antworten/Polling Reply")->trigger();
    call = frame->channel().take_call();
    EXPECT_EQ(call.self_id, "211777770");
    EXPECT_EQ(call.type, 11);
    EXPECT_EQ(call.channel, 12);
}

// The practice acknowledgement answers only an own alert that still waits
// for it; every trainer on the share hears it, and the call memory holds the
// acknowledgement as soon as it was received.
TEST_F(FrameTest, DistressAcknowledgeAnswersOnlyAWaitingOwnAlertAndEveryTrainerHearsIt) {
    // Timeline in host milliseconds: the device ticks every 9 ms. At 100 the acknowledgement is
    // tried with no alert, then Distress is pressed and released at 7600. At 15000 the waiting
    // alert is acknowledged, at 16000 a second trainer reads both records, and at 17000 the engine
    // stops, which lets start_device return.
    auto frame = start();
    Hz9Device& dev = frame->controller().device();
    // A second ExchangeChannel opened on the same folder reads the shared RIREZ5.DAT as another
    // trainer would.
    ExchangeChannel other("RIREZ5.DAT", RecordFormat::Gannet116);
    other.open_exchange(folder());
    const Station other_station{"211999990", true, {}, true};
    QAction* acknowledge = frame->action("Antworten/Distress acknowledge");
    host.set_tick(9, [&] { dev.tick(); });
    host.at(100, [&] {
        acknowledge->trigger();   // no alert yet
        EXPECT_FALSE(frame->channel().call_pending());
        dev.set_pressed(PanelKey::Distress, true);
        dev.put_puffer(kDistressKey);
    });
    host.at(7600, [&] { dev.set_pressed(PanelKey::Distress, false); });
    host.at(15000, [&] {
        ASSERT_TRUE(dev.distress_waiting());
        acknowledge->trigger();
    });
    host.at(16000, [&] {
        EXPECT_FALSE(dev.distress_waiting());
        // Each poll_exchange reads one more record: first the alert, then the acknowledgement.
        other.poll_exchange(other_station);
        ASSERT_EQ(other.take_call().type, 1);   // the alert itself
        other.poll_exchange(other_station);
        ASSERT_TRUE(other.call_pending());
        EXPECT_EQ(other.received().distress_mmsi, "211001610");
        EXPECT_EQ(other.received().self_id, "002111240");
        // Kept in the call memory at once, not only at the end.
        QFile memory(folder() + "DSCGannetCT.001");
        ASSERT_TRUE(memory.open(QIODevice::ReadOnly));
        EXPECT_EQ(decode_call(memory.read(116).constData(), RecordFormat::Gannet116).self_id, "002111240");
        acknowledge->trigger();   // acknowledged already: nothing more
        EXPECT_FALSE(frame->channel().call_pending());
    });
    host.at(17000, [&] { frame->controller().stop_engine(); });
    frame->controller().start_device();
    // Two records, the alert and the acknowledgement: the triggers before the alert and after the
    // acknowledgement wrote nothing.
    EXPECT_EQ(QFileInfo(folder() + "RIREZ5.DAT").size(), 2 * 116);
}

// One case switches the device off through OPTIONS/POWERON, the other clears Controller/Modus2.
// Each writes the INI before start, and the frame from the previous case is already destroyed, so
// the new frame is again station 1.
TEST_F(FrameTest, NothingIsInjectedWhileOffOrOutsideDscMode) {
    struct Case {
        const char* section;
        const char* key;
    } cases[] = {{"OPTIONS", "POWERON"}, {"Controller", "Modus2"}};
    for (const auto& c : cases) {
        // Removes the previous case's INI, so only this case's key is set to false.
        QFile::remove(ini());
        ini_write_bool(ini(), c.section, c.key, false);
        auto frame = start();
        frame->action("Rufe/Distress call")->trigger();
        frame->action("Antworten/Distress acknowledge")->trigger();
        EXPECT_FALSE(frame->channel().call_pending()) << c.key;
        // QFileInfo also reports size 0 for a file that does not exist, so this holds whether or
        // not the file was created.
        EXPECT_EQ(QFileInfo(folder() + "RIREZ5.DAT").size(), 0);
    }
}

// GRPMMSI21 lies outside the first twenty group entries and leaves Group Call disabled, while
// GRPMMSI5 enables it. The enabled state is only worked out again when the Rufe menu is about to
// show, hence the emit after each change.
TEST_F(FrameTest, GroupCallNeedsAGroupAmongTheFirstTwenty) {
    {
        auto frame = start();
        QAction* group = frame->action("Rufe/Group Call");
        EXPECT_FALSE(group->isEnabled());
        frame->settings().set_text("Controller", "GRPMMSI21", "029999999");
        emit frame->menu("Rufe")->aboutToShow();
        EXPECT_FALSE(group->isEnabled());
        frame->settings().set_text("Controller", "GRPMMSI5", "021100000");
        emit frame->menu("Rufe")->aboutToShow();
        EXPECT_TRUE(group->isEnabled());
        group->trigger();
        EXPECT_EQ(frame->channel().take_call().address, "021100000");
    }
}

// The special-functions menu is hidden unless QUILL.INI has TEST/SW set to true. The first frame
// is destroyed before that is written, so the second start is again the only station.
TEST_F(FrameTest, HiddenMenuOnlyInTestModeAndTheDisplayAsBitmap) {
    auto frame = start();
    EXPECT_FALSE(frame->menu("Sonderfunktionen")->menuAction()->isVisible());
    frame.reset();
    ini_write_bool(folder() + "QUILL.INI", "TEST", "SW", true);
    frame = start();
    EXPECT_TRUE(frame->menu("Sonderfunktionen")->menuAction()->isVisible());

    const QString bmp = folder() + "Controller.BMP";
    // The saved bitmap has the display's design size of 321 x 177. It has a black frame pixel at
    // (0, 0) and the amber background at (5, 5), while framed_display returns whatever size it is
    // asked for.
    ASSERT_TRUE(frame->save_display_bmp(bmp));
    const QImage img(bmp);
    EXPECT_EQ(img.size(), QSize(321, 177));
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::black));                    // the frame
    EXPECT_EQ(img.pixelColor(5, 5), Hz9DisplayRenderer::background_colour(Hz9Device::Background::Amber));              // the display
    EXPECT_EQ(frame->framed_display(331, 187, 3).size(), QSize(331, 187));

    // S/W switches the display background to white.
    frame->action("Sonderfunktionen/S/W")->trigger();
    EXPECT_EQ(frame->controller().display_image().pixelColor(5, 5), QColor(Qt::white));
}

// Closing writes the frame and controller geometry, the text window's state, the call lists and
// the program path. A restart as station 1 reads all of them back.
TEST_F(FrameTest, ClosingSavesEverythingAndARestartRestoresIt) {
    {
        auto frame = start();
        frame->show();
        frame->move(30, 40);
        frame->resize(700, 500);
        frame->controller().setGeometry(10, 20, 500, 400);
        CallRecord received;
        received.self_id = "211333330";
        received.type = 2;
        CallLists::push_front(frame->lists().other, received);
        CallRecord alert;
        alert.self_id = "211555550";
        alert.type = 1;
        CallLists::push_front(frame->lists().distress, alert);
        // Set directly in the settings; after the restart the same value is read back.
        frame->settings().set_int("VHF", "CALL_SEA", 72);   // device state kept by the device
        frame->text_window().showMinimized();
        EXPECT_TRUE(frame->close());
        EXPECT_TRUE(frame->closing());
        // Closed means released: the next start takes digit 1 again.
    }
    // QUILL.INI's PFADE/TRIMBO holds the running program's path after closing.
    EXPECT_EQ(ini_read_string(folder() + "QUILL.INI", "PFADE", "TRIMBO", ""), QCoreApplication::applicationFilePath());
    // WSTATE records the main frame as normal; the text window is minimised on its own, and that
    // state comes back separately.
    EXPECT_EQ(ini_read_string(ini(), "Windows", "WSTATE", ""), "NOR");

    auto frame = start();
    ASSERT_EQ(frame->instance_digit(), '1');
    EXPECT_EQ(frame->pos(), QPoint(30, 40));
    EXPECT_EQ(frame->size(), QSize(700, 500));
    EXPECT_EQ(frame->controller().geometry(), QRect(10, 20, 500, 400));
    EXPECT_TRUE(frame->text_window().isMinimized());
    EXPECT_EQ(frame->settings().integer("VHF", "CALL_SEA"), 72);
    EXPECT_EQ(frame->lists().other[0].self_id, "211333330");
    EXPECT_TRUE(frame->lists().other[1].is_empty_slot());
    EXPECT_EQ(frame->lists().distress[0].self_id, "211555550");
    // With only two calls entered, the call memory still holds 40 records of 116 bytes, and the
    // unused ones read back as empty slots.
    EXPECT_EQ(QFileInfo(folder() + "DSCGannetCT.001").size(), 40 * 116);
}

// M_TOP and M_LEFT are stored, but with A set to nein the restarted frame opens at (0, 0).
TEST_F(FrameTest, StoredGeometryIsIgnoredWithA_Nein) {
    ini_write_int(ini(), "Windows", "M_TOP", 77);
    ini_write_int(ini(), "Windows", "M_LEFT", 55);
    ini_write_string(ini(), "windows", "A", "nein");
    auto frame = start();
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
}

// One close request ends the program whatever the device is doing: the
// device loop returns, the frame saves and goes, and the received call is
// there after a restart.
TEST_F(FrameTest, OneCloseRequestEndsTheProgramInEveryDeviceState) {
    // Each case names a device state, the keys queued at host times after the all-ships call at
    // 3000 ms, and whether Distress is held down at 5000 ms.
    struct Case {
        const char* state;
        std::vector<std::pair<std::int64_t, int>> keys;   // after the all-ships call at 3000
        bool distress_held = false;
    };
    // Key sequence used by the value entry case: CLR, MENU, seven downs, two ENTs, then the digits
    // 2 and 1.
    const std::vector<std::pair<std::int64_t, int>> setup_add = {
        {3500, kClr}, {4000, kMenu}, {4100, kDown}, {4200, kDown}, {4300, kDown}, {4400, kDown},
        {4500, kDown}, {4600, kDown}, {4700, kDown}, {4800, kEnt}, {4900, kEnt}, {5000, 2}, {5100, 1}};
    const Case cases[] = {
        {"reception alarm", {}},
        {"menu", {{3500, kClr}, {4000, kMenu}}},
        {"value entry", setup_add},
        {"distress countdown", {{3500, kClr}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        {
            // Swapping in a fresh TestHost starts each case with host time at zero and nothing
            // queued; the old host is destroyed when the inner block ends.
            TestHost fresh;
            std::swap(host, fresh);
        }
        auto frame = start();
        ASSERT_TRUE(frame);
        frame->show();
        Tfrm_controller& ctl = frame->controller();
        // The lambdas capture ctl by reference. This is only valid while the frame lives, and the
        // host that holds them is replaced before the next case's frame.
        host.set_tick(9, [&ctl] { ctl.tick(); });
        // Gives the run 60 s of host time; the later check expects the loop to end well before
        // 7000 ms.
        host.set_budget_ms(60'000);
        bool ended = false;
        QObject::connect(frame.get(), &Tfrm_Main::programEnded, [&ended] { ended = true; });
        host.at(3000, [&] { frame->action("Rufe/All Ships call")->trigger(); });
        // code = code copies the key code into each lambda, so every callback keeps its own value
        // after the loop moves on.
        for (const auto& [t, code] : c.keys) host.at(t, [&ctl, code = code] { ctl.device().put_puffer(code); });
        if (c.distress_held)
            host.at(5000, [&ctl] {
                ctl.device().set_pressed(PanelKey::Distress, true);
                ctl.device().put_puffer(kDistressKey);
            });
        // In every state the engine must still be running at 6500 ms, and one close must end it
        // within 500 ms of host time.
        host.at(6500, [&] {
            EXPECT_TRUE(ctl.engine_running());
            frame->close();   // once
        });
        ctl.start_device();   // returns when the device loop has ended
        EXPECT_LT(host.now_ms(), 7000);
        // Lets pending events run before the end of the program is checked.
        QCoreApplication::processEvents();
        EXPECT_TRUE(ended);
        EXPECT_TRUE(frame->finished());
        EXPECT_FALSE(frame->isVisible());
        frame.reset();

        auto again = start();
        ASSERT_TRUE(again);
        EXPECT_EQ(again->instance_digit(), '1');
        // The call received during the run is still in the call memory after the restart.
        EXPECT_EQ(again->lists().other[0].type, 4) << "the all-ships call is kept";
        again.reset();
        // Removing the call memory makes the next case start with empty lists.
        QFile::remove(folder() + "DSCGannetCT.001");
    }
}

// A digit typed into the text window goes to the device as waiting key 7 and leaves the text
// empty. Ctrl+C stays with the text and leaves no waiting key, which reads as 0.
TEST_F(FrameTest, KeysTypedInThePlainTextWindowReachTheRadio) {
    auto frame = start();
    frame->show();
    QPlainTextEdit* memo = frame->text_window().Memo1;
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, Qt::Key_7, Qt::NoModifier, "7");
        QCoreApplication::sendEvent(memo, &e);
    }
    EXPECT_EQ(frame->controller().device().take_waiting_key(), 7);
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);   // copying stays with the text
    QCoreApplication::sendEvent(memo, &copy);
    EXPECT_EQ(frame->controller().device().take_waiting_key(), 0);
}

// Visible menu titles carry & access marks, so Alt+R opens Rufe, while action paths are written
// without the marks.
TEST_F(FrameTest, MenusHaveAccessKeys) {
    auto frame = start();
    QStringList titles;
    for (QAction* a : frame->menuBar()->actions())
        if (a->isVisible()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"&Fenster", "&Einstellungen", "&Rufe", "&Antworten", "&Hilfe", "&Beenden"}));
    EXPECT_EQ(QKeySequence::mnemonic(titles[2]), QKeySequence(Qt::ALT | Qt::Key_R));
    ASSERT_NE(frame->action("Rufe/All Ships call"), nullptr);   // paths without the marks
}

TEST_F(FrameTest, TheWorkAreaScrollsToAChildOutsideIt) {
    auto frame = start();
    frame->resize(600, 400);
    frame->show();
    // The reset places the controller partly outside a 600 x 400 frame.
    frame->action(QString::fromUtf8("Fenster/Zurücksetzen"))->trigger();   // 742 x 560 at (200, 1)
    // Lets the work area lay itself out again before its scroll bars are read.
    QCoreApplication::processEvents();
    auto* area = qobject_cast<QMdiArea*>(frame->centralWidget());
    ASSERT_TRUE(area);
    EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
}

namespace {
// Runs `act` on the settings dialog once it is open, then lets the frame go on.
void with_settings_dialog(Tfrm_Main& frame, std::function<void(Tfrm_sys&)> act) {
    // The zero-delay timer is queued before the trigger, so it fires inside the dialog's modal
    // loop once the dialog is active. The trigger only returns after the dialog closes, so act
    // must close it. ASSERT_TRUE is allowed here because the lambda returns void.
    QTimer::singleShot(0, &frame, [act] {
        auto* dialog = qobject_cast<Tfrm_sys*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        act(*dialog);
    });
    frame.action("Einstellungen")->trigger();
}
}  // namespace

// The dialog's frame rectangle must not overlap the radio's rectangle in screen coordinates, which
// is taken with mapToGlobal.
TEST_F(FrameTest, SettingsDialogOpensBesideTheRadio) {
    auto frame = start();
    frame->move(0, 0);
    frame->resize(1000, 700);
    frame->show();
    frame->controller().setGeometry(10, 10, 420, 360);   // the offscreen screen is 800 x 800: room below
    QRect dialog_at, radio;
    with_settings_dialog(*frame, [&](Tfrm_sys& dlg) {
        dialog_at = dlg.frameGeometry();
        radio = QRect(frame->controller().mapToGlobal(QPoint(0, 0)), frame->controller().size());
        dlg.Button_Abbruch->click();
    });
    EXPECT_FALSE(dialog_at.intersects(radio)) << dialog_at.x() << "," << dialog_at.y();
}

// An empty exchange directory means the settings folder, at start and after the dialog alike.
TEST_F(FrameTest, EmptyExchangeDirectoryIsTheSettingsFolderAlsoAfterTheDialog) {
    // Clearing the exchange directory in the dialog and pressing OK keeps the exchange file in the
    // settings folder; after Cancel, exchange_directory() is still that folder.
    auto frame = start();
    EXPECT_EQ(frame->channel().active_file(), folder() + "RIREZ5.DAT");
    with_settings_dialog(*frame, [](Tfrm_sys& dlg) {
        dlg.Edit_Rirez->clear();
        dlg.Button_OK->click();
    });
    EXPECT_EQ(frame->channel().active_file(), folder() + "RIREZ5.DAT");
    with_settings_dialog(*frame, [](Tfrm_sys& dlg) { dlg.Button_Abbruch->click(); });
    EXPECT_EQ(frame->exchange_directory(), folder());
}
