#include "device/test_host.h"
#include "ui/hz9_panel.h"
#include "ui/tfrm_controller.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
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
    for (const auto& c : cases) EXPECT_EQ(regions_at(c.point, c.size), c.want) << c.point.x() << "," << c.point.y();
    EXPECT_EQ(map_rect({240, 96, 321, 177}, {900, 400}), QRect(296, 73, 396, 135));
}

TEST(Hz9Panel, KnobAngles) {
    EXPECT_EQ(knob_value(0, 1, 36), 19);          // straight up: the middle of the range
    EXPECT_EQ(knob_value(3.0, 0, 30), 30);        // the input maps six radians onto the range
    EXPECT_NEAR(knob_angle(30, 0, 30), 2.5, 1e-9);   // the drawing five
}

namespace {
struct PanelFixture : ::testing::Test {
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
        ctl = std::make_unique<Tfrm_controller>(host, settings, lists, channel, text, [this] { return dir.path(); });
        ctl->resize(900, 600);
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
        QMouseEvent down(QEvent::MouseButtonPress, design_point, ctl->panel()->mapToGlobal(design_point), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(ctl->panel(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, design_point, ctl->panel()->mapToGlobal(design_point), button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ctl->panel(), &up);
    }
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
    EXPECT_LT(ctl->panel()->developer_label()->text().toDouble(), 3.0);   // pixels from the centre, in design units

    const QImage shot = ctl->panel()->grab().toImage();
    EXPECT_EQ(shot.size(), ctl->panel()->size());
    EXPECT_EQ(ctl->display_image().size(), QSize(321, 177));
}
