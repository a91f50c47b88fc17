// The device window: its regions at any size, the keyboard, the pressed
// look, the display picture and its two colours, the frame's activations.
#include "device/auklet_settings.h"
#include "device/instance_lock.h"
#include "device/test_host.h"
#include "ui/display_painter.h"
#include "ui/kv_panel.h"
#include "ui/tfrm_controller.h"
#include "ui/tfrm_main.h"
#include "ui/tfrm_text.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace navlo;
using namespace navlo::auklet;

// At the design size 552 by 260, points map straight to keys. At 900 by 400 each design point
// scales by 900/552 and 400/260: Soft1's 200,190 becomes 326,292 and ENT's 454,72 becomes 740,111,
// while 454,72 itself then hits nothing.
TEST(KvPanel, RegionsAtTheDesignSizeAndDistorted) {
    const struct {
        QSize size;
        QPoint point;
        std::optional<Element> want;
    } cases[] = {
        {{552, 260}, {200, 190}, Element::Soft1},
        {{552, 260}, {454, 72}, Element::Ent},
        {{552, 260}, {420, 70}, Element::Left},
        {{552, 260}, {414, 199}, Element::Channel16},
        {{552, 260}, {467, 189}, Element::Knob},
        {{552, 260}, {130, 190}, Element::DistressKey},   // under the cover picture
        {{552, 260}, {130, 130}, std::nullopt},           // the cover itself is not a key
        {{552, 260}, {250, 100}, std::nullopt},           // the display
        {{552, 260}, {10, 10}, std::nullopt},
        {{900, 400}, {326, 292}, Element::Soft1},         // 200 x 900/552, 190 x 400/260
        {{900, 400}, {740, 111}, Element::Ent},
        {{900, 400}, {454, 72}, std::nullopt},            // the design point of ENT is elsewhere now
        {{900, 400}, {761, 291}, Element::Knob},
    };
    for (const auto& c : cases)
        EXPECT_EQ(element_at(c.point, c.size), c.want) << c.size.width() << " " << c.point.x() << "," << c.point.y();
    // Halves to even: 552 * 57 / 552 ... 553 * 183 / 260 = 389.2, 553 * 191 / 552 = 191.35
    EXPECT_EQ(panel_rect(Element::Soft1, {900, 400}), QRect(311, 282, 67, 46));
    // Doubling the size doubles every edge exactly, so the display at 1104 by 520 is
    // 368,114,402,210 with no rounding involved.
    EXPECT_EQ(panel_rect(Element::Display, {1104, 520}), QRect(368, 114, 402, 210));
    // The two rounding modes agree on 1.5, both giving 2, but part on 2.5: half to even gives 2
    // and away from zero gives 3.
    EXPECT_EQ(scale_panel_coord(1, 3, 2, PanelRounding::HalfToEven), 2);   // 1.5
    EXPECT_EQ(scale_panel_coord(5, 1, 2, PanelRounding::HalfToEven), 2);   // 2.5
    EXPECT_EQ(scale_panel_coord(5, 1, 2, PanelRounding::HalfAwayFromZero), 3);
}

// The element is compared only for the Key and SoftKey roles; for digits, F12 and unbound keys
// only the role counts. Ctrl+C is unbound although C alone is Clear.
TEST(KvPanel, KeyboardMap) {
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        KeyRole role;
        Element element;
    } cases[] = {
        {Qt::Key_Return, {}, KeyRole::Key, Element::Ent},   {Qt::Key_Enter, {}, KeyRole::Key, Element::Ent},
        {Qt::Key_M, {}, KeyRole::Key, Element::Menu},       {Qt::Key_C, {}, KeyRole::Key, Element::Clear},
        {Qt::Key_F1, {}, KeyRole::SoftKey, Element::Soft1}, {Qt::Key_F4, {}, KeyRole::SoftKey, Element::Soft4},
        {Qt::Key_Left, {}, KeyRole::Key, Element::Left},    {Qt::Key_Right, {}, KeyRole::Key, Element::Right},
        {Qt::Key_Up, {}, KeyRole::Key, Element::Up},        {Qt::Key_Down, {}, KeyRole::Key, Element::Down},
        {Qt::Key_7, {}, KeyRole::Digit, Element::Display},  {Qt::Key_F12, {}, KeyRole::Escape, Element::Display},
        {Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, KeyRole::None, Element::Display},
        {Qt::Key_C, Qt::ControlModifier, KeyRole::None, Element::Display},
        {Qt::Key_Q, {}, KeyRole::None, Element::Display},
    };
    for (const auto& c : cases) {
        const KeyBinding b = key_binding(c.key, c.mods);
        EXPECT_EQ(b.role, c.role) << c.key;
        if (c.role == KeyRole::Key || c.role == KeyRole::SoftKey) {
            EXPECT_EQ(b.element, c.element) << c.key;
        }
    }
    // The four arrows get consecutive codes, in the order Left, Up, Right, Down.
    EXPECT_EQ(element_code(Element::Up), '&');
    EXPECT_EQ(element_code(Element::Left), '%');
    EXPECT_EQ(element_code(Element::Right), '\'');
    EXPECT_EQ(element_code(Element::Down), '(');
    EXPECT_EQ(element_code(Element::Soft3), 23);
}

namespace {

// A slider wedge drawn by the test, closed or with a gap in its outline.
QImage slider(bool gap) {
    // A 6-pixel black outline on white. With gap, the columns x 120 to 139 are whited out over the
    // full height, opening both long edges of the wedge.
    QImage image(278, 46, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 6));
    const QPolygon wedge({QPoint(4, 20), QPoint(273, 4), QPoint(273, 41), QPoint(4, 26)});
    p.drawPolygon(wedge);
    if (gap) p.fillRect(QRect(120, 0, 20, 46), Qt::white);
    return image;
}

struct StoreDir {
    QTemporaryDir dir;
    // The picture is saved as KV_slider.png in the temporary folder that store() hands to
    // PictureStore.
    explicit StoreDir(bool gap) { slider(gap).save(dir.filePath(QStringLiteral("KV_slider.png"))); }
    PictureStore store() const { return PictureStore(dir.path()); }
};

// Draws a level screen with the same fields as at10 in the test below, apart from the label and
// value, and paints it in colour unless black_white is set.
QImage level_picture(int value, const PictureStore& store, bool black_white = false) {
    DisplayCanvas c;
    c.clear();
    draw_level_screen(c, {QStringLiteral("Volume:"), 0, 20, value, 0, true});
    return paint_display(c.take(), black_white, store);
}

}  // namespace

TEST(DisplayPicture, LevelBarStaysInTheSliderAndTwoColoursOnly) {
    for (bool gap : {false, true}) {
        SCOPED_TRACE(gap ? "slider with a gap" : "closed slider");
        const StoreDir files(gap);
        const PictureStore store = files.store();
        // Comparing value 0 with value 10 isolates what the level changes, and both slider
        // variants must give the same answers.
        const QImage empty = level_picture(0, store), half = level_picture(10, store);
        const LevelScreen at10{QString(), 0, 20, 10, 0, true};
        const int x0 = level_thumb_x(at10);
        // The bar: dark left of the thumb in the middle row at 10, light at 0.
        EXPECT_EQ(qGray(half.pixel(x0 - 2, 54)), 0);
        EXPECT_EQ(half.pixel(x0 - 20, 54), QColor(Qt::black).rgb());
        EXPECT_EQ(empty.pixel(x0 - 20, 54), kDisplayYellow.rgb());
        // Outside the slider only the thumb and the value differ.
        const QRect thumbs = span(level_thumb_x({QString(), 0, 20, 0, 0, true}), 41, x0 + 7, 69);
        const QRect value = span(150, 15, 201, 40);
        int differing = 0;
        for (int y = 0; y < kDisplayHeight; ++y)
            for (int x = 0; x < kDisplayWidth; ++x) {
                const QPoint p(x, y);
                if (kSliderArea.contains(p) || thumbs.contains(p) || value.contains(p)) continue;
                if (empty.pixel(p) != half.pixel(p)) ++differing;
            }
        EXPECT_EQ(differing, 0);
        // Every pixel of the colour and black-white pictures must be black, display yellow or
        // white.
        for (const QImage& image : {empty, half, level_picture(10, store, true)})
            for (int y = 0; y < kDisplayHeight; ++y)
                for (int x = 0; x < kDisplayWidth; ++x) {
                    const QRgb c = image.pixel(x, y);
                    ASSERT_TRUE(c == qRgb(0, 0, 0) || c == kDisplayYellow.rgb() || c == qRgb(255, 255, 255)) << x << "," << y;
                }
    }
}

TEST(DisplayPicture, PaintsOnlyWhenTheListChanges) {
    const StoreDir files(false);
    const PictureStore store = files.store();
    DisplayPainter painter(store);
    DisplayCanvas c;
    c.clear();
    c.text(4, 4, QStringLiteral("CH"), kFixed);
    const DisplayList list = c.take();
    // The first update paints, the same list again does not, and switching to black-white paints
    // again, two paints in all. In black-white the corner pixel is white.
    EXPECT_TRUE(painter.update(list, false));
    EXPECT_FALSE(painter.update(list, false));
    EXPECT_TRUE(painter.update(list, true));   // the colours changed
    EXPECT_EQ(painter.paints(), 2);
    EXPECT_EQ(painter.image().pixel(0, 0), qRgb(255, 255, 255));
}

namespace {

struct Window : ::testing::Test {
    QTemporaryDir dir;
    TestHost host;
    std::unique_ptr<Station> station;
    std::unique_ptr<Tfrm_controller> ctl;

    // The MMSI is set before the controller is built. Then the window is sized and shown, the tick
    // is wired to the host timer, and activate() plus 50 ms of ticks run before any test body.
    void SetUp() override {
        station = std::make_unique<Station>(dir.path() + '/', QChar('1'), 1280);
        station->load();
        station->settings().set_text(kController, "MMSI", "211234560");
        ctl = std::make_unique<Tfrm_controller>(host, *station);
        ctl->resize(Tfrm_controller::kDefaultWidth, Tfrm_controller::kDefaultHeight);
        ctl->show();
        host.set_tick(KvDevice::kTickMs, [this] { ctl->tick(); });
        ctl->activate();
        host.advance(50);
    }
    QWidget* view() const { return ctl->panel(); }
    AukletCallRecord incoming_call() const {
        AukletCallRecord c;
        c.to = "211234560";
        c.self_id = "244000001";
        c.format = kIndividual;
        c.category = 1;
        c.channel = 108;
        c.comply = 1;
        return c;
    }
    // A call taken over, at the start of the visible half of the blinking alarm page.
    void take_call() {
        station->exchange().open(dir.path());
        station->pending() = {incoming_call(), true};
        // Stepping 10 ms at a time, the loop stops once the page is RECEIVE and now_ms % 1000 is
        // 600, e.g. at 1600. After 300 steps it gives up without failing, and the caller sees
        // whatever page is open.
        for (int i = 0; i < 300 && !(ctl->device().mask_path() == "RECEIVE" && host.now_ms() % 1000 == 600); ++i)
            host.advance(10);
    }
    void send(QEvent::Type type, int qt_key, bool auto_repeat = false, const QString& text = {}) {
        // text carries the typed character for digit keys, and auto_repeat marks a held key's
        // repeats.
        QKeyEvent e(type, qt_key, Qt::NoModifier, text, auto_repeat);
        QCoreApplication::sendEvent(view(), &e);
    }
    void tap(int qt_key, const QString& text = {}) {
        send(QEvent::KeyPress, qt_key, false, text);
        send(QEvent::KeyRelease, qt_key, false, text);
    }
    void mouse(QEvent::Type type, QPoint at) {
        // Press and move report the left button held; release reports none held.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, view()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(view(), &e);
    }
    QImage grab() const { return view()->grab().toImage(); }
    // Regions are computed from the panel's current size, so crops follow a resize.
    QRect region(Element e) const { return panel_rect(e, view()->size()); }
};

}  // namespace

TEST_F(Window, F1HeldSendsSoftKeyOnceAndReleaseRestoresThePicture) {
    const QImage before = grab().copy(region(Element::Soft1));
    // Page 5: soft key 1 is "PA"; a second code would leave the screen again.
    for (int i = 0; i < 4; ++i) tap(Qt::Key_Right);
    send(QEvent::KeyPress, Qt::Key_F1);
    // Five auto-repeat presses 30 ms apart must neither send a second code nor drop the hold: the
    // page stays PA and soft key 0 reads held.
    for (int i = 0; i < 5; ++i) {
        host.advance(30);
        send(QEvent::KeyPress, Qt::Key_F1, true);   // auto-repeat
    }
    EXPECT_EQ(ctl->device().mask_path(), "PA");
    EXPECT_TRUE(ctl->device().soft_key_held(0));
    EXPECT_NE(grab().copy(region(Element::Soft1)), before);   // pressed look
    send(QEvent::KeyRelease, Qt::Key_F1);
    // After release the hold ends only once kGraceMs has passed. 20 ms beyond it the key is free
    // and its region matches the picture from before.
    host.advance(HeldKeys::kGraceMs + 20);
    EXPECT_FALSE(ctl->device().soft_key_held(0));
    EXPECT_EQ(ctl->device().mask_path(), "PA");
    EXPECT_EQ(grab().copy(region(Element::Soft1)), before);
}

TEST_F(Window, KeyboardKeysKeepTheVolumeScreenOpen) {
    tap(Qt::Key_Return);   // nothing on the channel screen
    const QPoint knob = region(Element::Knob).center();
    // A click on the knob, press then release, opens VOLUME.
    mouse(QEvent::MouseButtonPress, knob);
    mouse(QEvent::MouseButtonRelease, knob);
    ASSERT_EQ(ctl->device().mask_path(), "VOLUME");
    // Up taps 3000 ms apart keep the screen open. After the last tap it is still open at 3900 ms
    // and gone by 4100 ms.
    for (int i = 0; i < 3; ++i) {
        host.advance(3000);
        tap(Qt::Key_Up);
    }
    host.advance(3900);
    EXPECT_EQ(ctl->device().mask_path(), "VOLUME");
    EXPECT_EQ(station->settings().integer(kController, "VOL"), 13);
    host.advance(200);
    EXPECT_TRUE(ctl->device().mask_path().isEmpty());

    // A digit goes in without a key beep; F12 leaves any screen.
    const size_t sounds = host.sounds().size();
    tap(Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(host.sounds().size(), sounds);
    ctl->device().set_mask_path(QStringLiteral("PA"));
    tap(Qt::Key_F12);
    EXPECT_TRUE(ctl->device().mask_path().isEmpty());
}

TEST_F(Window, MouseOnKeysKnobAndDistressKey) {
    const QPoint up = region(Element::Up).center();
    // The channel changes on the press itself, to 17, and the release changes the key's look back.
    mouse(QEvent::MouseButtonPress, up);
    EXPECT_EQ(ctl->device().channel_number(), 17);
    const QImage held = grab().copy(region(Element::Up));
    mouse(QEvent::MouseButtonRelease, up);
    EXPECT_NE(grab().copy(region(Element::Up)), held);

    // The knob turned from the top to the right: four steps or more, one code.
    const QRect knob = region(Element::Knob);
    mouse(QEvent::MouseButtonPress, knob.center() + QPoint(0, -25));
    QMouseEvent move(QEvent::MouseMove, knob.center() + QPoint(25, 0), view()->mapToGlobal(knob.center()), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view(), &move);
    mouse(QEvent::MouseButtonRelease, knob.center() + QPoint(25, 0));
    // The drag leaves 29 as the last step and the page path |VOLUME, unlike the plain VOLUME a
    // knob click opens.
    EXPECT_EQ(ctl->device().knob_last_step(), 29);
    EXPECT_EQ(ctl->device().mask_path(), "|VOLUME");

    ctl->device().escape();
    // In the DSC channel group, pressing the distress key shows the cover picture until the
    // release.
    station->settings().set_int(kController, "CHANGROUP", kChannelGroupDsc);
    const QPoint distress = region(Element::DistressKey).center();
    const QImage closed = grab().copy(region(Element::Cover));
    mouse(QEvent::MouseButtonPress, distress);
    EXPECT_TRUE(ctl->device().cover_shown());
    EXPECT_NE(grab().copy(region(Element::Cover)), closed);
    mouse(QEvent::MouseButtonRelease, distress);
    EXPECT_FALSE(ctl->device().cover_shown());
}

TEST_F(Window, ResizeKeepsTheMinimumAndIdleRadioPaintsItsDisplayOnce) {
    // The minimum is at least one pixel past the design size of 552 by 260.
    EXPECT_GE(view()->minimumWidth(), 553);
    EXPECT_GE(view()->minimumHeight(), 261);
    // A resize clears a pressed look.
    const QPoint menu = region(Element::Menu).center();
    mouse(QEvent::MouseButtonPress, menu);
    // The resize while Menu is held already clears its look, so the later release changes nothing.
    ctl->resize(700, 400);
    const QImage after_resize = grab().copy(region(Element::Menu));
    mouse(QEvent::MouseButtonRelease, region(Element::Menu).center());
    EXPECT_EQ(grab().copy(region(Element::Menu)), after_resize);
    ctl->device().escape();
    host.advance(20);
    // An idle device draws the same list on every pass, so no paint happens in 2000 ms, while
    // switching to black-white forces exactly one.
    const int paints = ctl->display_paints();
    host.advance(2000);   // the channel screen drawn on every pass, the same each time
    EXPECT_EQ(ctl->display_paints(), paints);
    ctl->set_black_white(true);
    EXPECT_EQ(ctl->display_paints(), paints + 1);
    const QImage copy = ctl->display_picture();
    EXPECT_EQ(copy.size(), QSize(kDisplayWidth, kDisplayHeight));
    // The copy has the bare display size. In black-white its frame pixel at 0,50 is black and
    // 196,84 is white.
    EXPECT_EQ(copy.pixel(0, 50), qRgb(0, 0, 0));   // framed by one pixel
    EXPECT_EQ(copy.pixel(196, 84), qRgb(255, 255, 255));
}

// The lock is moved into the frame, whose controller ticks from the host timer. After an Up press,
// which gives channel 17, and opening PA, switching the active sub-window to the text window and
// back must leave channel, page, power and own MMSI as they were.
TEST(AukletFrame, ActivatingTheDeviceWindowAgainChangesNothing) {
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    TestHost host;
    auto lock = InstanceLock::claim(folder, QString::fromLatin1(kLockBaseName));
    ASSERT_TRUE(lock);
    Tfrm_main frame(std::move(*lock), folder, host);
    host.set_tick(KvDevice::kTickMs, [&frame] { frame.controller().tick(); });
    frame.show();
    KvDevice& d = frame.controller().device();
    host.advance(50);
    d.element_down(Element::Up);
    d.element_up(Element::Up);
    d.set_mask_path(QStringLiteral("PA"));
    const QString mmsi = frame.station().own_mmsi();
    ASSERT_FALSE(mmsi.isEmpty());

    frame.area().setActiveSubWindow(&frame.text_window());
    frame.area().setActiveSubWindow(&frame.controller());
    host.advance(50);
    EXPECT_EQ(d.channel_number(), 17);
    EXPECT_EQ(d.mask_path(), "PA");
    EXPECT_TRUE(d.power());
    EXPECT_EQ(frame.station().own_mmsi(), mmsi);
}

// The display scaled into its window stays two-coloured at any size (set
// NAVLO_SHOTS to a folder to keep the pictures).
TEST_F(Window, DisplayStaysCrispAtTheDefaultSizeAndEnlarged) {
    // When NAVLO_SHOTS is empty, no picture is saved.
    const QString keep = qEnvironmentVariable("NAVLO_SHOTS");
    // Each entry opens one page, either by setting the page path or by driving the device. "wfa"
    // sends a call and waits past the sending page. "distress_waiting" holds the distress key for
    // 4000 ms and then waits 3000 ms.
    const struct {
        const char* name;
        std::function<void()> open;
    } screens[] = {
        {"channel", [] {}},
        {"volume", [this] { ctl->device().set_mask_path(QStringLiteral("VOLUME")); }},
        {"new_call_channel", [this] { ctl->device().set_mask_path(QStringLiteral("SETCALLCHANNEL2")); }},
        {"menu", [this] { ctl->device().set_mask_path(QStringLiteral("M")); }},
        {"configuration", [this] { ctl->device().set_mask_path(QStringLiteral("M3")); }},
        {"letter_grid", [this] { ctl->device().set_mask_path(QStringLiteral("CHANNAME")); }},
        {"utc_offset", [this] { ctl->device().set_mask_path(QStringLiteral("M3A|UTCOFFSET")); }},
        {"receive", [this] { take_call(); }},
        {"receive1", [this] {
             take_call();
             ctl->device().element_down(Element::Soft1);
             ctl->device().element_up(Element::Soft1);
         }},
        {"wfa", [this] {
             ctl->device().send(incoming_call());
             host.advance(3100);
         }},
        {"wait_for_distress", [this] { ctl->device().set_mask_path(QStringLiteral("M0A5|WAITFORDISTRESS")); }},
        {"distress_waiting", [this] {
             station->settings().set_int(kController, "CHANGROUP", kChannelGroupDsc);
             ctl->device().element_down(Element::DistressKey);
             host.advance(4000);
             ctl->device().element_up(Element::DistressKey);
             host.advance(3000);
         }},
    };
    for (double scale : {1.0, 1.5}) {
        ctl->resize(int(Tfrm_controller::kDefaultWidth * scale), int(Tfrm_controller::kDefaultHeight * scale));
        for (const auto& s : screens) {
            SCOPED_TRACE(s.name);
            // escape returns to the channel screen so each page opens from the same start, and 20
            // ms of ticks let the window repaint.
            ctl->device().escape();
            s.open();
            host.advance(20);
            const QImage shot = grab();
            // arg on a double prints 1.0 as 1, so the files are named like menu_1.png and
            // menu_1.5.png.
            if (!keep.isEmpty()) shot.save(QStringLiteral("%1/%2_%3.png").arg(keep, s.name).arg(scale));
            const QImage display = shot.copy(region(Element::Display));
            int black = 0, yellow = 0;
            for (int y = 0; y < display.height(); ++y)
                for (int x = 0; x < display.width(); ++x) {
                    // Forcing the alpha byte to opaque compares colour only, whatever alpha the
                    // grab returns.
                    const QRgb c = display.pixel(x, y) | 0xff000000;
                    black += c == qRgb(0, 0, 0);
                    yellow += c == kDisplayYellow.rgb();
                }
            // At both sizes every display pixel must be black or yellow, with no white and no
            // blended tones from scaling. At least 201 black pixels show that something was drawn.
            EXPECT_EQ(black + yellow, display.width() * display.height());
            EXPECT_GT(black, 200);
        }
    }
}
