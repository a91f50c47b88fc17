/*
 * Drives the panel functions of the main window in a full SkuaStation whose ini points the panel's
 * COM1 at a pseudo-terminal slave. The settings dialog is answered in code through the
 * run_panel_dialog hook. The tests then check the link state, the stored panel port and V16 flag,
 * what reached the pty, and what the reset action does. Further tests check when the Bedienteil
 * menu is visible, what the settings dialog shows and restores, when its Test button opens a test
 * window, and how that window drives the line.
 */
#include "device/display_chars.h"
#include "pty_pair.h"
#include "skua_station.h"
#include "ui/tfrm_bedienteil.h"
#include "ui/tfrm_bedienteil_test.h"
#include "ui/tfrm_controller.h"

#include "tests/qt_gtest_printers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace navlo;
using namespace navlo::skua;

namespace {

const QByteArray kInit16("\x1b&P1\x1b&S\x04\x1b&B\x00\x1b&D", 15);
const QByteArray kDisplayStart("\x1b&D\x1b[\x00;\x00H", 9);

// A station whose "COM1" is the slave of a pseudo-terminal.
struct PanelStation {
    PtyPair pty;
    SkuaStation st;
    Tfrm_main* frame = nullptr;

    explicit PanelStation(const QByteArray& more_ini = {}) {
        // more_ini follows Port1 directly, so its keys land in the same [BEDIENTEIL] section.
        st.write_ini("[BEDIENTEIL]\nPort1=" + pty.slave_path().toLocal8Bit() + "\n" + more_ini);
        frame = &st.start();
    }
    PanelLink& link() { return frame->controller().panel_link(); }
    // "Einstellungen" answered with a port and the version box, by `button`.
    void settings(int port, bool v16, const QString& button = QStringLiteral("OK")) {
        // The hook stands in for running the dialog modally. panel_settings calls it with the
        // dialog, and the copied port, version and button choose the answer. Returning result()
        // hands the caller accepted or rejected, as a modal run would.
        frame->run_panel_dialog = [=](QDialog& d) {
            auto& dialog = static_cast<Tfrm_bedienteil&>(d);
            // Index 0 means no port and index n means COMn, as the reset and dialog tests show.
            dialog.port_list()->setCurrentIndex(port);
            dialog.version_16()->setChecked(v16);
            dialog.button(button)->click();
            return dialog.result();
        };
        frame->panel_settings();
    }
};

}  // namespace

TEST(PanelMenu, EinstellungenOpensTheLinkAndSendsTheSequence) {
    struct Case {
        bool v16;
        QByteArray start;
    };
    for (const Case& c : {Case{true, kInit16}, Case{false, kInit16.mid(4)}}) {
        PanelStation p;
        p.settings(1, c.v16);
        EXPECT_TRUE(p.link().active());
        EXPECT_EQ(p.frame->device().state().panel_port, 1);
        const QByteArray got = p.pty.read();
        // The chosen version's initialisation sequence comes first, directly followed by a display
        // message.
        EXPECT_TRUE(got.startsWith(c.start + kDisplayStart)) << got.toHex(' ').toStdString();
        EXPECT_EQ(p.frame->settings().flag("BEDIENTEIL", "V16"), c.v16);
    }
}

TEST(PanelMenu, NoneLeavesThePanelOffAndResetDoesNothing) {
    PanelStation p;
    p.settings(1, true);
    p.pty.read();
    // Index 0 closes both the link and the serial line; reset then leaves it closed and sends
    // nothing.
    p.settings(0, true);
    EXPECT_FALSE(p.link().active());
    EXPECT_FALSE(p.link().serial().Active());
    p.frame->panel_reset();
    EXPECT_FALSE(p.link().active());
    EXPECT_TRUE(p.pty.read().isEmpty());
}

TEST(PanelMenu, ResetReopensAChosenPort) {
    PanelStation p;
    p.settings(1, false);
    p.pty.read();
    // Reset reopens the chosen port, so the initialisation sequence is sent again.
    p.frame->panel_reset();
    EXPECT_TRUE(p.link().active());
    EXPECT_TRUE(p.pty.read().startsWith(kInit16.mid(4)));
}

TEST(PanelMenu, AbortStoresNothingAndAMissingDeviceStaysOff) {
    PanelStation p;
    // Abbrechen stores nothing: the port stays 0 and V16 stays true although the box was cleared.
    p.settings(3, false, QStringLiteral("Abbrechen"));
    EXPECT_EQ(p.frame->device().state().panel_port, 0);
    EXPECT_TRUE(p.frame->settings().flag("BEDIENTEIL", "V16"));
    // The port number is stored even though no device opens for it.
    p.settings(2, true);   // "/dev/ttyS1" is no device here
    EXPECT_EQ(p.frame->device().state().panel_port, 2);
    EXPECT_FALSE(p.link().active());
}

TEST(PanelMenu, TheLinkMirrorsTheScreenAndTakesKeys) {
    PanelStation p;
    p.settings(1, true);
    p.pty.read();
    p.frame->device().show(QStringLiteral("first"), QStringLiteral("screen"));
    // Showing the same screen twice produces only one display message.
    p.frame->device().show(QStringLiteral("first"), QStringLiteral("screen"));
    QByteArray got = p.pty.read();
    EXPECT_EQ(got, kDisplayStart + QByteArray("first               screen              "));
    const QString lit(20, kBlockChar);
    // A screen filled with kBlockChar is sent as the test page: a blank followed by 40 bytes of
    // 255.
    p.frame->device().show(lit, lit);
    EXPECT_EQ(p.pty.read(), "\x1b&#" + QByteArray(40, char(255))) << "the display test's page";
    p.pty.write("#");
    p.pty.read(100);
    EXPECT_EQ(p.frame->device().wait_key(), kEnt);
    p.pty.close_master();
    p.frame->device().show(QStringLiteral("second"), QString());
    EXPECT_TRUE(process_until([&] { return !p.link().active(); }));
    // After the link has gone inactive, a further show must still go through without it.
    p.frame->device().show(QStringLiteral("third"), QString());
}

TEST(PanelMenu, MenuOnlyWithTheClassroomSwitch) {
    for (const bool english : {false, true}) {
        for (const bool on : {false, true}) {
            SkuaStation st;
            if (on) {
                // A QUILL.INI in the station folder with SW=Ja under [TEST] makes the menu
                // visible. SPRACHE=1 switches the menu title and items to English. The items are
                // present either way; only the visibility changes.
                QFile f(st.folder() + "QUILL.INI");
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("[TEST]\nSW=Ja\n");
            }
            if (english) st.write_ini("[OPTIONS]\nSPRACHE=1\n");
            Tfrm_main& frame = st.start();
            QMenu* menu = frame.menu(english ? "Controllpanel" : "Bedienteil");
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->menuAction()->isVisible(), on);
            QStringList items;
            for (QAction* a : menu->actions()) items << a->text();
            EXPECT_EQ(items, english ? QStringList({"&Settings", "&Reset"}) : QStringList({"&Einstellungen", "&Reset"}));
        }
    }
}

TEST(PanelDialog, ShowsTheStoredValuesAndDefaults) {
    // FlowControl drives the DTR box, RtsFlowControl the RTS box, XonFlowControl the XON box, and
    // V16 the version box.
    PanelStation p("FlowControl=Ja\nRtsFlowControl=Nein\nXonFlowControl=Ja\nV16=Nein\n");
    p.frame->device().state().panel_port = 4;
    Tfrm_bedienteil dialog(p.frame->settings(), p.frame->device().state().panel_port, false);
    EXPECT_EQ(dialog.port_list()->currentText(), "COM4");
    EXPECT_TRUE(dialog.dtr()->isChecked());
    EXPECT_FALSE(dialog.rts()->isChecked());
    EXPECT_TRUE(dialog.xon()->isChecked());
    EXPECT_FALSE(dialog.version_16()->isChecked());
    // Standard resets the line boxes to DTR off, RTS on and XON off, but leaves the version box as
    // it is.
    dialog.button("Standard")->click();
    EXPECT_FALSE(dialog.dtr()->isChecked());
    EXPECT_TRUE(dialog.rts()->isChecked());
    EXPECT_FALSE(dialog.xon()->isChecked());
    EXPECT_FALSE(dialog.version_16()->isChecked()) << "the version is no line default";

    Tfrm_bedienteil english(p.frame->settings(), p.frame->device().state().panel_port, true);
    EXPECT_EQ(english.windowTitle(), "Controllpanel-settings");
    for (const char* b : {"OK", "Test", "Default", "Help", "Abort"}) EXPECT_NE(english.button(b), nullptr) << b;
}

TEST(PanelDialog, TestOnlyWithAPort) {
    PanelStation p;
    Tfrm_bedienteil dialog(p.frame->settings(), p.frame->device().state().panel_port, false);
    std::vector<int> opened;
    // Replaces opening the test window and records the port; with index 0 it must not be called.
    dialog.open_test = [&](int port, const PanelLineSettings&) { opened.push_back(port); };
    dialog.port_list()->setCurrentIndex(0);
    dialog.button("Test")->click();
    EXPECT_TRUE(opened.empty());
    dialog.port_list()->setCurrentIndex(1);
    dialog.button("Test")->click();
    EXPECT_EQ(opened, std::vector<int>{1});
}

TEST(PanelTestWindow, RateSequenceFieldsBlinkKeysAndErrors) {
    struct Case {
        const char* stored;
        BaudRate rate;
    };
    // A stored 4800 is used, while 19200 and the unreadable "abc" both give 9600.
    for (const Case& c : {Case{"19200", br_009600}, Case{"4800", br_004800}, Case{"abc", br_009600}}) {
        PanelStation p(QByteArray("BaudRate=") + c.stored + "\n");
        Tfrm_bedienteil_test window(p.frame->settings(), 1, {.version_16 = false});
        window.show();
        EXPECT_EQ(window.serial().Baudrate(), c.rate) << c.stored;
        ASSERT_TRUE(window.serial().Active());
        // On show, the window opens COM1 and sends the short initialisation, then a display
        // message of its two 20-character fields.
        EXPECT_EQ(p.pty.read(), kInit16.mid(4) + kDisplayStart + "12345678901234567890abcdefghijklmnopqrst");

        window.line2()->setText("changed");
        // Changing either field resends the whole display.
        EXPECT_EQ(p.pty.read(), kDisplayStart + "12345678901234567890changed             ");
        // blink sends nothing until its box is ticked; then it alternates between a blank and the
        // display.
        window.blink();
        EXPECT_TRUE(p.pty.read().isEmpty()) << "no blinking unless ticked";
        window.blinks()->setChecked(true);
        window.blink();
        EXPECT_EQ(p.pty.read(), "\x1b&#");
        window.blink();
        EXPECT_TRUE(p.pty.read().startsWith(kDisplayStart));

        // Key bytes from the panel appear as their characters in the keys field.
        p.pty.write("R7#");
        EXPECT_TRUE(process_until([&] { return window.keys()->text() == "R7#"; }));
        EXPECT_EQ(window.error_label()->text(), "Errors: 0");
        // With the master closed, the next send fails and raises the error count shown in the
        // label.
        p.pty.close_master();
        window.line1()->setText("x");
        EXPECT_TRUE(process_until([&] { return window.errors() > 0; }));
        EXPECT_EQ(window.error_label()->text(), QString("Errors: %1").arg(window.errors()));
        // Hiding the window closes the line.
        window.hide();
        EXPECT_FALSE(window.serial().Active());
    }
}
