// The controller window offscreen: real mouse and key events reach the
// engine as codes, auto-repeat is ignored, the keys never take the focus,
// and the front is drawn at both layouts.
#include "ui/controller_layout.h"
#include "ui/tfrm_controller.h"
#include "vhf_rig.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>

using namespace navlo;
using namespace navlo::fulmar;
using namespace navlo::fulmar::test;

namespace {
// Fixture that owns a whole controller window. The members are built in declaration order, so dir,
// host and the trainer t all exist before w's constructor takes *t.engine; moving w above t would
// hand it an engine not yet made.
struct Window {
    QTemporaryDir dir;
    TestHost host;
    Trainer t{dir.path(), '1', host};
    Tfrm_controller w;
    explicit Window(bool reduced = false) : w(*t.engine, reduced) {}

    // Builds a mouse event at a point local to the key's widget and sends it at once with
    // sendEvent, so its effect shows as soon as the call returns. A release carries no held
    // buttons, because the button has just gone up; a press carries the button itself.
    void mouse(ControllerKey k, QEvent::Type type, Qt::MouseButton button, QPoint at = {5, 5}) {
        QWidget* key = w.key_widget(k);
        QMouseEvent e(type, at, key->mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                      Qt::NoModifier);
        QApplication::sendEvent(key, &e);
    }
    // Press and release both land at (5, 5), inside the key, so the pair counts as one click.
    void click(ControllerKey k, Qt::MouseButton button = Qt::LeftButton) {
        mouse(k, QEvent::MouseButtonPress, button);
        mouse(k, QEvent::MouseButtonRelease, button);
    }
    // Key events go to the front widget, not to a key widget, and carry the auto-repeat flag as
    // given.
    void key(QEvent::Type type, int qt_key, bool repeat = false) {
        QKeyEvent e(type, qt_key, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(w.front(), &e);
    }
};

QColor pixel_at(const QImage& img, QPoint p) { return img.pixelColor(p); }
}  // namespace

TEST(TfrmController, MouseOnTheKeysGivesCodes) {
    Window win;
    win.click(ControllerKey::K5);
    win.click(ControllerKey::Call);
    win.click(ControllerKey::Ent);
    win.click(ControllerKey::Distress, Qt::RightButton);
    // Codes come in click order. Distress taken with the right button still gives code 13, and the
    // engine latches it as well.
    EXPECT_EQ(win.t.take_keys(), (std::vector<std::pair<int, bool>>{{5, false}, {15, false}, {16, true}, {13, false}}));
    EXPECT_TRUE(win.t.engine->latched(ControllerKey::Distress)) << "the right button latches";

    // A press that ends off the key is no click.
    win.mouse(ControllerKey::K7, QEvent::MouseButtonPress, Qt::LeftButton);
    // The release at (-20, -20) lies outside the key widget, so the press it ends gives no code.
    win.mouse(ControllerKey::K7, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(-20, -20));
    EXPECT_TRUE(win.t.take_keys().empty());
}

TEST(TfrmController, AHeldKeyCountsOnceAndIsReleasedWhenItReallyGoesUp) {
    Window win;
    win.key(QEvent::KeyPress, Qt::Key_D);
    // X11 auto-repeat: release/press pairs while the key is held, flagged or not.
    for (int i = 0; i < 5; ++i) {
        win.host.advance(30);
        win.key(QEvent::KeyRelease, Qt::Key_D, i % 2 == 0);
        win.key(QEvent::KeyPress, Qt::Key_D, i % 2 == 0);
        win.w.apply_releases();
    }
    EXPECT_EQ(win.t.take_keys(), (std::vector<std::pair<int, bool>>{{13, false}}));
    EXPECT_TRUE(win.t.engine->shown_down(ControllerKey::Distress));
    // A real release is held back until time has passed and apply_releases runs; here that is 100
    // ms later, and only then does the key stop showing down.
    win.key(QEvent::KeyRelease, Qt::Key_D);
    win.host.advance(100);
    win.w.apply_releases();
    EXPECT_FALSE(win.t.engine->shown_down(ControllerKey::Distress));
    win.key(QEvent::KeyPress, Qt::Key_D);
    EXPECT_EQ(win.t.take_keys().size(), 1u) << "a new press counts again";
}

TEST(TfrmController, KeyboardMapAndTheKeysNeverTakeTheFocus) {
    Window win;
    // Each Qt key and the code the engine should receive for it, for example Key_0 gives 10 and
    // Key_Return gives 16.
    const std::pair<int, int> map[] = {{Qt::Key_1, 1}, {Qt::Key_0, 10}, {Qt::Key_A, 11}, {Qt::Key_Backspace, 12},
                                       {Qt::Key_Delete, 14}, {Qt::Key_C, 15}, {Qt::Key_Return, 16}, {Qt::Key_Left, 17},
                                       {Qt::Key_Right, 18}, {Qt::Key_Up, 19}, {Qt::Key_Down, 20}, {Qt::Key_F9, 30}};
    for (const auto& [qt_key, code] : map) {
        win.key(QEvent::KeyPress, qt_key);
        win.key(QEvent::KeyRelease, qt_key);
        // The 100 ms gap lets apply_releases complete each release, so the next key in the table
        // is a fresh press with its own single code.
        win.host.advance(100);
        win.w.apply_releases();
        const auto keys = win.t.take_keys();
        ASSERT_EQ(keys.size(), 1u) << qt_key;
        EXPECT_EQ(keys[0].first, code) << qt_key;
    }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(win.w.front(), &escape);
    EXPECT_TRUE(escape.isAccepted()) << "Escape is taken and goes no further";
    // Every key widget and the TX bar must keep the focus off themselves, so keyboard input keeps
    // reaching the front.
    for (const ControllerKeyPlace& p : controller_key_places())
        EXPECT_EQ(win.w.key_widget(p.key)->focusPolicy(), Qt::NoFocus) << p.picture;
    EXPECT_EQ(win.w.tx_bar()->focusPolicy(), Qt::NoFocus);
}

TEST(TfrmController, FrontAtBothLayouts) {
    for (const bool reduced : {false, true}) {
        Window win(reduced);
        const double s = reduced ? kReducedScale : 1.0;
        win.t.engine->set_line(1, "-VHF DSC CONTROLLER-");
        win.t.engine->zeige_display();
        const QImage front = win.w.front()->grab().toImage();
        // The front is 448 x 298 pixels at full size; the reduced layout scales each measure by
        // kReducedScale and rounds it.
        EXPECT_EQ(front.size(), QSize(qRound(448 * s), qRound(298 * s)));
        EXPECT_EQ(pixel_at(front, QPoint(2, 2)), QColor(Qt::black)) << "black front";
        const QPoint display_corner(qRound(26 * s), qRound(184 * s));
        EXPECT_EQ(pixel_at(front, display_corner), QColor(255, 255, 0)) << "yellow display";
        const QRect distress = win.w.key_widget(ControllerKey::Distress)->geometry();
        EXPECT_EQ(distress, QRect(qRound(32 * s), qRound(232 * s), qRound(40 * s), qRound(45 * s)));
        // Writes each grab to a file under /tmp; nothing in the test reads it back.
        front.save(QStringLiteral("/tmp/fulmar_controller_%1.png").arg(reduced ? "reduced" : "full"));

        // After power-off the display is redrawn before the pixel is checked, so the silver comes
        // from the off look and not from a stale image.
        win.t.power(false);
        win.t.engine->zeige_display();
        EXPECT_EQ(pixel_at(win.w.front()->grab().toImage(), display_corner), QColor(192, 192, 192)) << "silver when off";
    }
}

TEST(ControllerLayout, ReducedLayoutChoice) {
    struct Case {
        const char* scale;
        int width;
        double dpi;
        bool reduced;
    } cases[] = {
        {"", 1920, 96, false}, {"", 800, 96, true},     {"", 1920, 120, true},  {"JA", 1920, 96, true},
        {"ja ", 1920, 96, true}, {"NEIN", 800, 144, false}, {"vielleicht", 1920, 96, false},
    };
    // With the first three cases the screen decides: 1920 wide at 96 dpi is full, while 800 wide
    // or 120 dpi is reduced. "JA" and "ja " force reduced whatever their case or trailing space,
    // "NEIN" forces full even at 800 wide and 144 dpi, and the unknown word gives full at 1920
    // wide and 96 dpi.
    for (const Case& c : cases) EXPECT_EQ(reduced_layout(c.scale, c.width, c.dpi), c.reduced) << c.scale << c.width;
}
