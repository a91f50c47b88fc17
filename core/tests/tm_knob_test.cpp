// The rotary knob: the pointer's angle and the position it gives, clamped
// or endless, the OnChange notification and where the mark is drawn.
#include "ui/tm_knob.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <cmath>
#include <numbers>
#include <vector>

using namespace navlo;

namespace {
void mouse(TmKnob& k, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, at, k.mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&k, &e);
}

struct KnobShape {
    int size, min, max, tag;
};
constexpr KnobShape kVolume{41, 0, 100, 0};
constexpr KnobShape kChannel{98, 1, 36, 1};

void shape(TmKnob& k, const KnobShape& s) {
    k.resize(s.size, s.size);
    k.set_range(s.min, s.max);
    k.set_tag(s.tag);
}
}  // namespace

TEST(KnobMaths, AnglesAndPositionsAreEachOthersInverse) {
    EXPECT_DOUBLE_EQ(knob::mark_angle(100, 0, 100, knob::kClampedRange), 2.5);
    EXPECT_DOUBLE_EQ(knob::mark_angle(1, 1, 36, knob::kEndlessRange), -3.0);
    for (int p : {0, 13, 50, 99}) EXPECT_EQ(knob::position_at(knob::mark_angle(p, 0, 100, 5), 0, 100, 5), p);
    // Clockwise from 12 o'clock, in screen coordinates (y grows downwards).
    EXPECT_NEAR(knob::pointer_angle({10, 0}, {0, 0}), std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(knob::pointer_angle({-1, 1}, {0, 0}), -3 * std::numbers::pi / 4, 1e-9);
    EXPECT_NEAR(knob::pointer_angle({1, 1}, {0, 0}), 3 * std::numbers::pi / 4, 1e-9);
    EXPECT_EQ(knob::pointer_angle({5, 5}, {5, 5}), 0) << "the centre itself counts as straight up";
}

// A button press turns the knob to the pointer. The 0..100 knob is clamped,
// the channel knob is not: either side of its bottom seam lie 37 and 0.
TEST(TmKnob, MousePointGivesThePosition) {
    struct Case {
        KnobShape shape;
        QPointF at;
        int position;
    } cases[] = {
        {kVolume, {20.5, 0}, 50},      {kVolume, {41, 20.5}, 81},   {kVolume, {0, 20.5}, 19},
        {kVolume, {21.5, 41}, 100},    {kVolume, {19.5, 41}, 0},    {kVolume, {20.5, 20.5}, 50},
        {kChannel, {49, 0}, 19},       {kChannel, {98, 49}, 28},    {kChannel, {0, 49}, 9},
        {kChannel, {50, 98}, 37},      {kChannel, {48, 98}, 0},
    };
    for (const Case& c : cases) {
        TmKnob k;
        shape(k, c.shape);
        mouse(k, QEvent::MouseButtonPress, c.at);
        EXPECT_EQ(k.position(), c.position) << c.shape.size << " px at " << c.at.x() << "," << c.at.y();
    }
}

TEST(TmKnob, OnChangeFiresForNewPositionsWhileDragging) {
    TmKnob k;
    shape(k, kChannel);
    k.set_position(19);
    std::vector<int> changes;
    QObject::connect(&k, &TmKnob::positionChanged, [&changes](int p) { changes.push_back(p); });
    mouse(k, QEvent::MouseButtonPress, {49, 0});                                   // 19: no change
    mouse(k, QEvent::MouseMove, {98, 49});                                         // 28
    mouse(k, QEvent::MouseMove, {98, 49.2});                                       // still 28
    mouse(k, QEvent::MouseButtonRelease, {98, 49.2});
    mouse(k, QEvent::MouseMove, {0, 49});                                          // not dragging
    EXPECT_EQ(changes, std::vector<int>{28});

    k.set_allow_user_drag(false);
    mouse(k, QEvent::MouseButtonPress, {0, 49});
    EXPECT_EQ(k.position(), 28) << "dragging not allowed";
}

TEST(TmKnob, SetPositionClampsOnlyAClampedKnob) {
    TmKnob k;
    shape(k, kVolume);
    k.set_position(140);
    EXPECT_EQ(k.position(), 100);
    shape(k, kChannel);
    k.set_position(40);
    EXPECT_EQ(k.position(), 40);
}

// The line mark runs from the mark point towards the rim; at position 100 of
// a clamped knob it points 2.5 radians clockwise, and nothing is drawn at
// the mirrored place of position 0.
TEST(TmKnob, MarkIsDrawnAtItsAngle) {
    for (const TmKnob::MarkStyle style : {TmKnob::MarkStyle::Line, TmKnob::MarkStyle::Circle}) {
        TmKnob k;
        k.resize(60, 60);
        k.set_mark_style(style);
        k.set_position(100);
        const QImage img = k.grab().toImage();
        const QPointF mark = knob::mark_point({60, 60}, 2.5, 6);
        const QPointF mirrored = knob::mark_point({60, 60}, -2.5, 6);
        EXPECT_EQ(img.pixelColor(mark.toPoint()), QColor(Qt::black));
        EXPECT_EQ(img.pixelColor(mirrored.toPoint()), TmKnob::default_face_color());
        EXPECT_EQ(img.pixelColor(4, 4), QColor(Qt::black)) << "the black square around the face";
    }
}
