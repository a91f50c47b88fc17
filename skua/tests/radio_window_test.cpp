/*
 * Checks the radio window by rendering RadioPanel into images and reading pixels back, and by
 * sending synthetic key and mouse events to it. Digits are decoded from one pixel per segment at
 * the tens and units positions and compared with segment_pattern, while lamps are judged by
 * counting maroon-ish pixels in their rectangles. Other tests cover how mouse buttons, knobs and
 * keyboard keys reach the model, and how SkuaStation's ini supplies the entry delay and keeps the
 * knob positions.
 */
#include "skua_station.h"
#include "ui/radio_painter.h"
#include "ui/tfrm_funkgeraet.h"

#include "tests/qt_gtest_printers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace navlo;
using namespace navlo::skua;

namespace {

// shown_pattern needs an exact match with this colour, so a segment centre drawn in any other
// shade reads as dark.
const QColor kMaroon(128, 0, 0);

// The image has the radio face's size, so the fixed pixel coordinates used below fall on the same
// spots in every render.
QImage render(RadioPanel& panel) {
    QImage img(kRadioSize, QImage::Format_RGB32);
    panel.render(&img);
    return img;
}

// A point well inside each of the seven segments of a digit, in bit order.
constexpr QPoint kSegmentCentres[] = {{2, 12}, {2, 34}, {28, 12}, {28, 34}, {15, 2}, {15, 23}, {15, 44}};

// The pattern an image shows at a digit's place, read back from its pixels.
int shown_pattern(const QImage& img, QPoint digit_at) {
    // Bit n is set when segment n's centre pixel is maroon, giving a seven-bit pattern in the same
    // bit order as kSegmentCentres.
    int pattern = 0;
    for (int bit = 0; bit < 7; ++bit)
        if (img.pixelColor(digit_at + kSegmentCentres[bit]) == kMaroon) pattern |= 1 << bit;
    return pattern;
}

// Pixels of a lamp's text in maroon, its edges smoothed towards the black display.
int lamp_ink(const QImage& img, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Pure red hues above 40 count, so smoothed edges fading towards black still add to
            // the total while the black background and any other colour do not.
            n += c.red() > 40 && c.green() == 0 && c.blue() == 0;
        }
    return n;
}

// sendEvent delivers synchronously, so each test can check the panel right after the call.
void type_key(QWidget* w, QEvent::Type type, int qt_key) {
    QKeyEvent e(type, qt_key, Qt::NoModifier, QString());
    QCoreApplication::sendEvent(w, &e);
}
void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    // A press reports its own button as held; a release reports no buttons held, as a real release
    // would.
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
void click(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    mouse(w, QEvent::MouseButtonPress, at, button);
    mouse(w, QEvent::MouseButtonRelease, at, button);
}

}  // namespace

// Runs in both 3D and flat drawing: channel 25 must show digit 2 at the tens place and 5 at the
// units, with only the Tx lamp carrying ink, and turning it off clears it.
TEST(RadioWindow, DrawsChannel25AndTheTxLampInMaroon) {
    for (const bool three_d : {true, false}) {
        SkuaStation st;
        Tfrm_funkgeraet& radio = st.start().radio();
        radio.set_three_d(three_d);
        RadioPanel* panel = radio.panel();
        panel->press_key(2);
        panel->press_key(5);
        radio.set_transmit_lamp(true);
        const QImage img = render(*panel);
        EXPECT_EQ(shown_pattern(img, {229, 25}), segment_pattern(2));
        EXPECT_EQ(shown_pattern(img, {265, 25}), segment_pattern(5));
        EXPECT_GT(lamp_ink(img, QRect(258, 82, 20, 12)), 10) << "Tx lit";
        EXPECT_EQ(lamp_ink(img, QRect(226, 82, 28, 12)), 0) << "1W dark";
        EXPECT_EQ(lamp_ink(img, QRect(286, 82, 16, 12)), 0) << "US dark";
        radio.set_transmit_lamp(false);
        EXPECT_EQ(lamp_ink(render(*panel), QRect(258, 82, 20, 12)), 0) << "Tx off";
    }
}

// Paints a bare RadioFace: a one-digit channel leaves the tens dark, a pending shift shows
// kShiftPattern in both places, and volume off darkens both.
TEST(RadioWindow, DigitsForChannelShiftAndVolume) {
    struct Case {
        const char* what;
        int channel;
        bool shift, volume_up;
        int tens, units;
    };
    const Case cases[] = {
        {"one digit: tens dark", 6, false, true, 0, 123},
        {"16", 16, false, true, 12, 123},
        {"shift pending", 72, true, true, kShiftPattern, kShiftPattern},
        {"volume off: both dark", 72, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        RadioFace f;
        f.channel = c.channel;
        f.shift_pending = c.shift;
        f.volume_up = c.volume_up;
        QImage img(kRadioSize, QImage::Format_RGB32);
        QPainter p(&img);
        paint_radio(p, f);
        p.end();
        EXPECT_EQ(shown_pattern(img, {229, 25}), c.tens) << c.what;
        EXPECT_EQ(shown_pattern(img, {265, 25}), c.units) << c.what;
    }
}

// A press at the key rectangle's top-left corner does nothing; its centre presses 7 and sets
// channel 7. The right button is press-to-talk at any point, and clicks on the knobs open the
// squelch and turn the volume off.
TEST(RadioWindow, MouseKeysKnobsAndPressToTalk) {
    SkuaStation st;
    Tfrm_main& frame = st.start();
    RadioPanel* panel = frame.radio().panel();
    RadioModel& model = frame.radio().model();
    const QRect key7 = radio_key_rect(7);

    mouse(panel, QEvent::MouseButtonPress, key7.topLeft());
    EXPECT_FALSE(panel->key_drawn_pressed(7)) << "the edge is not inside the key";
    mouse(panel, QEvent::MouseButtonPress, key7.center());
    EXPECT_TRUE(panel->key_drawn_pressed(7));
    EXPECT_EQ(model.channel(), 7);
    mouse(panel, QEvent::MouseButtonRelease, key7.center());
    EXPECT_FALSE(panel->key_drawn_pressed(7)) << "releasing the left button releases every key";

    mouse(panel, QEvent::MouseButtonPress, {100, 100}, Qt::RightButton);
    EXPECT_TRUE(model.transmitting());
    mouse(panel, QEvent::MouseButtonRelease, {100, 100}, Qt::RightButton);
    EXPECT_FALSE(model.transmitting());

    click(panel, kSquelchKnob.center());
    EXPECT_TRUE(frame.radio().noise());
    click(panel, kVolumeKnob.center());
    EXPECT_EQ(model.volume(), 0);
    EXPECT_FALSE(frame.radio().noise());

    // Volume off: a key is drawn pressed and changes nothing.
    mouse(panel, QEvent::MouseButtonPress, radio_key_rect(3).center());
    EXPECT_TRUE(panel->key_drawn_pressed(3));
    EXPECT_EQ(model.channel(), 7);
}

// A key release alone does not lift the drawn key; apply_releases(true) does.
TEST(RadioWindow, KeyboardKeys) {
    struct Case {
        int qt_key;
        int radio_key;
    };
    const Case cases[] = {{Qt::Key_0, kRadioDigit0}, {Qt::Key_1, 1}, {Qt::Key_9, 9},
                          {Qt::Key_S, kRadio16},     {Qt::Key_Shift, kRadioShift}};
    for (const Case& c : cases) {
        SkuaStation st;
        RadioPanel* panel = st.start().radio().panel();
        type_key(panel, QEvent::KeyPress, c.qt_key);
        EXPECT_TRUE(panel->key_drawn_pressed(c.radio_key)) << c.qt_key;
        type_key(panel, QEvent::KeyRelease, c.qt_key);
        panel->apply_releases(true);
        EXPECT_FALSE(panel->key_drawn_pressed(c.radio_key)) << c.qt_key;
    }
    SkuaStation st;
    Tfrm_funkgeraet& radio = st.start().radio();
    type_key(radio.panel(), QEvent::KeyPress, Qt::Key_S);
    EXPECT_EQ(radio.model().channel(), 16);
    // A held 2 repeated by the window system as release/press pairs is one digit.
    for (int i = 0; i < 3; ++i) {
        type_key(radio.panel(), QEvent::KeyPress, Qt::Key_2);
        type_key(radio.panel(), QEvent::KeyRelease, Qt::Key_2);
    }
    EXPECT_EQ(radio.model().channel(), 2);
}

// Zero, negative and non-numeric CH_DELAY values fall back to 400 ms; 250 is taken as it stands.
TEST(RadioWindow, EntryDelayFromTheSettings) {
    struct Case {
        const char* stored;
        int ms;
    };
    const Case cases[] = {{"0", 400}, {"-5", 400}, {"abc", 400}, {"250", 250}};
    for (const Case& c : cases) {
        SkuaStation st;
        st.write_ini(QByteArray("[OPTIONS]\nCH_DELAY=") + c.stored + "\n");
        EXPECT_EQ(st.start().radio().entry_delay_ms(), c.ms) << c.stored;
    }
}

// Any non-zero stored knob reads as kKnobUp; on saving, the volume writes "0" and the squelch
// writes "15" rather than the "3" it was read from.
TEST(RadioWindow, KnobsAreReadAndKeptInTheSettings) {
    SkuaStation st;
    st.write_ini("[ALLGEMEIN]\nVOL=7\nSQ=3\n");
    Tfrm_main& frame = st.start();
    EXPECT_EQ(frame.radio().model().volume(), kKnobUp) << "any stored volume but 0 is up";
    EXPECT_EQ(frame.radio().model().squelch(), kKnobUp);
    frame.radio().model().toggle_volume();
    frame.radio().save_placement();
    EXPECT_EQ(frame.settings().text("ALLGEMEIN", "VOL"), "0");
    EXPECT_EQ(frame.settings().text("ALLGEMEIN", "SQ"), "15");
}
