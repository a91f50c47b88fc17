/*
 * Checks the trainer's main frame offscreen: how instances share a folder, per-instance settings,
 * stored window geometry, menus, practice calls, the settings dialog, the hidden special menu,
 * help, and saving on close. The FulmarFrame fixture gives each test a fresh temporary folder and
 * a TestHost whose clock and random numbers the test drives, and it gathers error boxes into a
 * list instead of showing them. start claims an instance lock and moves it into a new Tfrm_Main,
 * and start_on then switches the engine on. Modal dialogs are worked through when_open, which has
 * to be called before the action that opens the dialog.
 */
#include "device/files.h"
#include "device/ini_file.h"
#include "device/test_host.h"
#include "ui/tfrm_vhf.h"
#include "ui/help_page.h"
#include "ui/message_box.h"
#include "ui/tfrm_controller.h"
#include "ui/tfrm_main.h"
#include "ui/tfrm_info.h"
#include "ui/tfrm_sys.h"
#include "ui/tfrm_text.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

using namespace navlo;
using namespace navlo::fulmar;

namespace {
class FulmarFrame : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TestHost host;
    QStringList boxes;
    // Ends in a slash so that file names can be appended directly, for example ini('2') gives the
    // folder followed by FULMAR2.INI.
    QString folder() const { return dir.path() + '/'; }
    QString ini(QChar digit = '1') const { return folder() + "FULMAR" + digit + ".INI"; }

    // Error boxes land in boxes instead of opening. TearDown puts back an empty handler so that no
    // later box writes into this fixture's list after it is gone.
    void SetUp() override { set_error_box_handler([this](const QString& t) { boxes << t; }); }
    void TearDown() override { set_error_box_handler({}); }

    // Returns nullptr when no lock can be claimed. The frame owns the lock from then on, so once a
    // frame is destroyed a later start can take its instance again.
    std::unique_ptr<Tfrm_Main> start() {
        auto lock = InstanceLock::claim(folder(), fulmar_variant().call_memory_name);
        if (!lock) return nullptr;
        return std::make_unique<Tfrm_Main>(fulmar_variant(), std::move(*lock), folder(), host);
    }
    // Switched on as the engine does at start, without running its loop.
    std::unique_ptr<Tfrm_Main> start_on() {
        auto frame = start();
        frame->engine().request_power(true);
        frame->engine().apply_commands();
        return frame;
    }
};

// Runs `act` on the modal dialog of type T once it is open.
template <typename T>
void when_open(QObject* context, std::function<void(T&)> act) {
    // A zero-time single shot fires at the next pass of the event loop, which is the modal
    // dialog's own loop once the trigger has opened it; at that point activeModalWidget is the
    // dialog.
    QTimer::singleShot(0, context, [act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        act(*dialog);
    });
}
}  // namespace

TEST_F(FulmarFrame, TwoStartsAreTwoStationsAndAThirdIsRefused) {
    auto one = start();
    auto two = start();
    ASSERT_TRUE(one && two);
    // The reason starts at a different value, so the expected message proves that claim set it.
    ClaimFailure why = ClaimFailure::NotWritable;
    EXPECT_FALSE(InstanceLock::claim(folder(), fulmar_variant().call_memory_name, &why));
    EXPECT_EQ(claim_failure_message(why, folder()), "Programm ist bereits zweimal gestartet.");
    // Each caption holds the instance's MMSI and its digit; the first start gets 1 and the second
    // gets 2.
    EXPECT_EQ(one->windowTitle(), "Navlo Fulmar    211001610     1");
    EXPECT_EQ(two->windowTitle(), "Navlo Fulmar    211001620     2");
    EXPECT_EQ(one->settings().path(), ini('1'));
    EXPECT_EQ(two->settings().path(), ini('2'));
    EXPECT_EQ(one->channel().active_file(), folder() + "RIREZ.DAT");

    // A value written by one instance stays with it.
    one->settings().store_int("Controller", "UTCSETTIME", 5);
    // The value went into FULMAR1.INI only, so reading instance 2's file falls back to the default
    // "none".
    EXPECT_EQ(ini_read_string(ini('2'), "Controller", "UTCSETTIME", "none"), "none");

    // Gannet keeps its own lock: both trainers on one computer are instance 1.
    auto gannet = InstanceLock::claim(folder(), "DSCGannetCT.00");
    ASSERT_TRUE(gannet);
    EXPECT_EQ(gannet->digit(), '1');
}

TEST_F(FulmarFrame, UnwritableSettingsFolderGivesTheRightsMessage) {
    // A path whose last part is an ordinary file cannot take files, which makes the claim fail as
    // not writable; the reason is preset to Taken so the check means something.
    const QString blocked = folder() + "file-not-folder/";
    QFile f(folder() + "file-not-folder");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ClaimFailure why = ClaimFailure::Taken;
    EXPECT_FALSE(InstanceLock::claim(blocked, fulmar_variant().call_memory_name, &why));
    EXPECT_EQ(claim_failure_message(why, blocked),
              QString::fromUtf8("Sie haben keine Schreibrechte in dem Programm-Verzeichnis: \n") + blocked);
}

TEST_F(FulmarFrame, FrameAndChildrenTakeTheirDefaultsAndStoredGeometry) {
    {
        auto frame = start();
        // The defaults used when no geometry is stored: an 800 x 522 frame, the radio at (1, 1),
        // the controller beside it at (444, 1), and the text window below at (5, 330).
        EXPECT_EQ(frame->size(), QSize(800, 522));
        EXPECT_EQ(frame->controller().pos(), QPoint(444, 1));
        EXPECT_EQ(frame->radio().pos(), QPoint(1, 1));
        EXPECT_EQ(frame->text_window().pos(), QPoint(5, 330));
        EXPECT_FALSE(frame->sound_card()) << "no audio output here";
    }
    ini_write_int(ini(), "Windows", "M_TOP", 77);
    ini_write_int(ini(), "Windows", "M_LEFT", 55);
    ini_write_int(ini(), "Windows", "M_Width", 640);
    auto frame = start();
    EXPECT_EQ(frame->pos(), QPoint(55, 77));
    EXPECT_EQ(frame->width(), 640);
    frame.reset();
    // With "nein" stored under key A of the windows section, written here in lower case, the next
    // start returns to (0, 0) and the default size, although the stored top, left and width are
    // still in the file.
    ini_write_string(ini(), "windows", "A", "nein");
    frame = start();
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
    EXPECT_EQ(frame->size(), QSize(800, 522));
}

TEST_F(FulmarFrame, MenusInTheirOrderWithTheirItems) {
    auto frame = start();
    QStringList top;
    for (QAction* a : frame->menuBar()->actions()) top << a->text();
    EXPECT_EQ(top, (QStringList{"&Beenden", "&Einstellungen", "&Rufe", "&Antworten", "&Fenster", "&Sonderfunktionen", "&Hilfe"}));
    QStringList rufe;
    // Separators are written as "-", so their places in the menu are checked too.
    for (QAction* a : frame->menu("Rufe")->actions()) rufe << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(rufe, (QStringList{"&Individual call", "&All Ships call", "&Position request", "&Group Call", "-",
                                 "&Distress call", "Distress &Relay"}));
    // An item is found by its menu path, and deeper submenus are joined with further slashes.
    // fromUtf8 keeps the umlaut in Funkgerät.
    for (const char* path : {"Rufe/Individual call/Routine", "Rufe/Individual call/Safety", "Antworten/Position reply",
                             "Antworten/Individual Call/Able", "Antworten/Individual Call/Unable",
                             "Antworten/Distress acknowledge", "Fenster/Controller", QT_TR_NOOP("Fenster/Funkgerät"),
                             "Fenster/Klartextausgabe", "Sonderfunktionen/Controller", "Sonderfunktionen/VHF",
                             "Sonderfunktionen/S/W", "Hilfe/Info", "Hilfe/Hilfe"})
        EXPECT_TRUE(frame->action(QString::fromUtf8(path))) << path;
    // The special-functions menu is hidden unless QUILL.INI turns it on, as in the test of the
    // hidden menu.
    EXPECT_FALSE(frame->menu("Sonderfunktionen")->menuAction()->isVisible());
}

TEST_F(FulmarFrame, WindowMenuBringsChildrenBackAndInfoNamesTheProgram) {
    auto frame = start();
    frame->show();
    frame->radio().showMinimized();
    frame->controller().showMinimized();
    frame->action(QString::fromUtf8("Fenster/Funkgerät"))->trigger();
    EXPECT_FALSE(frame->radio().isMinimized());
    frame->action("Fenster/Controller")->trigger();
    EXPECT_FALSE(frame->controller().isMinimized());
    frame->controller().close();
    // Closing a child window only minimises it, which is why the Fenster items can always bring it
    // back.
    EXPECT_TRUE(frame->controller().isMinimized()) << "children are minimised, never closed";

    // Queued before the trigger, because triggering Info runs the dialog modally and does not
    // return until OK is clicked.
    when_open<Tfrm_info>(frame.get(), [](Tfrm_info& info) {
        EXPECT_EQ(info.findChild<QLabel*>("product")->text(), "Navlo Fulmar");
        EXPECT_EQ(info.findChild<QLabel*>("version")->text(), "Version 3.35");
        info.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    frame->action("Hilfe/Info")->trigger();
}

TEST_F(FulmarFrame, PracticeItemsInjectOnlyWhileOnAndGroupCallNeedsAGroupAmongTheFirstTwenty) {
    // Group 21 lies past the first twenty entries, so on its own it does not enable Group Call.
    // POWERON set to "Nein" makes the first frame start switched off.
    ini_write_string(ini(), "Controller", "GRPMMSI21", "029999999");
    ini_write_string(ini(), "Controller", "POWERON", "Nein");
    {
        auto frame = start();
        frame->action("Rufe/All Ships call")->trigger();
        EXPECT_FALSE(frame->channel().call_pending()) << "off";
        // aboutToShow is emitted by hand because the enabled state of the items is worked out just
        // before the menu opens.
        frame->menu("Rufe")->aboutToShow();
        EXPECT_FALSE(frame->action("Rufe/Group Call")->isEnabled());
    }
    ini_write_string(ini(), "Controller", "GRPMMSI20", "021100000");
    auto frame = start_on();
    frame->menu("Rufe")->aboutToShow();
    EXPECT_TRUE(frame->action("Rufe/Group Call")->isEnabled());
    // The scripted random numbers fix the choices the injected call depends on, so its address,
    // own ID and channel are fixed too.
    host.script_random({1, 2, 1});
    frame->action("Rufe/Group Call")->trigger();
    ASSERT_TRUE(frame->channel().call_pending());
    const CallRecord call = frame->channel().take_call();
    EXPECT_EQ(call.address, "021100000");
    EXPECT_EQ(call.self_id, "211567330");
    EXPECT_EQ(call.channel, 10);
}

TEST_F(FulmarFrame, SettingsDialogHasFulmarsOptionsAndTheCaptionFollowsTheMmsi) {
    auto frame = start();
    // The sound-card check reports failure, so checking the sound-card box and pressing OK gives
    // the error box and leaves the card off.
    frame->set_sound_card_check([] { return false; });
    when_open<Tfrm_sys>(frame.get(), [](Tfrm_sys& dlg) {
        EXPECT_FALSE(dlg.Edit_ATIS->isVisible());
        // Of the four options, index 3 is Version 2005 and is checked by default. While it is
        // checked, options 0 and 1 are disabled, and checking it again clears both.
        ASSERT_EQ(dlg.CheckBox_Options.size(), 4);
        QCheckBox* kal = dlg.CheckBox_Options[0];
        QCheckBox* ckf = dlg.CheckBox_Options[1];
        QCheckBox* v2005 = dlg.CheckBox_Options[3];
        EXPECT_EQ(v2005->text(), "Version 2005");
        EXPECT_TRUE(v2005->isChecked());
        EXPECT_FALSE(kal->isEnabled()) << "2005 is on by default";
        v2005->setChecked(false);
        kal->setChecked(true);
        ckf->setChecked(true);
        v2005->setChecked(true);
        EXPECT_FALSE(kal->isChecked());
        EXPECT_FALSE(ckf->isChecked());
        EXPECT_FALSE(kal->isEnabled());
        EXPECT_FALSE(ckf->isEnabled());
        dlg.CheckBox_SoundCard->setChecked(true);
        dlg.MaskEdit_MMSI->setText("211999990");
        dlg.Button_OK->click();
    });
    frame->open_settings_dialog();
    EXPECT_EQ(boxes, QStringList{"Soundkarte konnte nicht aktiviert werden."});
    EXPECT_FALSE(frame->sound_card());
    EXPECT_EQ(frame->windowTitle(), "Navlo Fulmar    211999990     1");

    // Another instance's dialog is not the only way the MMSI changes: "Abbruch" rebuilds the caption too.
    frame->settings().set_text("Controller", "MMSI", "211888880");
    when_open<Tfrm_sys>(frame.get(), [](Tfrm_sys& dlg) { dlg.Button_Abbruch->click(); });
    frame->open_settings_dialog();
    EXPECT_EQ(frame->windowTitle(), "Navlo Fulmar    211888880     1");
}

TEST_F(FulmarFrame, HiddenMenuSavesTheFramedDisplayAndRemembersTheFolder) {
    // The TEST/SW flag in QUILL.INI is what makes the special-functions menu visible.
    ini_write_bool(folder() + "QUILL.INI", "TEST", "SW", true);
    ini_write_string(ini(), "WINDOWS", "SCALE", "NEIN");   // the full-size display, whatever the screen
    auto frame = start_on();
    EXPECT_TRUE(frame->menu("Sonderfunktionen")->menuAction()->isVisible());
    EXPECT_EQ(frame->framed_radio().size(), QSize(238, 70));

    QDir(folder()).mkdir("bilder");
    const QString target = folder() + "bilder/Controller.BMP";
    when_open<QFileDialog>(frame.get(), [&](QFileDialog& dlg) {
        EXPECT_EQ(dlg.defaultSuffix(), "BMP");
        dlg.selectFile(target);
        // accept is reached through the meta-object system, which calls it as a slot on the open
        // dialog.
        QMetaObject::invokeMethod(&dlg, "accept");
    });
    frame->action("Sonderfunktionen/Controller")->trigger();
    const QImage saved(target);
    ASSERT_EQ(saved.size(), QSize(256, 134));
    // The corners and edge midpoints of the saved 256 x 134 image must be black, and the pixel at
    // (3, 3) must be the display's yellow.
    for (const QPoint p : {QPoint(0, 0), QPoint(255, 0), QPoint(0, 133), QPoint(255, 133), QPoint(128, 0), QPoint(0, 67)})
        EXPECT_EQ(saved.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
    EXPECT_EQ(saved.pixelColor(3, 3), QColor(Qt::yellow));
    // The folder chosen is remembered in QUILL.INI without a trailing slash.
    EXPECT_EQ(ini_read_string(folder() + "QUILL.INI", "DSC_Fulmar", "SAVEPATH", ""), folder() + "bilder");

    frame->action("Sonderfunktionen/S/W")->trigger();
    // The S/W item switches the framed display to a white background.
    EXPECT_EQ(frame->framed_controller().pixelColor(3, 3), QColor(Qt::white));
}

TEST_F(FulmarFrame, F1OpensTheContentsPageAndThePagesLieBesideTheProgram) {
    auto frame = start();
    QStringList opened;
    // The opener stands in for the browser: it records the file it is given and reports success.
    frame->set_help_opener([&opened](const QString& file) {
        opened << file;
        return true;
    });
    frame->show();
    EXPECT_EQ(frame->action("Hilfe/Hilfe")->shortcut(), QKeySequence(Qt::Key_F1));
    frame->action("Hilfe/Hilfe")->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("Hilfe/FULMAR/Inhalt.htm")) << opened[0].toStdString();
    for (const char* topic : {"Inhalt", "Controller-Optionen", "Computer-Optionen"})
        EXPECT_FALSE(find_help_page(program_folder(), "FULMAR", topic).isEmpty()) << topic;
}

// Closing while the engine waits in its pump: the engine returns first, then
// everything is saved and the instance released; a restart finds it all.
TEST_F(FulmarFrame, ClosingWhileTheEngineRunsSavesEverythingAndARestartRestoresIt) {
    ini_write_int(ini(), "VHF", "CALL_SEA", 72);
    {
        auto frame = start();
        // The radio starts on the channel stored as CALL_SEA.
        EXPECT_EQ(frame->engine().radio().number(), 72) << "the radio starts on its call channel";
        frame->show();
        frame->move(30, 40);
        frame->resize(700, 500);
        frame->radio().move(12, 14);
        CallRecord received;
        received.self_id = "211333330";
        received.type = 2;
        CallLists::push_front(frame->lists().other, received);
        CallRecord alert;
        alert.self_id = "211555550";
        alert.type = 1;
        CallLists::push_front(frame->lists().distress, alert);
        bool ended = false;
        // Runs when the TestHost clock reaches 1000 ms, while the engine is running. The press and
        // release are queued the way the window queues them, and the HILO "Ja" saved later comes
        // from them.
        host.at(1000, [&] {   // a click on HI/LO, queued like the window's
            frame->engine().request_radio({RadioInput::Press, RadioKey::HiLo});
            frame->engine().request_radio({RadioInput::Release, RadioKey::HiLo, 1});
        });
        QObject::connect(frame.get(), &Tfrm_Main::programEnded, [&ended] { ended = true; });
        host.at(2000, [&] {
            EXPECT_TRUE(frame->engine_running());
            EXPECT_TRUE(frame->engine().power_on()) << "POWERON";
            // Closed once only. While the engine is still on the stack the frame is not finished,
            // so saving waits until the engine has returned.
            frame->close();   // once
            EXPECT_FALSE(frame->finished()) << "not while the engine is on the stack";
        });
        // The engine returns shortly after the close at 2000 ms, so the clock stays under 2200.
        frame->start_engine();   // returns when the engine has returned
        EXPECT_LT(host.now_ms(), 2200);
        // programEnded and the finished state only arrive after the event loop runs once more.
        QCoreApplication::processEvents();
        EXPECT_TRUE(ended);
        EXPECT_TRUE(frame->finished());
        EXPECT_FALSE(frame->isVisible());
    }
    // Written on close: a 4000-byte file beside the settings, the program's own path in QUILL.INI,
    // and the window state, controller and radio values in FULMAR1.INI.
    EXPECT_EQ(QFileInfo(folder() + "DSCFulmarCT.001").size(), 4000);
    EXPECT_EQ(ini_read_string(folder() + "QUILL.INI", "PFADE", "TRIMBO", ""), QCoreApplication::applicationFilePath());
    EXPECT_EQ(ini_read_string(ini(), "Windows", "WSTATE", ""), "NOR");
    EXPECT_EQ(ini_read_string(ini(), "Controller", "DIST_NAT", ""), "1");
    EXPECT_EQ(ini_read_string(ini(), "VHF", "HILO", ""), "Ja");

    auto frame = start();
    ASSERT_EQ(frame->instance_digit(), '1');
    EXPECT_EQ(frame->pos(), QPoint(30, 40));
    EXPECT_EQ(frame->size(), QSize(700, 500));
    EXPECT_EQ(frame->radio().pos(), QPoint(12, 14));
    EXPECT_EQ(frame->settings().integer("VHF", "CALL_SEA"), 72);
    EXPECT_TRUE(frame->engine().radio().high_low());
    // Each list keeps what was pushed to its front at index 0, and the slot after it stays empty;
    // the sent list, never touched, is empty.
    EXPECT_EQ(frame->lists().other[0].self_id, "211333330");
    EXPECT_TRUE(frame->lists().other[1].is_empty_slot());
    EXPECT_EQ(frame->lists().distress[0].self_id, "211555550");
    EXPECT_TRUE(frame->lists().sent[0].is_empty_slot());
}

TEST_F(FulmarFrame, KeysTypedInThePlainTextWindowWorkTheController) {
    auto frame = start_on();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c");
    QApplication::sendEvent(&frame->text_window(), &press);
    // The same key with Control held is the window's copy shortcut, so it must not reach the
    // engine.
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "c");
    QApplication::sendEvent(&frame->text_window(), &copy);
    ASSERT_TRUE(frame->engine().keypressed());
    // The plain C was forwarded as code 15. The second keypressed check shows that Ctrl+C added
    // nothing to the queue.
    EXPECT_EQ(frame->engine().readkey(), 15) << "C is CALL";
    EXPECT_FALSE(frame->engine().keypressed()) << "Ctrl+C stays with the text window";
}
