// The radio window: the seven-segment digits pixel by pixel, the display
// picture, and the front's keys, knobs and keyboard reaching the radio.
#include "ui/radio_display_renderer.h"
#include "ui/seven_segment.h"
#include "ui/tfrm_vhf.h"
#include "ui/tm_knob.h"
#include "vhf_rig.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

using namespace navlo;
using namespace navlo::fulmar;
using namespace navlo::fulmar::test;

namespace {
// Background of the yellow look and of the digit drawings below; an unlit bar must keep exactly
// this colour, so any ink on a bar's middle shows up as a mismatch.
const QColor kYellow(255, 255, 0);

// Walks every pixel of the area, right and bottom edges included, and answers true at the first
// pure black one; an empty area gives false. Only exact black counts, so grey edge pixels of text
// do not.
bool any_ink(const QImage& img, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixelColor(x, y) == Qt::black) return true;
    return false;
}

// The temporary folder is declared first so it already exists when the trainer is built from its
// path, since members are built in declaration order.
struct Rig {
    QTemporaryDir dir;
    TestHost host;
    Trainer t{dir.path(), '1', host};
    VhfRadio& r() { return t.engine->radio(); }
};

// sendEvent hands the event straight to the widget, so it is handled before the call returns; on
// release no button is held any more, otherwise the pressed button is.
void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPointF at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Presses at the widget's centre; only a left click is followed by a release, so a right click
// arrives as a press alone.
void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF centre = QRectF(w->rect()).center();
    mouse(w, QEvent::MouseButtonPress, button, centre);
    if (button == Qt::LeftButton) mouse(w, QEvent::MouseButtonRelease, button, centre);
}
}  // namespace

TEST(SevenSegment, EveryBarOfEveryDigitIsBlackExactlyWhenItsBitIsSet) {
    for (int digit = 0; digit <= 9; ++digit) {
        QImage img(60, 60, QImage::Format_RGB32);
        img.fill(kYellow);
        {
            QPainter p(&img);
            zeige_lcd_zahl(p, QPoint(3, 4), digit, kYellow);
        }
        for (const int bit : kSegmentBits) {
            const bool lit = (segment_code(digit) & bit) != 0;
            // The probe is the bar's middle shifted by the same origin the digit was drawn at.
            const QColor at = img.pixelColor(QPoint(3, 4) + segment_middle(bit));
            EXPECT_EQ(at, lit ? QColor(Qt::black) : kYellow) << "digit " << digit << " bit " << bit;
        }
    }
    // The 9 is drawn without its bottom bar, and 8 sets all seven low bits.
    EXPECT_EQ(segment_code(9) & kBottom, 0);
    EXPECT_EQ(segment_code(8) & 0x7F, 0x7F);
}

TEST(RadioDisplayRenderer, LinesLeftOfTheDigitsAndSilverWhenOff) {
    Rig rig;
    const RadioDisplayRenderer renderer;
    // The override puts 70 on the digits while the channel stays 23, so the first picture must
    // show 7 and 0, not 2 and 3.
    rig.r().change_channel(23);
    rig.r().set_digits_override(70);
    const QImage on = renderer.render(rig.r(), RadioDisplayRenderer::Look::yellow());
    ASSERT_EQ(on.size(), RadioDisplayRenderer::kDesignSize);
    EXPECT_EQ(on.pixelColor(230, 2), kYellow);
    for (const int bit : kSegmentBits) {
        EXPECT_EQ(on.pixelColor(kTensDigit + segment_middle(bit)) == Qt::black, (segment_code(7) & bit) != 0) << bit;
        EXPECT_EQ(on.pixelColor(kUnitsDigit + segment_middle(bit)) == Qt::black, (segment_code(0) & bit) != 0) << bit;
    }
    EXPECT_TRUE(any_ink(on, QRect(0, 0, 140, 16))) << "line 1";
    EXPECT_TRUE(any_ink(on, QRect(0, 48, 140, 16))) << "line 4";

    // Dropping the override brings the digits back to the channel, 23.
    rig.r().show_channel();
    const QImage shown = renderer.render(rig.r(), RadioDisplayRenderer::Look::white());
    // 23 again: the 2 has no lower right bar, the 3 no upper left one; unlit bars take the background.
    EXPECT_EQ(shown.pixelColor(kTensDigit + segment_middle(kLowerRight)), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(kUnitsDigit + segment_middle(kUpperLeft)), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(kUnitsDigit + segment_middle(kLowerRight)), QColor(Qt::black));

    // The off look draws no black anywhere and fills with silver, 192, 192, 192.
    const QImage off = renderer.render(rig.r(), RadioDisplayRenderer::Look::off());
    EXPECT_FALSE(any_ink(off, off.rect()));
    EXPECT_EQ(off.pixelColor(100, 30), QColor(192, 192, 192));
}

TEST(TfrmVhf, ControlsSitAtTheirPlacesInBothLayouts) {
    Rig rig;
    for (const bool reduced : {false, true}) {
        Tfrm_VHF w(*rig.t.engine, reduced);
        // Every place and size is the full layout's times 0.8, rounded with qRound: the front's
        // 429 by 298 becomes 343 by 238 (from 343.2 and 238.4), and the power key at 64,172 with
        // 49 by 18 becomes 51,138 with 39 by 14.
        const double s = reduced ? 0.8 : 1.0;
        EXPECT_EQ(w.windowTitle(), "VHF");
        EXPECT_EQ(w.front()->size(), QSize(qRound(429 * s), qRound(298 * s)));
        EXPECT_EQ(w.key_widget(RadioKey::Power)->geometry(), QRect(qRound(64 * s), qRound(172 * s), qRound(49 * s), qRound(18 * s)));
        EXPECT_EQ(w.key_widget(RadioKey::Ch16)->geometry(), QRect(qRound(376 * s), qRound(48 * s), qRound(33 * s), qRound(33 * s)));
        EXPECT_EQ(w.channel_knob()->geometry(), QRect(qRound(200 * s), qRound(176 * s), qRound(98 * s), qRound(98 * s)));
        EXPECT_TRUE(w.channel_knob()->endless());
        EXPECT_EQ(w.channel_knob()->position(), 15);
        EXPECT_EQ(w.volume_knob()->position(), 100);
        EXPECT_EQ(w.squelch_knob()->mark_style(), TmKnob::MarkStyle::Line);
        QStringList labels;
        // Only these two labels may be children of the front, and in this order.
        for (const QLabel* l : w.front()->findChildren<QLabel*>()) labels << l->text();
        EXPECT_EQ(labels, (QStringList{"VOL", "SQL"}));
    }
}

TEST(TfrmVhf, MouseKeyboardAndKnobsReachTheRadio) {
    Rig rig;
    Tfrm_VHF w(*rig.t.engine, false);
    VhfEngine& e = *rig.t.engine;

    // Input on the front only queues commands; apply_commands hands them to the radio, so every
    // check below follows one.
    click(w.key_widget(RadioKey::Ch16));
    e.apply_commands();
    EXPECT_EQ(rig.r().number(), 16);

    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(w.front(), &up);
    e.apply_commands();
    EXPECT_EQ(rig.r().number(), 17);

    // The right click is a press without a release and leaves the key shown down.
    click(w.key_widget(RadioKey::Dial), Qt::RightButton);
    e.apply_commands();
    EXPECT_TRUE(rig.r().shown_down(RadioKey::Dial));
    click(w.key_widget(RadioKey::HiLo));
    e.apply_commands();
    EXPECT_FALSE(rig.r().int_mode());

    // x 0 is the knob's left edge at mid height; the radio takes 19 and the host's output volume
    // becomes 19/100, 0.19.
    mouse(w.volume_knob(), QEvent::MouseButtonPress, Qt::LeftButton, {0, 20.5});   // 9 o'clock: 19
    mouse(w.volume_knob(), QEvent::MouseButtonRelease, Qt::LeftButton, {0, 20.5});
    e.apply_commands();
    EXPECT_EQ(rig.r().volume(), 19);
    EXPECT_DOUBLE_EQ(rig.host.output_volume(), 0.19);

    // The change comes from the engine side; redraw makes the knob follow the radio's value
    // instead of keeping its own.
    e.request_radio(RadioInput::of_value(RadioInput::Squelch, 30));
    e.apply_commands();
    w.redraw();
    EXPECT_EQ(w.squelch_knob()->position(), 30) << "a knob shows the radio's position";
}
