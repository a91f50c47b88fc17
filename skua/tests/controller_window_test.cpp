/*
 * Tests the controller panel's drawing and input. paint_controller is checked pixel by pixel on a
 * ControllerLook and a ControllerFace, and the colours are read from settings text through a
 * SkuaStation. Key and mouse events are sent to the live panel, and each test checks which code
 * the device receives and which keys are drawn pressed. Everything renders into off-screen images
 * of kControllerSize, so no window has to be shown. The last test checks that changed_region
 * covers only the parts of the face that differ.
 */
#include "device/display_chars.h"
#include "tests/image_ink.h"
#include "skua_station.h"
#include "ui/controller_layout.h"
#include "ui/controller_painter.h"
#include "ui/tfrm_controller.h"
#include "ui/tfrm_text.h"

#include "tests/qt_gtest_printers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>

using namespace navlo;
using namespace navlo::skua;

namespace {

// Colours the tests expect for key faces, shadows, foil labels and the released SOS shadow.
const QColor kSilver(192, 192, 192), kGray(128, 128, 128), kOlive(128, 128, 0), kMaroon(128, 0, 0);

// Paints the face state directly, with no widget or settings involved.
QImage render(const ControllerLook& look, const ControllerFace& face) {
    QImage img(kControllerSize, QImage::Format_RGB32);
    QPainter p(&img);
    paint_controller(p, look, face);
    return img;
}

// Renders the widget itself, so the colours the station loaded from its settings are used.
QImage render(ControllerPanel& panel) {
    QImage img(kControllerSize, QImage::Format_RGB32);
    panel.render(&img);
    return img;
}

// Keyboard and mouse reach the panel as the window system sends them.
void type_key(QWidget* w, QEvent::Type type, int qt_key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool repeat = false) {
    // The event carries no text; repeat passes through, so a test can send auto-repeat pairs like
    // a held key.
    QKeyEvent e(type, qt_key, mods, QString(), repeat);
    QCoreApplication::sendEvent(w, &e);
}
void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    // The global position comes from the widget; on release the button state is NoButton, as it is
    // for a real release.
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

}  // namespace

TEST(ControllerRender, ColoursFromTheSettings) {
    struct Row {
        QByteArray ini;
        QColor panel, display;
    };
    const Row rows[] = {
        {"", QColor(255, 255, 0), QColor(0, 128, 0)},
        {"[FARBEN]\nCONTROLLER= 8507861\nCONTRDISPLAY=   49087\n", QColor(213, 209, 129), QColor(191, 191, 0)},
        {"[FARBEN]\nCONTROLLER=gelb\n", QColor(255, 255, 0), QColor(0, 128, 0)},
    };
    for (const Row& r : rows) {
        SkuaStation st;
        st.write_ini(r.ini);
        const QImage img = render(*st.start().controller().panel());
        // The test checks two points in the panel colour and two in the display colour for each
        // row.
        EXPECT_EQ(img.pixelColor(5, 5), r.panel) << r.ini.constData();
        EXPECT_EQ(img.pixelColor(300, 170), r.panel) << r.ini.constData();
        EXPECT_EQ(img.pixelColor(12, 42), r.display) << r.ini.constData();
        EXPECT_EQ(img.pixelColor(299, 99), r.display) << r.ini.constData();
    }
}

TEST(ControllerRender, CursorBlockArrowAndDarkPhase) {
    const ControllerLook look;
    for (int row : {1, 2})
        for (int column : {1, 7, 20}) {
            ControllerFace face;
            face.cursor = true, face.cursor_line = row, face.cursor_column = column;
            const QImage img = render(look, face);
            EXPECT_EQ(img.pixelColor(14 * column + 7, 25 * row + 40), QColor(Qt::black)) << row << "/" << column;
            // The ink must be exactly the cursor's block, so nothing else is drawn in the band;
            // the band's last pixel row is left out.
            EXPECT_EQ(ink(img, display_band(row).adjusted(0, 0, 0, -1), look.display),
                      cursor_block(row, column)) << "nothing else in the band";
        }

    ControllerFace face;
    face.lines = {QString(kArrow) + QString(kBlockChar), QString(kArrow)};
    const QImage img = render(look, face);
    const QRect arrow_cell = display_cell(1, 1);
    EXPECT_EQ(img.pixelColor(arrow_cell.center().x(), arrow_cell.top() + 10), QColor(Qt::black)) << "the arrow's shaft";
    EXPECT_EQ(img.pixelColor(arrow_cell.right() - 2, arrow_cell.top() + 10), QColor(Qt::black)) << "its head";
    EXPECT_EQ(img.pixelColor(arrow_cell.center().x(), arrow_cell.top() + 3), look.display) << "above it, the display";
    const QRect block_cell = display_cell(1, 2);
    // Inside a margin of 2 pixels, or 4 at the bottom, every pixel of the block cell must be
    // black.
    EXPECT_EQ(count_colour(img, block_cell.adjusted(2, 2, -2, -4), Qt::black), (block_cell.width() - 4) * (block_cell.height() - 6))
        << "the display test's cell is all black";
    EXPECT_EQ(img.pixelColor(arrow_cell.center().x(), display_cell(2, 1).top() + 10), look.display)
        << "code 26 is an arrow in line 1 only";

    face.lines = {kOnWatch, QStringLiteral("    12:00:00 UTC")};
    EXPECT_FALSE(ink(render(look, face), display_band(1), look.display).isEmpty());
    // In the dark phase both bands lose all ink, although text and time are still set.
    face.dark = true;
    for (int line : {1, 2}) EXPECT_TRUE(ink(render(look, face), display_band(line), look.display).isEmpty()) << line;
}

TEST(ControllerRender, KeysInBothStyles) {
    ControllerLook look;
    ControllerFace face;
    const QPoint one = key_origin(1), sos = key_origin(kSos);
    // Only SOS is pressed, so one image shows key 1 released and SOS pressed.
    face.pressed[kSos] = true;
    QImage img = render(look, face);
    // Released: white highlight on the left, gray shadow on the right.
    EXPECT_EQ(img.pixelColor(one + QPoint(1, 30)), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(one + QPoint(65, 30)), kGray);
    EXPECT_EQ(img.pixelColor(one + QPoint(0, 10)), QColor(Qt::black)) << "outline";
    EXPECT_EQ(img.pixelColor(one + QPoint(60, 28)), kSilver) << "face";
    // Pressed: no highlight, no shadow; the labels one pixel right and down.
    EXPECT_EQ(img.pixelColor(sos + QPoint(1, 30)), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(sos + QPoint(65, 30)), QColor(Qt::red));
    face.pressed.reset();
    const QImage released = render(look, face);
    EXPECT_EQ(released.pixelColor(sos + QPoint(65, 30)), kMaroon) << "SOS casts a maroon shadow";
    const QRect sos_face(sos + QPoint(3, 3), QSize(60, 27));
    // The pressed SOS labels equal the released ones moved one pixel right and down, and the white
    // count stays the same, so the labels only move.
    EXPECT_EQ(ink(img, sos_face, Qt::red), ink(released, sos_face, Qt::red).translated(1, 1));
    EXPECT_EQ(count_colour(released, sos_face, Qt::white), count_colour(img, sos_face, Qt::white)) << "white on SOS";

    // With three_d off, the flat foil style is checked: white at and just outside key 1's top-left
    // corner, olive near its bottom-right.
    look.three_d = false;
    const QImage foil = render(look, face);
    EXPECT_EQ(foil.pixelColor(one + QPoint(-1, -1)), QColor(Qt::white));
    EXPECT_EQ(foil.pixelColor(one + QPoint(1, 1)), QColor(Qt::white));
    EXPECT_EQ(foil.pixelColor(one + QPoint(62, 29)), kOlive);
    EXPECT_EQ(foil.pixelColor(sos + QPoint(62, 29)), QColor(Qt::red));
    const QRect one_face(one + QPoint(3, 3), QSize(60, 27));
    const QRect three_d_ink = ink(released, one_face, kSilver);
    // Foil labels are compared with the three-dimensional ones to show an offset of one pixel left
    // and up.
    EXPECT_EQ(ink(foil, one_face.translated(-1, -1), kOlive), three_d_ink.translated(-1, -1))
        << "foil labels one pixel left and up";
    face.pressed[1] = true;
    EXPECT_EQ(render(look, face), foil) << "a pressed foil key looks as it did";
}

TEST(ControllerInput, MouseHitTest) {
    const QPoint k1 = key_origin(1), k13 = key_origin(13);
    struct Row {
        QPoint at;
        std::vector<int> keys;
    };
    // Relative to key_origin, key 1 answers from 1 to 65 across and from 1 to 32 down; the origin
    // itself, column 0, and 66 or more across or 33 or more down hit nothing.
    const Row rows[] = {
        {k1 + QPoint(1, 1), {1}},    {k1 + QPoint(65, 1), {1}},   {k1 + QPoint(1, 32), {1}},
        {k1 + QPoint(65, 32), {1}},  {k13 + QPoint(1, 1), {13}},  {key_origin(12) + QPoint(65, 32), {12}},
        {k1, {}},                    {k1 + QPoint(66, 10), {}},   {k1 + QPoint(10, 33), {}},
        {k1 + QPoint(0, 20), {}},    {k1 + QPoint(68, 10), {}},   {k1 + QPoint(10, 35), {}},   // gaps to 2 and 4
        {{311 + 71 * 2 + 66 + 5, 30}, {}},  {{150, 140}, {}},     {{100, 60}, {}},             // panel, display
    };
    for (const Row& r : rows) EXPECT_EQ(keys_at(r.at), r.keys) << r.at.x() << "," << r.at.y();

    SkuaStation st;
    ControllerPanel* panel = st.start().controller().panel();
    SkuaDevice& dev = st.frame->device();
    // A right-button press still puts kCall as the device's key code.
    mouse(panel, QEvent::MouseButtonPress, key_origin(kCall) + QPoint(30, 15), Qt::RightButton);
    EXPECT_TRUE(dev.key_drawn_pressed(kCall)) << "any button presses";
    EXPECT_EQ(dev.wait_key(), kCall);
    // A release at (0, 0), outside every key, still lifts the key.
    mouse(panel, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::LeftButton);
    EXPECT_FALSE(dev.key_drawn_pressed(kCall)) << "any release releases, wherever it is";
}

TEST(ControllerInput, KeyboardMap) {
    SkuaStation st;
    Tfrm_main& frame = st.start();
    ControllerPanel* panel = frame.controller().panel();
    SkuaDevice& dev = frame.device();
    struct Row {
        int qt_key;
        Qt::KeyboardModifiers mods;
        int code;   // 0: nothing
    };
    // Plain or keypad digits give their codes; a digit with Shift, Ctrl or Alt, a letter, or F6
    // gives nothing. Return, Enter, =, +, F1..F5 and Delete map to panel keys.
    const Row rows[] = {
        {Qt::Key_5, Qt::NoModifier, 5},          {Qt::Key_5, Qt::ShiftModifier, 0},
        {Qt::Key_5, Qt::ControlModifier, 0},     {Qt::Key_5, Qt::AltModifier, 0},
        {Qt::Key_5, Qt::KeypadModifier, 5},      {Qt::Key_0, Qt::NoModifier, kDigit0},
        {Qt::Key_9, Qt::KeypadModifier, 9},      {Qt::Key_Return, Qt::NoModifier, kEnt},
        {Qt::Key_Enter, Qt::KeypadModifier, kEnt}, {Qt::Key_Equal, Qt::NoModifier, kNext},
        {Qt::Key_Plus, Qt::KeypadModifier, kNext}, {Qt::Key_Plus, Qt::NoModifier, kNext},
        {Qt::Key_Plus, Qt::ShiftModifier, 0},    {Qt::Key_F5, Qt::NoModifier, kNext},
        {Qt::Key_F1, Qt::NoModifier, kSos},      {Qt::Key_F2, Qt::NoModifier, kClr},
        {Qt::Key_Delete, Qt::NoModifier, kClr},  {Qt::Key_F3, Qt::NoModifier, kReset},
        {Qt::Key_F4, Qt::NoModifier, kCall},     {Qt::Key_A, Qt::NoModifier, 0},
        {Qt::Key_F6, Qt::NoModifier, 0},
    };
    for (const Row& r : rows) {
        type_key(panel, QEvent::KeyPress, r.qt_key, r.mods);
        type_key(panel, QEvent::KeyRelease, r.qt_key, r.mods);
        st.host.advance(100);   // the release is certain after its grace time
        EXPECT_EQ(dev.wait_key(), r.code) << QKeySequence(r.qt_key | int(r.mods)).toString().toStdString();
        dev.set_key(kNoKey);   // SOS and RESET would stay as the pending code
        // After each row no key may still be drawn pressed.
        for (int k = 1; k <= kKeyCount; ++k) EXPECT_FALSE(dev.key_drawn_pressed(k)) << k;
    }

    // F7 empties the plain-text window and puts no key.
    frame.text_window().Add(QStringLiteral("Art des Rufes......: "));
    // Only a press is sent; the window is already empty before any release.
    type_key(panel, QEvent::KeyPress, Qt::Key_F7);
    EXPECT_TRUE(frame.text_window().Memo1->toPlainText().isEmpty());
    EXPECT_EQ(dev.wait_key(), kNoKey);
}

TEST(ControllerInput, AHeldKeyIsOnePressAndF5IsDrawnDownAndUp) {
    SkuaStation st;
    Tfrm_main& frame = st.start();
    ControllerPanel* panel = frame.controller().panel();
    SkuaDevice& dev = frame.device();

    type_key(panel, QEvent::KeyPress, Qt::Key_F5);
    frame.model_changed();
    EXPECT_TRUE(dev.key_drawn_pressed(kNext));
    const QPoint next = key_origin(kNext);
    const QColor silver = kSilver;
    // A pressed key loses its white highlight at (1, 30), which shows the face colour there
    // instead.
    EXPECT_EQ(render(*panel).pixelColor(next + QPoint(1, 30)), silver) << "drawn pressed";
    // Auto-repeat arrives as release and press pairs flagged repeat; these must not end the hold.
    for (int i = 0; i < 5; ++i) {
        type_key(panel, QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier, true);
        type_key(panel, QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, true);
    }
    st.host.advance(30);
    type_key(panel, QEvent::KeyRelease, Qt::Key_F5);   // unflagged, as a busy X server sends it
    type_key(panel, QEvent::KeyPress, Qt::Key_F5);
    // A press follows the unflagged release within 30 ms, so the key counts as still held.
    st.host.advance(30);
    EXPECT_TRUE(dev.key_drawn_pressed(kNext)) << "still held";
    type_key(panel, QEvent::KeyRelease, Qt::Key_F5);
    // This release has no press after it, so the key goes up, and the whole hold counts as a
    // single press.
    st.host.advance(100);
    EXPECT_FALSE(dev.key_drawn_pressed(kNext));
    EXPECT_EQ(render(*panel).pixelColor(next + QPoint(1, 30)), QColor(Qt::white)) << "drawn released";
    EXPECT_EQ(dev.wait_key(), kNext);
    EXPECT_EQ(dev.wait_key(), kNoKey) << "one press for the whole hold";
}

TEST(ControllerRender, OnlyWhatChangedIsRepainted) {
    // after starts equal to before, and each case changes one part and then resets.
    ControllerFace before, after = before;
    after.lines[1] = QStringLiteral("    12:00:01 UTC");
    EXPECT_EQ(changed_region(before, after), QRegion(display_band(2)));
    after = before;
    after.pressed[5] = true;
    // A pressed key's region must cover its box and leave display band 1 alone; equal faces give
    // an empty region.
    EXPECT_TRUE(changed_region(before, after).boundingRect().contains(key_box(5)));
    EXPECT_FALSE(changed_region(before, after).intersects(display_band(1)));
    EXPECT_TRUE(changed_region(before, before).isEmpty());
}
