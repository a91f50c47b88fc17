/*
 * Drives the Qt panel and its controller headless. Pure geometry helpers scale points, rectangles
 * and knob angles from the 729 × 526 design picture to the panel's size. PanelFixture builds a
 * Tfrm_controller on a TestHost virtual clock and sends synthetic key and mouse events straight to
 * the panel widget. It then drains the key codes queued on the device and compares them. Timed
 * tests queue events with host.at before run_for, which queues stop_engine first so the engine
 * loop has an end. Several tests check that X11-style unflagged auto-repeat pairs leave long
 * presses and the distress hold intact.
 */
#include "device/test_host.h"
#include "ui/hz9_panel.h"
#include "ui/tfrm_controller.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>

using namespace navlo;
using namespace navlo::gannet;

TEST(Hz9Panel, RegionsScaleWithThePicture) {
    struct Case {
        QSize size;
        QPoint point;
        std::vector<Region> want;
    } cases[] = {
        {{729, 526}, {634, 160}, {Region::Menu}},
        {{729, 526}, {640, 60}, {Region::Distress}},
        {{729, 526}, {500, 200}, {Region::Display, Region::ChannelPicture}},   // regions may overlap
        {{729, 526}, {20, 20}, {}},
        {{900, 400}, {783, 122}, {Region::Menu}},         // 634 x 900/729, 160 x 400/526
        {{900, 400}, {634, 160}, {Region::Display, Region::ChannelPicture}},   // design (514, 210)
        {{900, 400}, {690, 280}, {Region::C}},
    };
    // The coordinates scale by the size ratio and are rounded: 634 × 900/729 = 782.7 gives 783,
    // and 160 × 400/526 = 121.7 gives 122.
    for (const auto& c : cases) EXPECT_EQ(regions_at(c.point, c.size), c.want) << c.point.x() << "," << c.point.y();
    // Width and height scale as well: 321 × 900/729 = 396.3 gives 396, and 177 × 400/526 = 134.6
    // gives 135.
    EXPECT_EQ(map_rect({240, 96, 321, 177}, {900, 400}), QRect(296, 73, 396, 135));
}

TEST(Hz9Panel, KnobAngles) {
    EXPECT_EQ(knob_value(0, 1, 36), 19);          // straight up: the middle of the range
    EXPECT_EQ(knob_value(3.0, 0, 30), 30);        // the input maps six radians onto the range
    EXPECT_NEAR(knob_angle(30, 0, 30), 2.5, 1e-9);   // the drawing five
}

namespace {
struct PanelFixture : ::testing::Test {
    // The member order matters: dir is built before settings, whose file path comes from it.
    QTemporaryDir dir;
    TestHost host;
    Settings settings{gannet_settings_schema('1'), dir.filePath("GANNET1.INI")};
    CallLists lists;
    ExchangeChannel channel{"RIREZ5.DAT", RecordFormat::Gannet116};
    struct : TextOutput {
        void Add(const QString&) override {}
        void Clear() override {}
    } text;
    std::unique_ptr<Tfrm_controller> ctl;

    void SetUp() override {
        settings.load();
        settings.set_flag_for_session("Computer", "SoundCard", false);
        // The controller is created only after the settings are loaded and the sound card is
        // switched off for the session. It gets the temporary folder as its working folder.
        ctl = std::make_unique<Tfrm_controller>(host, settings, lists, channel, text, [this] { return dir.path() + '/'; });
        ctl->resize(900, 600);
        // Ties the controller's tick to the virtual clock, so host.at actions and advance calls
        // drive it.
        host.set_tick(9, [this] { ctl->tick(); });
    }
    // A design point of the panel picture in the panel's current size.
    QPoint at(int x, int y) const { return {ibx(x, ctl->panel()->width()), iby(y, ctl->panel()->height())}; }
    void key(int qt_key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool release = true) {
        QKeyEvent down(QEvent::KeyPress, qt_key, mods);
        QCoreApplication::sendEvent(ctl->panel(), &down);
        if (!release) return;
        QKeyEvent up(QEvent::KeyRelease, qt_key, mods);
        QCoreApplication::sendEvent(ctl->panel(), &up);
        host.advance(HeldKeys::kGraceMs + 10);   // a release counts once no press followed
    }
    void click(QPoint design_point, Qt::MouseButton button = Qt::LeftButton) {
        // The release carries Qt::NoButton as its buttons state, as Qt reports once the button has
        // gone up.
        QMouseEvent down(QEvent::MouseButtonPress, design_point, ctl->panel()->mapToGlobal(design_point), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(ctl->panel(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, design_point, ctl->panel()->mapToGlobal(design_point), button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ctl->panel(), &up);
    }
    // A key event as X11 delivers it; `auto_repeat` is Qt's flag, often missing on a busy machine.
    void send(QEvent::Type type, int qt_key, bool auto_repeat = false) {
        QKeyEvent e(type, qt_key, Qt::NoModifier, QString(), auto_repeat);
        QCoreApplication::sendEvent(ctl->panel(), &e);
    }
    void send_at(std::int64_t t, QEvent::Type type, int qt_key) {
        host.at(t, [this, type, qt_key] { send(type, qt_key); });
    }
    // Runs the device in the window until `ms` of virtual time have passed.
    void run_for(std::int64_t ms) {
        // stop_engine is queued before start_device, so the engine loop stops ms after the current
        // virtual time.
        host.at(host.now_ms() + ms, [this] { ctl->stop_engine(); });
        ctl->start_device();
    }
    qint64 exchange_size() const { return QFileInfo(dir.filePath("RIREZ5.DAT")).size(); }
    std::vector<int> codes() {
        std::vector<int> out;
        while (int c = ctl->device().take_waiting_key()) out.push_back(c);
        return out;
    }
};
}  // namespace

TEST_F(PanelFixture, KeyboardMap) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        std::vector<int> want;
    } cases[] = {
        {Qt::Key_7, Qt::NoModifier, {7}},     {Qt::Key_0, Qt::NoModifier, {10}},
        {Qt::Key_A, Qt::ShiftModifier, {11}}, {Qt::Key_Backspace, Qt::NoModifier, {12}},
        {Qt::Key_D, Qt::NoModifier, {13}},    {Qt::Key_Delete, Qt::NoModifier, {14}},
        {Qt::Key_Return, Qt::NoModifier, {16}}, {Qt::Key_Left, Qt::NoModifier, {17}},
        {Qt::Key_Right, Qt::NoModifier, {18}}, {Qt::Key_M, Qt::NoModifier, {21}},
        {Qt::Key_H, Qt::NoModifier, {22}},    {Qt::Key_L, Qt::NoModifier, {23}},
        {Qt::Key_C, Qt::NoModifier, {24}},    {Qt::Key_A, Qt::NoModifier, {25}},
        {Qt::Key_S, Qt::NoModifier, {26}},    {Qt::Key_F9, Qt::NoModifier, {30}},
        {Qt::Key_Q, Qt::NoModifier, {}},
    };
    // Each key is pressed, released and followed by the grace period, so its code is queued before
    // the check. Q has no mapping, Shift+A gives 11 and A alone gives 25.
    for (const auto& c : cases) {
        key(c.key, c.mods);
        EXPECT_EQ(codes(), c.want) << c.key;
    }
    // Up and Down outside the main screen (the engine is not running) are 19 and 20.
    key(Qt::Key_Up);
    key(Qt::Key_Down);
    EXPECT_EQ(codes(), (std::vector<int>{19, 20}));
}

TEST_F(PanelFixture, AutoRepeatNeitherRepeatsNorRestartsAHold) {
    // C stays down for 1500 ms and then gets a flagged auto-repeat press. The hold is counted
    // once, and the single release yields one code, 24.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier);
    QCoreApplication::sendEvent(ctl->panel(), &down);
    host.advance(1500);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(ctl->panel(), &repeat);
    host.advance(100);
    EXPECT_EQ(ctl->device().hold_count(HoldKey::C), 1);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_C, Qt::NoModifier);
    QCoreApplication::sendEvent(ctl->panel(), &up);
    host.advance(HeldKeys::kGraceMs + 10);
    EXPECT_EQ(codes(), std::vector<int>{24});
    // D is pressed without a release. The flagged repeat adds no second 13, and the distress key
    // stays pressed.
    key(Qt::Key_D, Qt::NoModifier, false);
    QKeyEvent d_repeat(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(ctl->panel(), &d_repeat);
    EXPECT_EQ(codes(), std::vector<int>{13});   // once until released
    EXPECT_TRUE(ctl->device().pressed(PanelKey::Distress));
}

TEST_F(PanelFixture, MouseOnKeysAndTheLatchedL) {
    click(at(634, 160));   // MENU
    click(at(635, 215));   // CLR (short)
    click(at(560, 366));   // C (short)
    EXPECT_EQ(codes(), (std::vector<int>{21, 14, 24}));
    EXPECT_FALSE(ctl->device().pressed(PanelKey::Menu));

    // The right button latches L, which queues no code. The A press that follows gives 25 on the
    // press alone, with no release sent.
    click(at(163, 360), Qt::RightButton);   // latches L
    EXPECT_TRUE(ctl->device().l_held());
    EXPECT_TRUE(codes().empty());
    const QPointF a = at(312, 364);
    QMouseEvent a_down(QEvent::MouseButtonPress, a, a, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ctl->panel(), &a_down);
    EXPECT_EQ(codes(), std::vector<int>{25});   // at once while L is held
}

TEST_F(PanelFixture, KnobPushIsEntAndRendersOffscreen) {
    click(at(441, 427));   // the centre of the channel knob
    EXPECT_EQ(codes(), std::vector<int>{16});
    ctl->set_developer_mode(true);
    click(at(441, 427));
    EXPECT_TRUE(codes().empty());   // developer mode shows the distance instead
    // In developer mode the label shows the click's distance from the knob centre, and the click
    // queues nothing.
    EXPECT_LT(ctl->panel()->developer_label()->text().toDouble(), 3.0);   // pixels from the centre, in design units

    const QImage shot = ctl->panel()->grab().toImage();
    EXPECT_EQ(shot.size(), ctl->panel()->size());
    // The display image keeps 321 × 177 whatever the panel's 900 × 600 size.
    EXPECT_EQ(ctl->display_image().size(), QSize(321, 177));
}

// X11 reports a held key as release/press pairs that Qt does not always flag.
TEST_F(PanelFixture, UnflaggedAutoRepeatPairsDoNotEndTheDistressHold) {
    // The press at 3000, the release at 3400 and the press at 3410 count as one hold, since the
    // release is followed by a press within 10 ms. The distress alert is still waiting at 15000.
    // By 16000 one 116-byte record of type 1 is in the exchange file.
    send_at(3000, QEvent::KeyPress, Qt::Key_D);
    send_at(3400, QEvent::KeyRelease, Qt::Key_D);
    send_at(3410, QEvent::KeyPress, Qt::Key_D);   // 10 ms later: the same hold
    host.at(15000, [this] { EXPECT_TRUE(ctl->device().distress_waiting()); });
    run_for(16000);                                // nothing more: the key stays down
    EXPECT_EQ(exchange_size(), 116);
    EXPECT_EQ(ctl->device().outgoing().type, 1);
}

TEST_F(PanelFixture, AGenuineReleaseEndsTheDistressHold) {
    send_at(3000, QEvent::KeyPress, Qt::Key_D);
    // A release at 5000 with no press after it ends the hold before anything is sent, so the
    // exchange file stays empty.
    send_at(5000, QEvent::KeyRelease, Qt::Key_D);
    run_for(16000);
    EXPECT_EQ(exchange_size(), 0);
    EXPECT_FALSE(ctl->device().distress_waiting());
    EXPECT_FALSE(ctl->device().pressed(PanelKey::Distress));
}

TEST_F(PanelFixture, UnflaggedAutoRepeatPairsKeepTheLongPressOfC) {
    send_at(3000, QEvent::KeyPress, Qt::Key_C);
    // Pairs every 33 ms from 3500 to 5467, each press 8 ms after its release, none of them
    // flagged. The genuine release comes at 5500, and at 5600 the long press of C must have chosen
    // the call channel.
    for (std::int64_t t = 3500; t < 5500; t += 33) {   // the auto-repeat rate, none flagged
        send_at(t, QEvent::KeyRelease, Qt::Key_C);
        send_at(t + 8, QEvent::KeyPress, Qt::Key_C);
    }
    send_at(5500, QEvent::KeyRelease, Qt::Key_C);
    host.at(5600, [this] {   // a long press: the call channel
        EXPECT_TRUE(ctl->device().callon());
        EXPECT_EQ(ctl->device().current_channel(), ctl->device().call_channel(ctl->device().channel_mode()));
    });
    run_for(8000);
}

TEST_F(PanelFixture, OnlyTheLeftButtonWorksKeysAndKnobs) {
    const QPoint places[] = {at(237, 362) /* S */, at(560, 366) /* C */, at(312, 364) /* A */,
                             at(635, 215) /* CLR */, at(634, 160) /* MENU */, at(640, 60) /* DISTRESS */,
                             at(441, 427) /* knob centre: ENT */};
    // Each place is held 4000 ms with the right and then the middle button. No code and no running
    // hold may result.
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton})
        for (const QPoint& p : places) {
            const QPointF pf(p);
            QMouseEvent down(QEvent::MouseButtonPress, pf, ctl->panel()->mapToGlobal(pf), b, b, Qt::NoModifier);
            QCoreApplication::sendEvent(ctl->panel(), &down);
            host.advance(4000);   // held long enough for any long press
            QMouseEvent up(QEvent::MouseButtonRelease, pf, ctl->panel()->mapToGlobal(pf), b, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(ctl->panel(), &up);
            EXPECT_TRUE(codes().empty()) << p.x() << "," << p.y();
            for (HoldKey k : {HoldKey::S, HoldKey::C, HoldKey::A, HoldKey::Clr, HoldKey::Ent})
                EXPECT_FALSE(ctl->device().hold_running(k));
        }
}

TEST_F(PanelFixture, TheChannelKnobStepsOncePerDetentCrossed) {
    // The knob's design rectangle is scaled to the panel. Angles are measured clockwise from
    // straight up, so x uses sin and y uses -cos, because y grows downward.
    const QRect knob = map_rect(region_info(Region::ChannelKnob).design, ctl->panel()->size());
    const auto on_ring = [&](double angle) {
        const double r = 0.35 * knob.width();   // on the ring, away from the centre's ENT
        return QPointF(knob.center()) + QPointF(r * std::sin(angle), -r * std::cos(angle));
    };
    const auto mouse = [&](QEvent::Type type, QPointF p) {
        QMouseEvent e(type, p, ctl->panel()->mapToGlobal(p), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ctl->panel(), &e);
    };
    // Six radians over 35 detents; two detents are about 0.343 rad.
    const double detent = 6.0 / 35;
    int before = 0;
    // The press and a move at the same angle take hold of the knob where it stands, so the
    // position read at 3100 is the base. Moving by two detents then gives +2, and moving back one
    // gives +1.
    host.at(3000, [&] {
        mouse(QEvent::MouseButtonPress, on_ring(0.02));
        mouse(QEvent::MouseMove, on_ring(0.02));   // takes hold of the knob where it is
    });
    host.at(3100, [&] { before = ctl->device().position(); });
    host.at(3200, [&] { mouse(QEvent::MouseMove, on_ring(0.02 + 2 * detent)); });   // two detents in one move
    host.at(3300, [&] {
        EXPECT_EQ(ctl->device().position(), before + 2);
        mouse(QEvent::MouseMove, on_ring(0.02 + detent));
    });
    host.at(3400, [&] {
        EXPECT_EQ(ctl->device().position(), before + 1);
        mouse(QEvent::MouseButtonRelease, on_ring(0.02 + detent));
    });
    run_for(4000);
}

TEST_F(PanelFixture, OpenSquelchWithoutTheSoundCardIsOneStretchOfNoise) {
    // Squelch 5 opens the receiver: by 4000 it must be busy with noise on, and no tone may have
    // started after 3000. Squelch 20 must silence the noise by 4500.
    host.at(3000, [this] { ctl->device().set_squelch(5); });
    host.at(4000, [this] {
        EXPECT_TRUE(ctl->device().busy());
        EXPECT_TRUE(host.receiver_noise_on());
        for (const TestHost::Tone& t : host.tones()) EXPECT_LT(t.at_ms, 3000) << "no tone bursts per tick";
        ctl->device().set_squelch(20);
    });
    host.at(4500, [this] { EXPECT_FALSE(host.receiver_noise_on()); });
    run_for(5000);
}

// The splash window goes on this signal.
TEST_F(PanelFixture, EngineStartedIsSignalledWhenTheDeviceLoopStartsAndNotAfterClosing) {
    // The value -1 means not yet signalled. The check at 500 expects the signal at virtual time 0,
    // when start_device began the loop.
    std::int64_t started_at = -1;
    QObject::connect(ctl.get(), &Tfrm_controller::engineStarted, [&] { started_at = host.now_ms(); });
    host.at(500, [&] { EXPECT_EQ(started_at, 0); });
    run_for(1000);

    int starts = 0;
    Tfrm_controller closed(host, settings, lists, channel, text, [this] { return dir.path() + '/'; });
    QObject::connect(&closed, &Tfrm_controller::engineStarted, [&] { ++starts; });
    // stop_engine before start_device: the loop must neither start nor emit engineStarted.
    closed.stop_engine();   // the program closed before the loop was due
    closed.start_device();
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(closed.engine_running());
}
