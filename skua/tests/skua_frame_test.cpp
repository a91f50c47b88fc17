/*
 * Tests the main window Tfrm_main as SkuaStation starts it, with the options dialog Tfrm_optionen.
 * SkuaStation supplies a private folder, writes the INI the window reads at start, and runs a
 * simulated host clock (st.host) that scheduled callbacks and tone timing follow. The frame tests
 * check the menus in the default German and in English, help item visibility, when answer items
 * are enabled, and when the tone tick runs fast. They also check window places read from and saved
 * to the INI, the close question, the /DEBUG notice and removal of the shared exchange file. Boxes
 * swaps the message box handlers for recorders, so no dialog blocks a test.
 */
#include "device/files.h"
#include "device/ini_file.h"
#include "skua_station.h"
#include "ui/help_page.h"
#include "ui/message_box.h"
#include "ui/tfrm_controller.h"
#include "ui/tfrm_funkgeraet.h"
#include "ui/tfrm_optionen.h"
#include "ui/tfrm_text.h"

#include "tests/qt_gtest_printers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTabWidget>

using namespace navlo;
using namespace navlo::skua;

namespace {

// Hidden actions are left out; the panel's own menu is on the bar but hidden.
QStringList visible_titles(const QMenuBar* bar) {
    QStringList titles;
    for (QAction* a : bar->actions())
        if (a->isVisible()) titles << a->text();
    return titles;
}

// Every item below `menu` as "Sub/Item".
QStringList leaves(const QMenu* menu, const QString& prefix = {}) {
    QStringList out;
    for (QAction* a : menu->actions()) {
        const QString path = prefix + a->text();
        if (a->menu()) out << leaves(a->menu(), path + '/');
        else out << path;
    }
    return out;
}

// Message boxes answered and recorded instead of shown.
struct Boxes {
    QStringList shown, asked;
    bool answer = true;
    Boxes() {
        set_error_box_handler([this](const QString& t) { shown << t; });
        set_question_box_handler([this](const QString& t) {
            asked << t;
            return answer;
        });
    }
    ~Boxes() {
        set_error_box_handler({});
        set_question_box_handler({});
    }
};

// Processes several rounds of pending events, so queued work such as the programEnded signal after
// a close has run before the checks.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

TEST(SkuaFrame, MenusInBothLanguages) {
    // The call and answer items read the same in both languages; only the top-level and window
    // captions change.
    const QStringList calls = {
        "&selective call/&routine", "&selective call/&saftey", "&selective call/&urgency",
        "&all ship's call/&routine", "&all ship's call/&saftey", "&all ship's call/&urgency",
        "&distress call", "&distress relay call/&all", "&distress relay call/&selective",
        "&special call/&group", "&special call/&area", "&special call/&polling",
        "&special call/&position request", "&special call/&medical", "&special call/&neutral"};
    const QStringList answers = {"&able", "&unable", "&distress acknowledge", "&relay acknowledge"};
    struct Row {
        QByteArray ini;
        QStringList titles;
        QStringList windows;
        QString caption_rufe, caption_antworten, caption_fenster, text_window;
    };
    // An empty INI gives the German captions; SPRACHE=1 in [OPTIONS] gives the English ones.
    const Row rows[] = {
        {"",
         {"&Beenden", "&Optionen", "&Antworten", "&Rufe", "&Fenster", "&Hilfe"},
         {"&Anordnen", "&1 Controller", QString::fromUtf8("&2 Funkgerät"), "&3 Klartextausgabe"},
         "Rufe", "Antworten", "Fenster", "Klartext-Ausgabe"},
        {"[OPTIONS]\nSPRACHE=1\n",
         {"Cl&ose", "&Options", "&Answers", "&Calls", "&Windows", "&Help"},
         {"Arrange", "&1 Controller", "&2 Transmitter", "&3 Textoutput"},
         "Calls", "Answers", "Windows", "Textoutput"},
    };
    for (const Row& r : rows) {
        SkuaStation st;
        st.write_ini(r.ini);
        Tfrm_main& frame = st.start();
        EXPECT_EQ(frame.windowTitle(), "Navlo Skua");
        EXPECT_EQ(visible_titles(frame.menuBar()), r.titles) << "the panel's menu stays hidden";
        EXPECT_EQ(leaves(frame.menu(r.caption_rufe)), calls);
        EXPECT_EQ(leaves(frame.menu(r.caption_antworten)), answers);
        EXPECT_EQ(leaves(frame.menu(r.caption_fenster)), r.windows);
        EXPECT_EQ(frame.text_window().windowTitle(), r.text_window);
        // action() looks items up by caption path without the '&' markers.
        EXPECT_NE(frame.action(r.caption_rufe + "/special call/position request"), nullptr);
    }
}

TEST(SkuaFrame, HelpItemOnlyWithItsPage) {
    // The Hilfe item is shown only when Hilfe/DSC_Skua/Inhalt.htm exists under the program folder
    // given to start; an empty file is enough. Info is always shown.
    for (const bool page : {false, true}) {
        SkuaStation st;
        const QString program = st.folder() + "programm/";
        QDir().mkpath(program + "Hilfe/DSC_Skua");
        if (page) {
            QFile f(program + "Hilfe/DSC_Skua/Inhalt.htm");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        Tfrm_main& frame = st.start({}, program);
        ASSERT_NE(frame.action("Hilfe/Hilfe"), nullptr);
        EXPECT_EQ(frame.action("Hilfe/Hilfe")->isVisible(), page);
        EXPECT_TRUE(frame.action("Hilfe/Info")->isVisible());
    }
}

// Every topic the program opens has its page beside the program.
TEST(SkuaFrame, EveryHelpTopicHasAPage) {
    // Looks in the real program folder, not a test folder, so the pages installed beside the
    // program are checked.
    for (const char* topic : {"Inhalt", "Controller-Optionen", "Computer-Optionen", "Bedienteil"})
        EXPECT_FALSE(find_help_page(program_folder(), kHelpFolder, topic).isEmpty()) << topic;
}

TEST(SkuaFrame, AnswersToOwnCallsWaitForATransmittedCall) {
    SkuaStation st;
    Tfrm_main& frame = st.start();
    // With nothing transmitted, able and unable stay disabled while the two acknowledgements are
    // always available.
    frame.update_answer_items();
    EXPECT_FALSE(frame.action("Antworten/able")->isEnabled());
    EXPECT_FALSE(frame.action("Antworten/unable")->isEnabled());
    EXPECT_TRUE(frame.action("Antworten/distress acknowledge")->isEnabled());
    EXPECT_TRUE(frame.action("Antworten/relay acknowledge")->isEnabled());

    frame.device().state().transmitted[0] = call_to("211000002", "211162410");
    // Emitting aboutToShow makes the menu refresh its items, as opening it would.
    emit frame.menu("Antworten")->aboutToShow();
    EXPECT_TRUE(frame.action("Antworten/able")->isEnabled());
    EXPECT_TRUE(frame.action("Antworten/unable")->isEnabled());
}

TEST(SkuaFrame, TheToneTickRunsFastOnlyWhileSomethingSoundsOrAKeyIsHeld) {
    SkuaStation st;
    Tfrm_main& frame = st.start({"/TEST"});
    int wanted = 0;
    QObject::connect(&frame, &Tfrm_main::fastTickWanted, [&wanted] { ++wanted; });
    // With nothing sounding and no key held, the tick stays at kIdleTickMs and model_changed asks
    // for nothing.
    EXPECT_EQ(frame.tick(), kIdleTickMs);
    frame.model_changed();
    EXPECT_EQ(wanted, 0);

    // A received all-ships call wakes the device with kCallReceived, and its alarm should ask for
    // the fast tick once, on the next model_changed.
    frame.device().inject_received(call_to(kAllShips, "211000009", 5));
    EXPECT_EQ(frame.device().wait_key(), kCallReceived);
    frame.model_changed();   // the screen that shows the call
    EXPECT_EQ(wanted, 1) << "the alarm wants the fast tick at once";
    EXPECT_EQ(frame.tick(), kToneTickMs);
    frame.device().clear_alarm();
    EXPECT_EQ(frame.tick(), kIdleTickMs);

    QKeyEvent down(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier);
    // Pressing a key on the panel asks for the fast tick by itself, without model_changed.
    QCoreApplication::sendEvent(frame.controller().panel(), &down);
    EXPECT_EQ(wanted, 2);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_3, Qt::NoModifier);
    QCoreApplication::sendEvent(frame.controller().panel(), &up);
    EXPECT_EQ(frame.tick(), kToneTickMs) << "the release is timed";
    // After 100 ms of host time the release has been handled and the tick falls back to idle.
    st.host.advance(100);
    EXPECT_EQ(frame.tick(), kIdleTickMs);
}

TEST(SkuaFrame, ArrangeAndHandEditedPlaces) {
    SkuaStation st;
    // WITH=0 is an unusable size, so the frame takes its default place: 435 by 380 at (200, 99).
    // The expectations read -30 as 30, -7 as 7 and the smallest int as 0.
    st.write_ini("[FS]\nSTAT=N\nTOP=10\nLEFT=20\nWITH=0\nHEIGHT=300\n"
                 "[FENSTER]\nCONTROLERT=-2147483648\nCONTROLERL=-30\nKTEXTT=-7\n");
    Tfrm_main& frame = st.start();
    EXPECT_EQ(frame.geometry().size(), QSize(435, 380)) << "a width of 0 takes the default place";
    EXPECT_EQ(frame.pos(), QPoint(200, 99));
    EXPECT_EQ(frame.controller().pos(), QPoint(30, 0));
    EXPECT_EQ(frame.text_window().y(), 7);

    // arrange puts the controller at the origin, the radio below it at y 219, and the text window
    // at (448, 219), 352 by 305.
    frame.arrange();
    EXPECT_EQ(frame.controller().pos(), QPoint(0, 0));
    EXPECT_EQ(frame.radio().pos(), QPoint(0, 219));
    EXPECT_EQ(frame.text_window().geometry(), QRect(448, 219, 352, 305));

    SkuaStation placed;
    placed.write_ini("[FS]\nSTAT=N\nTOP=10\nLEFT=20\nWITH=500\nHEIGHT=300\n");
    // A usable place from the INI is taken as it is.
    EXPECT_EQ(placed.start().geometry(), QRect(20, 10, 500, 300));
    SkuaStation off_screen;
    off_screen.write_ini("[FS]\nSTAT=N\nTOP=90000\nLEFT=20\nWITH=500\nHEIGHT=300\n");
    // A top of 90000 is off screen, so the default place is used, the same as for WITH=0.
    EXPECT_EQ(off_screen.start().geometry(), QRect(200, 99, 435, 380));
}

TEST(SkuaOptionsDialog, ShowsAndReturnsEveryControl) {
    const SkuaOptions rows[] = {
        {},
        {.gps = true, .utc_difference = -23, .channel_handling = 2, .controller_version = 0, .hardware_key = true,
         .text_language = 1, .tones = false, .standard_colours = false, .three_d = false},
        {.utc_difference = 23, .channel_handling = 4},
        {.channel_handling = 3, .text_language = 2},
    };
    // Each row must come back unchanged through the controls, covering both ends of the UTC
    // difference and several channel handling and language choices.
    for (const SkuaOptions& o : rows) {
        Tfrm_optionen dialog(o, false);
        EXPECT_EQ(dialog.options(), o);
    }

    // Each control changes its own value only.
    Tfrm_optionen d(SkuaOptions{}, false);
    d.gps_box()->setChecked(true);
    d.utc_box()->setValue(5);
    d.channel_group()->button(4)->setChecked(true);
    d.version_group()->button(0)->setChecked(true);
    d.hardware_key_box()->setChecked(true);
    d.language_group()->button(1)->setChecked(true);
    d.tones_box()->setChecked(false);
    d.colours_group()->button(0)->setChecked(true);
    d.keys_group()->button(0)->setChecked(true);
    EXPECT_EQ(d.options(), (SkuaOptions{.gps = true, .utc_difference = 5, .channel_handling = 4, .controller_version = 0,
                                        .hardware_key = true, .text_language = 1, .tones = false,
                                        .standard_colours = false, .three_d = false}));
    // Without the English flag the texts are German, and the help topic follows the tab shown.
    EXPECT_EQ(d.windowTitle(), "Programm-Einstellungen");
    EXPECT_EQ(d.help_topic(), "Controller-Optionen");
    d.pages()->setCurrentIndex(1);
    EXPECT_EQ(d.help_topic(), "Computer-Optionen");
    EXPECT_EQ(d.pages()->tabText(1), "Computer-Umgebung");
    EXPECT_FALSE(d.language_box()->isHidden());

    // The second constructor argument selects English texts and hides the language choice.
    Tfrm_optionen english(SkuaOptions{}, true);
    EXPECT_EQ(english.windowTitle(), "Programm settings");
    EXPECT_TRUE(english.language_box()->isHidden());
    EXPECT_EQ(english.gps_box()->text(), "GPS connectet to DSC-Controller");
    EXPECT_EQ(english.tones_box()->text(), "create sound");
    EXPECT_EQ(english.pages()->tabText(1), "Computer");
}

TEST(SkuaOptionsDialog, OkStoresTheValuesAndANewColourSchemeWaitsForARestart) {
    Boxes boxes;
    SkuaStation st;
    Tfrm_main& frame = st.start({"/TEST"});
    const QString ini = st.folder() + "DSC_Skua.INI";
    const SkuaOptions o{.gps = true, .utc_difference = 3, .channel_handling = 3, .controller_version = 0,
                        .text_language = 1, .tones = false, .standard_colours = false, .three_d = false};
    // Default colours and 3D keys are switched off here, so the colour notice must appear once.
    frame.apply_options(o);

    EXPECT_EQ(boxes.shown, QStringList{"Die neuen Farbeinstellungen werden erst beim Neustart aktiviert"});
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("CONTROLLER= 8507861\n")) << "right-aligned in 8 characters";
    EXPECT_TRUE(text.contains("CONTRDISPLAY=   49087\n"));
    EXPECT_EQ(ini_read_string(ini, "FARBEN", "STANDARD", ""), "Nein");
    EXPECT_EQ(ini_read_string(ini, "OPTIONS", "SOUND", ""), "Nein");
    EXPECT_EQ(ini_read_string(ini, "OPTIONS", "KEYS", ""), "Nein");
    // The key look, the radio's 3D state and the tones change at once, but the panel keeps its
    // yellow until the next start.
    EXPECT_FALSE(frame.controller().look().three_d) << "the keys change at once";
    EXPECT_FALSE(frame.radio().three_d());
    EXPECT_FALSE(frame.tones().tones_on());
    EXPECT_EQ(frame.controller().look().panel, QColor(255, 255, 0)) << "colours change at the next start";

    // The device's values reach the engine at its next step.
    st.host.at(500, [&] {
        const DeviceState& s = frame.device().state();
        EXPECT_EQ(s.gps, 1);
        EXPECT_EQ(s.utc_difference, 3);
        EXPECT_EQ(s.channel_handling, 3);
        EXPECT_EQ(s.controller_version, 0);
        EXPECT_EQ(s.language, 1);
        EXPECT_EQ(frame.device().natures().count(), 10) << "the old version's natures";
        frame.request_close();
    });
    frame.controller().start_device();
    EXPECT_FALSE(frame.controller().engine_running());

    // The same scheme again: nothing to restart for.
    boxes.shown.clear();
    // Applying the same options a second time shows no notice, since the colour scheme is
    // unchanged.
    frame.apply_options(o);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST(SkuaFrame, ClosingAsksNoKeepsTheDeviceRunningYesSavesAndEnds) {
    Boxes boxes;
    SkuaStation st;
    Tfrm_main& frame = st.start({"/TEST"});
    frame.show();
    int menu_keys = 0;
    bool in_menu = false;
    // Menu 5 blocks in wait_reset; in_menu shows whether the close unwound it.
    frame.device().set_menu(5, [&] {
        ++menu_keys;
        in_menu = true;
        frame.device().show("LCD contrast up  : 2", "LCD contrast down: 8");
        frame.device().wait_reset();
        in_menu = false;
    });
    bool ended = false;
    QObject::connect(&frame, &Tfrm_main::programEnded, [&ended] { ended = true; });
    st.host.at(1000, [&] {
        // Answering No keeps the device loop running, which the key at 2000 ms proves by entering
        // menu 5.
        boxes.answer = false;
        frame.action("Beenden")->trigger();
    });
    st.host.at(2000, [&] { frame.device().put_key(5); });
    st.host.at(3000, [&] {
        EXPECT_EQ(menu_keys, 1) << "a key after No still acts";
        EXPECT_TRUE(in_menu);
        boxes.answer = true;
        // Closing the window asks the same question; with Yes the loop ends while menu 5 is still
        // waiting.
        frame.close();   // the window's close button asks the same
    });
    frame.controller().start_device();   // returns when the device loop has ended
    // start_device returns soon after the Yes at 3000 ms.
    EXPECT_LT(st.host.now_ms(), 3100);
    EXPECT_FALSE(in_menu) << "the menu unwound";
    EXPECT_EQ(boxes.asked, QStringList({"Programm beenden?", "Programm beenden?"}));
    // programEnded and the hiding of the window come through queued events, hence settle before
    // the checks.
    settle();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(frame.finished());
    EXPECT_FALSE(frame.isVisible());

    // Closing saves the device file SKUA.DAT, the frame and window places in the INI, and this
    // program's path under PFADE/TRIMBO in QUILL.INI.
    const QString ini = st.folder() + "DSC_Skua.INI";
    EXPECT_TRUE(QFile::exists(st.folder() + "SKUA.DAT"));
    EXPECT_EQ(ini_read_string(ini, "FS", "STAT", ""), "N");
    EXPECT_EQ(ini_read_string(ini, "FS", "WITH", ""), QString::number(frame.width()));
    EXPECT_EQ(ini_read_string(ini, "FENSTER", "CONTROLERT", ""), "0");
    EXPECT_EQ(ini_read_string(ini, "FENSTER", "KTEXT", ""), "WSNORMAL");
    EXPECT_EQ(ini_read_string(st.folder() + "QUILL.INI", "PFADE", "TRIMBO", ""), QCoreApplication::applicationFilePath());
    EXPECT_TRUE(boxes.shown.isEmpty()) << "no file message without /DEBUG";
}

TEST(SkuaFrame, DebugNamesTheSettingsFileAtClosing) {
    Boxes boxes;
    SkuaStation st;
    const QString other = st.folder() + "klasse";
    QDir().mkpath(other);
    // /STATION=B2 adds B2 to the INI name, and /DEBUG names that file in a notice while closing.
    Tfrm_main& frame = st.start({"/DEBUG", "/STATION=B2"});
    // request_close ends the program without asking the question.
    frame.request_close();   // no question: the way the termination signals end it
    settle();
    EXPECT_TRUE(boxes.asked.isEmpty());
    EXPECT_EQ(boxes.shown, QStringList{"INI-Datei: " + st.folder() + "DSC_SkuaB2.INI"});
    EXPECT_TRUE(QFile::exists(st.folder() + "DSC_SkuaB2.INI"));
}

TEST(SkuaFrame, TheLastStationToCloseRemovesTheExchangeFile) {
    QTemporaryDir share;
    const QString exchange = share.filePath("SKUAKOM.DAT");
    SkuaStation a, b;
    for (SkuaStation* s : {&a, &b}) {
        // Both stations get the same exchange path through PFADE/KOMDAT and open the exchange
        // directly.
        s->write_ini("[PFADE]\nKOMDAT=" + exchange.toUtf8() + "\n");
        s->start().device().open_exchange();
        ASSERT_TRUE(s->frame->device().exchange().active());
    }
    a.frame->request_close();
    settle();
    // Destroying the first frame must leave the file in place while the other station still holds
    // it; only the second close removes it.
    a.frame.reset();
    EXPECT_TRUE(QFile::exists(exchange)) << "the other station still has it";
    b.frame->request_close();
    settle();
    b.frame.reset();
    EXPECT_FALSE(QFile::exists(exchange));
}
