/*
 * Exercises the auklet main frame and its dialogs: menu layout, the Extras switch, two
 * side-by-side instances, the caption, closing, practice calls per channel group, routine calls
 * through the exchange file, stored geometry, the settings and reset dialogs and the sounds. Each
 * test builds a Frames fixture whose temporary folder holds the instance lock, the per-digit ini
 * files and the exchange folder. The test then starts a Tfrm_main through that lock, seeds or
 * reads ini text and triggers menu actions by path. It checks window state, the settings and the
 * sounds that the TestHost records.
 */
#include "device/auklet_settings.h"
#include "device/sounds.h"
#include "device/test_host.h"
#include "ui/message_box.h"
#include "ui/tfrm_controller.h"
#include "ui/tfrm_einstellungen.h"
#include "ui/tfrm_main.h"
#include "ui/tfrm_reset.h"
#include "ui/tfrm_text.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using namespace navlo;
using namespace navlo::auklet;

namespace {

// Per-test fixture: the temporary folder serves as lock folder and settings folder, so tests share
// no files, and the TestHost stands in for timers and sound playback.
struct Frames {
    QTemporaryDir dir;
    TestHost host;
    // The trailing slash lets callers append file names directly, as in folder() + "QUILL.INI".
    QString folder() const { return dir.path() + '/'; }

    // Returns nullptr when no instance lock can be claimed; otherwise the lock is moved into the
    // frame together with the same folder and host.
    std::unique_ptr<Tfrm_main> start() {
        auto lock = InstanceLock::claim(folder(), QString::fromLatin1(kLockBaseName));
        if (!lock) return nullptr;
        return std::make_unique<Tfrm_main>(std::move(*lock), folder(), host);
    }
    // Seeds the ini of one instance digit; it must run before start() for the frame to read it.
    void write_ini(QChar digit, const QByteArray& text) const {
        QFile f(folder() + auklet_settings_file_name(digit));
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    // A missing file yields an empty array, so a contains() check fails instead of erroring.
    QByteArray ini(QChar digit) const {
        QFile f(folder() + auklet_settings_file_name(digit));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Ends the frame the way "Beenden" does and lets the queued end run.
void close_frame(Tfrm_main& frame) {
    // The end is queued, so up to 20 event-loop rounds are pumped until programEnded arrives;
    // exactly one emission is required.
    int ended = 0;
    QObject::connect(&frame, &Tfrm_main::programEnded, [&ended] { ++ended; });
    frame.request_close();
    for (int i = 0; i < 20 && ended == 0; ++i) QApplication::processEvents();
    ASSERT_EQ(ended, 1);
}

// Replaces the file picker so no modal dialog appears: it records the folder it was started in and
// returns chosen, where an empty string acts as a cancelled choice.
class QuietEinstellungen : public Tfrm_Einstellungen {
public:
    using Tfrm_Einstellungen::Tfrm_Einstellungen;
    QString chosen;
    QString started_in;

protected:
    QString ask_exchange_file(const QString& start) override {
        started_in = start;
        return chosen;
    }
};

}  // namespace

TEST(AukletFrame, MenusInTheirOrderWithTheHiddenExtras) {
    Frames f;
    auto frame = f.start();
    ASSERT_TRUE(frame);
    QStringList titles;
    // Menu texts carry '&' mnemonic markers, which are stripped before comparing titles.
    for (QAction* a : frame->menuBar()->actions()) titles << QString(a->text()).remove('&');
    EXPECT_EQ(titles, QStringList({"Beenden", "Rufe", "Antworten", "Einstellungen", "Fenster", "Extras", "Hilfe"}));
    // Actions are looked up by their slash-separated path of menu titles, including submenus.
    for (const char* path : {"Rufe/Individual Call/Urgency", "Rufe/Distress/Cancel Distress", "Rufe/Test",
                             "Antworten/Individual Acknowledge/Propose New Channel", "Antworten/Distress Acknowledge",
                             "Fenster/Auf Standard setzen", "Extras/Bildschirmcopy", "Hilfe/Info"})
        EXPECT_TRUE(frame->action(QString::fromLatin1(path))) << path;
    // F12 reaches the radio while "Extras" is hidden, and copies the screen while it shows.
    EXPECT_FALSE(frame->extras_visible());
    // While Extras is hidden the screen-copy action has no shortcut, so F12 is not taken from the
    // radio.
    EXPECT_EQ(frame->action("Extras/Bildschirmcopy")->shortcut(), QKeySequence());

    // Ctrl+Alt+E shows the menu and writes the choice at once.
    frame->toggle_extras();
    EXPECT_TRUE(frame->extras_visible());
    EXPECT_EQ(frame->action("Extras/Bildschirmcopy")->shortcut(), QKeySequence(Qt::Key_F12));
    // The toggle is written to the first instance's ini at once, before any close.
    EXPECT_TRUE(f.ini('1').contains("EXTRAS=Ja"));
    close_frame(*frame);
    // A restart after closing reads the stored EXTRAS=Ja and shows the menu again.
    auto again = f.start();
    EXPECT_TRUE(again->extras_visible());
}

// A QUILL.INI in the same folder with [TEST] SW=Ja shows Extras even though the own ini holds no
// EXTRAS key.
TEST(AukletFrame, ExtrasFollowTheClassroomSwitch) {
    Frames f;
    QFile quill(f.folder() + "QUILL.INI");
    ASSERT_TRUE(quill.open(QIODevice::WriteOnly));
    quill.write("[TEST]\nSW=Ja\n");
    quill.close();
    auto frame = f.start();
    EXPECT_TRUE(frame->extras_visible());
}

// Two locks in one folder give digits '1' and '2', each with its own auklet_<digit>.ini; a third
// claim fails.
TEST(AukletFrame, TwoInstancesSideBySide) {
    Frames f;
    auto first = f.start();
    auto second = f.start();
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(f.start());   // a third start is refused
    EXPECT_EQ(first->instance_digit(), QChar('1'));
    EXPECT_EQ(second->instance_digit(), QChar('2'));
    EXPECT_TRUE(first->station().settings_path().endsWith("auklet_1.ini"));
    EXPECT_TRUE(second->station().settings_path().endsWith("auklet_2.ini"));

    // The default arrangement depends on the digit: the second frame sits at x=655 with width 593,
    // the first at (1,1). Inside the first frame the text window follows the controller with a
    // 5-pixel gap: 5 + 302 + 5 = 312.
    second->set_default_arrangement();
    EXPECT_EQ(second->x(), 655);
    EXPECT_EQ(second->width(), 593);
    first->set_default_arrangement();
    EXPECT_EQ(first->pos(), QPoint(1, 1));
    EXPECT_EQ(first->controller().geometry(), QRect(5, 5, 563, 302));
    EXPECT_EQ(first->text_window().geometry(), QRect(5, 312, 563, 240));
    EXPECT_EQ(first->text_window().windowTitle(), "Klartextausgabe");
}

// The caption joins the variant name and the own MMSI with three spaces; with Version=2 it reads
// DSC-KV6.
TEST(AukletFrame, CaptionShowsTheRadioAndTheOwnMmsi) {
    Frames f;
    f.write_ini('1', "[Controller]\nMMSI=211444440\nVersion=2\n");
    auto frame = f.start();
    EXPECT_EQ(frame->windowTitle(), "DSC-KV6   211444440");
}

// The question-box handler replaces the modal box; returning false answers "no".
TEST(AukletFrame, BeendenAnsweredNoKeepsTheProgramRunning) {
    Frames f;
    auto frame = f.start();
    QString asked;
    set_question_box_handler([&asked](const QString& text) {
        asked = text;
        return false;
    });
    frame->action("Beenden")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(asked, "Programm beenden");
    // Declining leaves both the closing and the finished state unset.
    EXPECT_FALSE(frame->closing());
    EXPECT_FALSE(frame->finished());

    set_question_box_handler([](const QString&) { return true; });
    int ended = 0;
    QObject::connect(frame.get(), &Tfrm_main::programEnded, [&ended] { ++ended; });
    frame->action("Beenden")->trigger();
    for (int i = 0; i < 20 && ended == 0; ++i) QApplication::processEvents();
    // The handler outlives this test, so it is cleared before the checks.
    set_question_box_handler({});
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(frame->finished());
}

// Each case seeds CHANGROUP and checks whether triggering the item leaves a pending call. In the
// ATIS group the whole "Rufe" menu is disabled, and an acknowledgement with no earlier call
// injects nothing.
TEST(AukletFrame, PracticeItemsFollowTheChannelGroup) {
    struct Case {
        int group;
        const char* item;
        bool injected;
    };
    const Case cases[] = {
        {kChannelGroupDsc, "Rufe/All Ships Call/Safety", true},
        {kChannelGroupInt, "Rufe/All Ships Call/Safety", false},
        {kChannelGroupAtis, "Rufe/Distress/Undesignated", false},
        {kChannelGroupInt, "Rufe/Individual Call/Safety", true},
        {kChannelGroupInt, "Antworten/Distress Acknowledge", true},
        {kChannelGroupDsc, "Antworten/Individual Acknowledge/Able to comply", false},   // nothing sent yet
    };
    for (const Case& c : cases) {
        Frames f;
        f.write_ini('1', QStringLiteral("[Controller]\nCHANGROUP=%1\n").arg(c.group).toLatin1());
        auto frame = f.start();
        // Only the ATIS group disables the "Rufe" menu in these cases.
        EXPECT_EQ(frame->menu("Rufe")->menuAction()->isEnabled(), c.group != kChannelGroupAtis) << c.group;
        frame->action(QString::fromLatin1(c.item))->trigger();
        EXPECT_EQ(frame->station().pending().pending, c.injected) << c.item << " in group " << c.group;
    }
}

// A routine call is handed to the routine sink, addressed to the own MMSI with category 1, and
// never sets the pending block.
TEST(AukletFrame, RoutineGoesToTheExchangeFileNotThePendingBlock) {
    Frames f;
    auto frame = f.start();
    std::vector<AukletCallRecord> appended;
    frame->set_routine_sink([&appended](const AukletCallRecord& c) { appended.push_back(c); });
    frame->action("Rufe/Individual Call/Routine")->trigger();
    ASSERT_EQ(appended.size(), 1u);
    EXPECT_EQ(appended[0].to, frame->station().own_mmsi());
    EXPECT_EQ(appended[0].category, 1);
    EXPECT_FALSE(frame->station().pending().pending);

    // Without its folder nothing happens.
    frame->station().settings().set_text(kComputer, "RirezPath", f.folder() + "missing/");
    frame->action("Rufe/Individual Call/Routine")->trigger();
    EXPECT_EQ(appended.size(), 1u);
}

// With the default path the record is appended to auklet/RIREZ.DAT inside the settings folder.
TEST(AukletFrame, RoutineIsAppendedToTheExchangeFileAndHeardByTheOwnStation) {
    Frames f;
    f.write_ini('1', "[Controller]\nCHANGROUP=1\nMMSI=211234560\n");
    auto frame = f.start();
    // Host ticks every kTickMs drive the controller, so advancing host time lets it poll the
    // exchange file.
    f.host.set_tick(KvDevice::kTickMs, [&frame] { frame->controller().tick(); });
    frame->action("Rufe/Individual Call/Routine")->trigger();
    QFile file(f.folder() + "auklet/RIREZ.DAT");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A record occupies 136 bytes.
    ASSERT_EQ(bytes.size(), 136);

    // The sender and the working channel are drawn at random; the rest is fixed.
    QByteArray expected(136, '\0');
    // Strings are stored with a length byte first: 9 followed by the nine MMSI digits.
    expected.replace(0, 10, QByteArray("\x09" "211234560"));
    expected.replace(20, 10, bytes.mid(20, 10));
    expected[30] = 2;   // individual
    expected[31] = 1;   // routine
    expected[32] = bytes[32];
    expected[34] = 1;   // able to comply
    // A length byte of 12 followed by twelve characters.
    expected.replace(40, 13, QByteArray("\x0c" "190101010000"));
    expected.replace(56, 4, QByteArray("\xff\xff\xff\xff"));   // no position time
    expected.replace(64, 4, QByteArray("\xff\xff\xff\xff"));   // no position
    expected.replace(72, 2, QByteArray("\x01" "N"));
    expected.replace(76, 4, QByteArray("\xff\xff\xff\xff"));
    expected.replace(84, 2, QByteArray("\x01" "E"));
    EXPECT_EQ(bytes.toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    // The drawn working-channel byte must be 6, 8 or 10.
    EXPECT_TRUE(QList<int>({6, 8, 10}).contains(bytes[32]));

    // After 1000 ms of host time the own station has picked up its own call: the mask shows
    // RECEIVE and the logged call encodes back to the same bytes.
    f.host.advance(1000);
    EXPECT_EQ(frame->controller().device().mask_path(), "RECEIVE");
    EXPECT_EQ(frame->station().logs().received[0].call.encode(), bytes);
}

// The inner scope destroys the first frame after closing it, before the restart.
TEST(AukletFrame, ClosingAndRestartingRestoresGeometryAndKeys) {
    Frames f;
    QString mmsi;
    {
        auto frame = f.start();
        mmsi = frame->station().own_mmsi();
        frame->setGeometry(40, 50, 600, 500);
        frame->controller().setGeometry(7, 9, 500, 280);
        frame->station().settings().set_int(kController, "VOL", 3);
        close_frame(*frame);
    }
    // The own MMSI is written on close, so the restart keeps it.
    EXPECT_TRUE(f.ini('1').contains("MMSI=" + mmsi.toLatin1()));
    auto frame = f.start();
    EXPECT_EQ(frame->station().own_mmsi(), mmsi);
    // Only the frame's size is compared; the controller's full rectangle is compared.
    EXPECT_EQ(frame->geometry().size(), QSize(600, 500));
    EXPECT_EQ(frame->controller().geometry(), QRect(7, 9, 500, 280));
    EXPECT_EQ(frame->station().settings().integer(kController, "VOL"), 3);
}

// The key TEXT_left is written with that exact spelling. The stored rectangle is applied at the
// first activation only, so a later activation keeps the user's own geometry.
TEST(AukletFrame, TextWindowTakesItsStoredPlaceOnceOnly) {
    Frames f;
    f.write_ini('1', "[WINDOWS]\nTEXT_TOP=100\nTEXT_left=20\nTEXT_HEIGHT=200\nTEXT_WIDTH=300\n");
    auto frame = f.start();
    frame->show();
    frame->area().setActiveSubWindow(&frame->text_window());
    EXPECT_EQ(frame->text_window().geometry(), QRect(20, 100, 300, 200));
    frame->text_window().setGeometry(30, 40, 310, 210);
    frame->area().setActiveSubWindow(&frame->controller());
    frame->area().setActiveSubWindow(&frame->text_window());
    EXPECT_EQ(frame->text_window().geometry(), QRect(30, 40, 310, 210));
}

// With Version=5 the combo shows the KV8 entry; no item text shows its '#' code.
TEST(AukletSettingsDialog, ShowsVariantsWithoutTheirCodeAndStoresTheDigit) {
    Frames f;
    f.write_ini('1', "[Controller]\nMMSI=211444440\nVersion=5\n");
    auto frame = f.start();
    QuietEinstellungen dialog(frame->station().settings(), {}, frame.get());
    dialog.FormShow(false);
    for (int i = 0; i < dialog.ComboBox1->count(); ++i) EXPECT_FALSE(dialog.ComboBox1->itemText(i).contains('#'));
    EXPECT_EQ(dialog.ComboBox1->currentText(), "KV8 gem. Ostra-Handbuch MKV8");

    dialog.ComboBox1->setCurrentIndex(dialog.ComboBox1->findText("KV6 gem. Ostra-Handbuch MKV6"));
    dialog.RadioButton_weiss->setChecked(true);
    // Accepting with the KV6 entry and "weiß" checked stores variant 1 and COLOR=1.
    dialog.BitBtn1Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.black_white());
    EXPECT_EQ(frame->station().variant(), 1);
    EXPECT_TRUE(f.ini('1').contains("COLOR=1"));
    // The frame takes black-and-white from the caller, then after_settings_dialog refreshes the
    // caption.
    frame->set_black_white(dialog.black_white());
    frame->after_settings_dialog();
    EXPECT_EQ(frame->windowTitle(), "DSC-KV6   211444440");
    EXPECT_TRUE(frame->black_white());

    // Opened again, the colour group shows "weiß" while "S/W" is checked.
    QuietEinstellungen again(frame->station().settings(), {}, frame.get());
    // FormShow(true) must check the "weiß" radio button.
    again.FormShow(frame->black_white());
    EXPECT_TRUE(again.RadioButton_weiss->isChecked());
    EXPECT_EQ(again.ComboBox1->currentText(), "KV6 gem. Ostra-Handbuch MKV6");
}

// An eight-digit or empty MMSI is refused: the dialog stays unaccepted, returns to the first page
// and leaves the own MMSI unchanged.
TEST(AukletSettingsDialog, AnIncompleteMmsiKeepsTheDialogOpen) {
    Frames f;
    auto frame = f.start();
    const QString own = frame->station().own_mmsi();
    for (const char* typed : {"21144444", ""}) {
        QuietEinstellungen dialog(frame->station().settings(), {}, frame.get());
        dialog.FormShow(false);
        dialog.PageControl1->setCurrentIndex(1);
        dialog.MaskEdit1->setText(QString::fromLatin1(typed));
        dialog.BitBtn1Click();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << typed;
        EXPECT_EQ(dialog.PageControl1->currentIndex(), 0);
        EXPECT_EQ(frame->station().own_mmsi(), own);
    }
}

// Edit2 shows the settings path as text and tooltip. Browsing starts in the stored RirezPath and
// takes the chosen file's folder with a trailing slash. A cancelled choice keeps the field, and
// accepting stores RirezPath.
TEST(AukletSettingsDialog, BrowsingTakesTheChosenFilesFolder) {
    Frames f;
    f.write_ini('1', "[Computer]\nRirezPath=/srv/alt/\n");
    auto frame = f.start();
    QuietEinstellungen dialog(frame->station().settings(), {}, frame.get());
    dialog.FormShow(false);
    EXPECT_EQ(dialog.Edit2->text(), frame->station().settings_path());
    EXPECT_EQ(dialog.Edit2->toolTip(), frame->station().settings_path());
    dialog.chosen = f.folder() + "klasse/RIREZ.DAT";
    dialog.BitBtn3Click();
    EXPECT_EQ(dialog.started_in, "/srv/alt/");
    EXPECT_EQ(dialog.Edit1->text(), f.folder() + "klasse/");
    dialog.chosen.clear();   // cancelled: the field stays
    dialog.BitBtn3Click();
    EXPECT_EQ(dialog.Edit1->text(), f.folder() + "klasse/");
    dialog.BitBtn1Click();
    EXPECT_TRUE(f.ini('1').contains("RirezPath=" + (f.folder() + "klasse/").toUtf8()));
}

// The exchange file is opened at the first activation from the default folder. A changed RirezPath
// followed by another activation keeps the old file; only after_settings_dialog reopens the file
// in the new folder and resumes reading.
TEST(AukletFrame, TheExchangeFileFollowsTheSettingsDialogOnly) {
    Frames f;
    auto frame = f.start();
    AukletExchange& exchange = frame->station().exchange();
    EXPECT_EQ(exchange.active_file(), f.folder() + "auklet/RIREZ.DAT");   // opened at the first activation
    ASSERT_TRUE(QDir(f.folder()).mkdir("klasse"));
    frame->station().settings().set_text(kComputer, "RirezPath", f.folder() + "klasse/");
    frame->controller().activate();   // another activation changes nothing
    EXPECT_EQ(exchange.active_file(), f.folder() + "auklet/RIREZ.DAT");
    frame->after_settings_dialog();
    EXPECT_EQ(exchange.active_file(), f.folder() + "klasse/RIREZ.DAT");
    EXPECT_TRUE(exchange.reading());
}

// FormShow clears boxes checked beforehand; choice() reports each box separately, and the dialog
// has no close button.
TEST(AukletResetDialog, OpensClearedAndReportsTheBoxes) {
    Tfrm_reset dialog;
    dialog.CheckBox_Individual->setChecked(true);
    dialog.FormShow();
    EXPECT_FALSE(dialog.CheckBox_Individual->isChecked());
    dialog.CheckBox_Group->setChecked(true);
    const ResetChoice c = dialog.choice();
    EXPECT_TRUE(c.group_ids);
    EXPECT_FALSE(c.individual_ids);
    EXPECT_FALSE(c.received_calls || c.transmitted_calls || c.controller_options);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
}

// The noise of an open squelch plays at start with SQL=1. OTHERBEEP=Nein suppresses it, and SQL=2
// plays none.
TEST(AukletSounds, NoiseOfAnOpenSquelchFollowsTheSignalTones) {
    struct Case {
        const char* ini;
        bool noise_played;
    };
    const Case cases[] = {
        {"[Controller]\nSQL=1\n", true},
        {"[Controller]\nSQL=1\nOTHERBEEP=Nein\n", false},
        {"[Controller]\nSQL=2\n", false},
    };
    for (const Case& c : cases) {
        Frames f;
        f.write_ini('1', c.ini);
        auto frame = f.start();
        const bool played = std::any_of(f.host.sounds().begin(), f.host.sounds().end(),
                                        [](const TestHost::Sound& s) { return s.file_name == "Rauschen.mp3"; });
        EXPECT_EQ(played, c.noise_played) << c.ini;
    }

    // Switching the signal tones off in the dialog stops the running noise.
    Frames f;
    // SQL=0 also starts the noise.
    f.write_ini('1', "[Controller]\nSQL=0\n");
    auto frame = f.start();
    ASSERT_TRUE(frame->noise_running());
    ASSERT_TRUE(sound_playing(f.host, Sound::Noise));
    // Turning OTHERBEEP off and then running after_settings_dialog stops the noise that is already
    // playing.
    frame->station().settings().set_flag(kController, "OTHERBEEP", false);
    frame->after_settings_dialog();
    EXPECT_FALSE(sound_playing(f.host, Sound::Noise));
}

// KEYBEEP=Nein blocks only the key beep, for which play_sound returns false; other sounds still
// play.
TEST(AukletSounds, KeyBeepsAndOtherSoundsHaveTheirOwnSwitch) {
    Frames f;
    f.write_ini('1', "[Controller]\nKEYBEEP=Nein\n");
    auto frame = f.start();
    const Settings& s = frame->station().settings();
    EXPECT_FALSE(play_sound(f.host, s, Sound::KeyBeep));
    EXPECT_TRUE(play_sound(f.host, s, Sound::SternBeep));
    ASSERT_FALSE(f.host.sounds().empty());
    EXPECT_EQ(f.host.sounds().back().file_name, "SternBeep.mp3");
    // Each sound on its own player: the alarm does not cut off the noise.
    play_sound(f.host, s, Sound::Noise);
    play_sound(f.host, s, Sound::Alarm);
    EXPECT_TRUE(sound_playing(f.host, Sound::Noise));
    EXPECT_TRUE(sound_playing(f.host, Sound::Alarm));
}
