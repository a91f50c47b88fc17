// The QM88 window: its regions at the design size and stretched, the mouse
// reaching the radio, the knob marks, the display in the shared LCD colour
// and the 4/5-size digits pixel by pixel.
#include "ui/knob_mark.h"
#include "ui/qm88_panel.h"
#include "ui/qm88_window.h"
#include "ui/seven_segment.h"
#include "ui/tfrm_controller.h"
#include "vhf_rig.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>

using namespace navlo;
using namespace navlo::petrel;
using navlo::fulmar::RadioInput;
using navlo::fulmar::RadioKey;
using navlo::TestHost;

namespace {
using K = RadioKey;
// The engine's starting LCD colour, 0xD5B100, as a QColor.
const QColor kAmber(213, 177, 0);
// The fill expected at the centre of a drawn knob mark.
const QColor kMarkFill(128, 128, 130);

// Member order matters: the trainer needs dir and host, and the window needs the trainer's engine.
struct Rig {
    QTemporaryDir dir;
    TestHost host;
    fulmar::test::Trainer t{dir.path(), '1', host, true, fulmar::petrel_variant()};
    Qm88Window w{*t.engine};
    fulmar::VhfEngine& e() { return *t.engine; }
    const fulmar::VhfRadio& r() { return t.engine->radio(); }
    QWidget* front() { return w.front(); }

    // apply_commands runs after each event, so whatever the event asked of the engine reaches the
    // radio before the test reads it.
    void mouse(QEvent::Type type, Qt::MouseButton button, QPointF at) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent ev(type, at, front()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(front(), &ev);
        e().apply_commands();
    }
    // A point of the reference frame in the window at its present size.
    QPointF at(QPoint frame) const {
        const QSize s = w.front()->size();
        return {frame.x() * s.width() / 429.0, frame.y() * s.height() / 298.0};
    }
    // The size is asserted because a window that refused the size would make every later point
    // land somewhere else.
    void resize_front(QSize s) {
        front()->resize(s);
        ASSERT_EQ(front()->size(), s);
    }
};

// Counts only pixels that are exactly black, which is the ink of the digits.
int count_black(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == Qt::black;
    return n;
}
}  // namespace

// Regions are half-open in the reference frame, and a stretched window
// maps its points back into that frame.
TEST(Qm88Panel, RegionsAreHalfOpenAndHoldWhenStretched) {
    struct Case {
        QPoint frame;
        const char* key;   // nullptr: no key
    };
    // Points one step apart across an edge: ch16 holds at x 371 and not at 372, and at y 92 and
    // not at 93. The same holds for dimmer at 206 and 207, and for dial, power and hilo.
    const Case cases[] = {
        {{340, 62}, "ch16"},   {{371, 92}, "ch16"},   {{372, 62}, nullptr},  {{340, 93}, nullptr},
        {{336, 180}, "dimmer"}, {{376, 206}, "dimmer"}, {{376, 207}, nullptr},
        {{336, 135}, "call"},  {{274, 135}, "dial"},  {{314, 160}, "dial"},  {{315, 160}, nullptr},
        {{212, 135}, "scantag"}, {{151, 135}, "dual"}, {{192, 160}, "dual"}, {{151, 207}, "hilo"},
        {{151, 208}, nullptr}, {{93, 190}, "power"},  {{126, 209}, "power"}, {{127, 209}, nullptr},
        {{92, 190}, nullptr},
    };
    // Each case is rounded to the nearest window pixel and mapped back with to_frame. At 900x400
    // the two factors differ (about 2.10 and 1.34), so the mapping must hold for each axis
    // separately.
    for (const QSize size : {QSize(429, 298), QSize(858, 596), QSize(900, 400)}) {
        const double fx = size.width() / 429.0, fy = size.height() / 298.0;
        for (const Case& c : cases) {
            const QPoint in_window(int(std::lround(c.frame.x() * fx)), int(std::lround(c.frame.y() * fy)));
            // key_at returns null where no key is found, which compares as an empty name.
            const Qm88Key* k = key_at(to_frame(in_window, size));
            EXPECT_EQ(k ? QString::fromLatin1(k->name) : QString(), QString::fromLatin1(c.key ? c.key : ""))
                << size.width() << "x" << size.height() << " at " << c.frame.x() << "," << c.frame.y();
        }
    }
    // The window rectangle of CALL's picture at exactly twice the reference size.
    EXPECT_EQ(to_window(qm88_key(K::Call).picture, {858, 596}), QRect(670, 268, 88, 64));
    EXPECT_EQ(pressed_picture_name(qm88_key(K::ScanTag)), "QM88_scantag_down.jpg");
}

TEST(Qm88Window, CaptionNameAndStartSize) {
    Rig rig;
    EXPECT_EQ(rig.w.objectName(), "Tfrm_VHF");
    EXPECT_EQ(rig.w.windowTitle(), "VHF");
    EXPECT_EQ(rig.front()->size(), QSize(429, 298));
    // The second argument true gives 343x238, about 4/5 of 429x298 (343.2 and 238.4 rounded down).
    Qm88Window narrow(rig.e(), true);
    EXPECT_EQ(narrow.front()->size(), QSize(343, 238));
}

TEST(Qm88Window, KeysActOnButtonDownAndShowUntilAnyButtonUp) {
    Rig rig;
    for (const QSize size : {QSize(429, 298), QSize(858, 596)}) {
        rig.resize_front(size);
        // dual is read again for each size, because the loop toggles dual watch once per pass.
        const bool dual = rig.r().dual_watch();
        rig.mouse(QEvent::MouseButtonPress, Qt::LeftButton, rig.at({170, 145}));
        EXPECT_NE(rig.r().dual_watch(), dual);
        EXPECT_TRUE(rig.r().shown_down(K::Dual));
        // The release far from the key still clears the shown state, while dual watch keeps the
        // value it took on the press.
        rig.mouse(QEvent::MouseButtonRelease, Qt::LeftButton, rig.at({10, 10}));   // far from the key
        EXPECT_FALSE(rig.r().shown_down(K::Dual));
        EXPECT_NE(rig.r().dual_watch(), dual);
    }
    // The right button latches DIAL; it stays shown after the button goes up.
    rig.mouse(QEvent::MouseButtonPress, Qt::RightButton, rig.at({290, 145}));
    rig.mouse(QEvent::MouseButtonRelease, Qt::RightButton, rig.at({290, 145}));
    EXPECT_TRUE(rig.r().shown_down(K::Dial));
    // The right button does nothing on keys that do not latch.
    rig.mouse(QEvent::MouseButtonPress, Qt::RightButton, rig.at({350, 190}));
    EXPECT_EQ(rig.e().state().lcd_rgb, 0xD5B100u);
}

TEST(Qm88Window, KnobsFollowTheMouseWithRangeFactor5) {
    struct Case {
        RadioInput::Kind knob;
        double angle;   // of the pointer, clockwise from 12 o'clock
        int position;
    };
    const double pi = std::numbers::pi;
    // Volume and squelch stop at their ends: 2.6 gives 30 and -2.6 gives 0. At 30 the volume mark
    // is at 2.5, so 2.6 lies beyond it. The channel knob goes on to 39.
    const Case cases[] = {
        {RadioInput::Volume, 0, 15},       {RadioInput::Volume, pi / 2, 24},  {RadioInput::Volume, -pi / 2, 6},
        {RadioInput::Volume, 2.6, 30},     {RadioInput::Squelch, -pi / 4, 10}, {RadioInput::Squelch, -2.6, 0},
        {RadioInput::ChannelKnob, 0, 19},  {RadioInput::ChannelKnob, pi / 2, 29},
        {RadioInput::ChannelKnob, 2.95, 39},   // endless: not clamped
    };
    Rig rig;
    // One rig serves all cases, so each case starts from the knob position the previous case left.
    for (const QSize size : {QSize(429, 298), QSize(858, 596)}) {
        rig.resize_front(size);
        for (const Case& c : cases) {
            const QRect area = to_window(qm88_knob(c.knob).area, size);
            const QPointF centre = QRectF(area).center();
            // A third of the width keeps the pointer well inside the knob.
            const double r = area.width() / 3.0;
            const QPointF start = centre + QPointF(0, -r);   // a press at 12 o'clock, then the drag
            rig.mouse(QEvent::MouseButtonPress, Qt::LeftButton, start);
            rig.mouse(QEvent::MouseMove, Qt::LeftButton, centre + QPointF(r * std::sin(c.angle), -r * std::cos(c.angle)));
            // The button goes up 200 pixels away, so the value read afterwards comes from the
            // press and the move.
            rig.mouse(QEvent::MouseButtonRelease, Qt::LeftButton, start + QPointF(200, 0));
            const int got = c.knob == RadioInput::Volume    ? rig.r().volume()
                            : c.knob == RadioInput::Squelch ? rig.r().squelch()
                                                            : rig.r().channel_knob();
            EXPECT_EQ(got, c.position) << int(c.knob) << " at " << c.angle;

            // The mark is drawn where the position puts it.
            const QImage shot = rig.front()->grab().toImage();
            // The mark centre is worked out from the position the knob reached, so the pixel check
            // follows the value the radio took.
            const QPointF mark = knob::panel_mark_centre(area, knob_mark_angle(qm88_knob(c.knob), got));
            EXPECT_EQ(shot.pixelColor(mark.toPoint()), kMarkFill) << int(c.knob) << " at " << c.angle;
        }
    }
    EXPECT_NEAR(knob_mark_angle(qm88_knob(RadioInput::Volume), 30), 2.5, 1e-9);
}

TEST(Qm88Window, ChannelKnobStepsOncePerSmallTurn) {
    Rig rig;
    // Points are taken at the design size, so the fixed radius of 30 is in window pixels at
    // 429x298.
    const QRectF area = QRectF(to_window(qm88_knob(RadioInput::ChannelKnob).area, {429, 298}));
    const QPointF c = area.center();
    // The knob starts at 0, and the press sets it straight to 19. That jump does not step the
    // channel, which stays 6.
    rig.mouse(QEvent::MouseButtonPress, Qt::LeftButton, c + QPointF(0, -30));   // position 19: a jump from 0, no step
    EXPECT_EQ(rig.r().number(), 6);
    // From 19 to 21 is two positions but only one channel step, 6 to 7. Going back to 20 steps
    // down once to 6.
    rig.mouse(QEvent::MouseMove, Qt::LeftButton, c + QPointF(30 * std::sin(0.3), -30 * std::cos(0.3)));   // 21
    EXPECT_EQ(rig.r().number(), 7);
    rig.mouse(QEvent::MouseMove, Qt::LeftButton, c + QPointF(30 * std::sin(0.15), -30 * std::cos(0.15)));   // 20
    EXPECT_EQ(rig.r().number(), 6);
}

TEST(Qm88Window, CursorKeysStepTheChannel) {
    Rig rig;
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(rig.front(), &up);
    // The key event goes straight to the widget, so the commands it queued are applied before the
    // channel is read.
    rig.e().apply_commands();
    EXPECT_EQ(rig.r().number(), 7);
}

// Both displays take the engine's LCD colour, which DIMMER changes.
TEST(Qm88Window, DisplaysShareTheLcdColourThatDimmerChanges) {
    Rig rig;
    // A second display on the same engine, to show that both read one shared colour.
    fulmar::Tfrm_controller controller(rig.e(), false);
    // The bottom-right pixel serves as the display's background colour.
    const auto corner = [](const QImage& img) { return img.pixelColor(img.width() - 1, img.height() - 1); };
    EXPECT_EQ(corner(rig.w.display_image()), kAmber);
    EXPECT_EQ(rig.w.display_image().size(), QSize(153, 58));

    rig.mouse(QEvent::MouseButtonPress, Qt::LeftButton, rig.at({350, 190}));
    rig.mouse(QEvent::MouseButtonRelease, Qt::LeftButton, rig.at({350, 190}));
    // One DIMMER click raises the green from 177 to 187: (213,187,0), or 0xD5BB00.
    EXPECT_EQ(corner(rig.w.display_image()), QColor(213, 187, 0));
    EXPECT_EQ(corner(controller.display_image()), QColor(213, 187, 0));

    // Off: silver and empty; a click on DIMMER does nothing.
    rig.t.power(false);
    rig.mouse(QEvent::MouseButtonPress, Qt::LeftButton, rig.at({350, 190}));
    // While the radio is off, the display is silver with no black pixels, and lcd_rgb keeps the
    // 0xD5BB00 the earlier click left.
    EXPECT_EQ(corner(rig.w.display_image()), QColor(192, 192, 192));
    EXPECT_EQ(count_black(rig.w.display_image()), 0);
    EXPECT_EQ(rig.e().state().lcd_rgb, 0xD5BB00u);
}

// The QM88's digits: four lines per bar at 4/5 of the size. Each bar covers
// exactly its own pixels (counted by hand from the bar shapes), so a digit
// inks the sum of its lit bars and nothing else.
TEST(Qm88Digits, EachDigitLightsExactlyItsBars) {
    using namespace navlo::fulmar;
    const DigitStyle style{0.8, 4};
    struct Bar {
        int bit, pixels;
    };
    // Pixel counts per bar at this style. For 1, whose lit bars are the two right ones, the
    // expected ink is 52 + 56 = 108.
    const Bar bars[] = {{kUpperLeft, 56}, {kLowerLeft, 52}, {kUpperRight, 52}, {kLowerRight, 56},
                        {kTop, 76},       {kMiddle, 64},    {kBottom, 76}};
    const QColor background(213, 177, 0);
    for (int digit = 0; digit <= 9; ++digit) {
        // A white canvas, so any pixel the digit leaves unpainted cannot be counted as black.
        QImage img(44, 46, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            // The painter's scope ends before the image is read, so the painting is finished.
            zeige_lcd_zahl(p, QPoint(2, 2), digit, background, style);
        }
        int expected = 0;
        for (const Bar& b : bars) {
            // segment_code gives a bit mask of lit bars, tested with each bar's bit.
            const bool lit = (segment_code(digit) & b.bit) != 0;
            expected += lit ? b.pixels : 0;
            // The middle pixel of a lit bar is black. That of an unlit bar shows the background,
            // so unlit bars are painted rather than left white.
            EXPECT_EQ(img.pixelColor(QPoint(2, 2) + segment_middle(b.bit, style)), lit ? QColor(Qt::black) : background)
                << "digit " << digit << " bar " << b.bit;
        }
        // The total black count equals the sum of the lit bars, which shows no bar inks outside
        // its own pixels.
        EXPECT_EQ(count_black(img), expected) << "digit " << digit;
    }
}

TEST(Qm88Digits, SitAtTheirPlacesAndHigherOnNarrowScreens) {
    Rig rig;
    const fulmar::DigitStyle style{0.8, 4};
    rig.e().radio().change_channel(16);
    for (const bool narrow : {false, true}) {
        // A fresh window on the same engine for each screen width, showing channel 16 both times.
        Qm88Window w(rig.e(), narrow);
        const QImage img = w.display_image();
        // The wide display draws the digits at y 6 and the narrow one at y 2.
        const int y = narrow ? 2 : 6;
        // 1: the right bars only; 6: all but the upper right.
        EXPECT_EQ(img.pixelColor(QPoint(90, y) + fulmar::segment_middle(fulmar::kUpperRight, style)), QColor(Qt::black));
        // For 1, the top bar at x 90 shows the background, while the upper right bar at x 90 is
        // black.
        EXPECT_EQ(img.pixelColor(QPoint(90, y) + fulmar::segment_middle(fulmar::kTop, style)), kAmber);
        EXPECT_EQ(img.pixelColor(QPoint(114, y) + fulmar::segment_middle(fulmar::kUpperRight, style)), kAmber);
        EXPECT_EQ(img.pixelColor(QPoint(114, y) + fulmar::segment_middle(fulmar::kBottom, style)), QColor(Qt::black));
    }
}
