// The QD7 controller on its photograph: clicks anywhere on a stretched
// picture find their keys, the latches of DISTRESS, CLR, CALL and ENT, and
// what counts as held for the distress alert and the confirmation.
#include "ui/qd7_layout.h"
#include "ui/qd7_window.h"
#include "vhf_rig.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

using namespace navlo;
using namespace navlo::fulmar;
using namespace navlo::fulmar::test;
using namespace navlo::petrel;
using K = ControllerKey;

namespace {
// Member order matters: dir exists before s uses its path, and s exists before w takes s.e(). Each
// test builds a fresh Qd7, so the settings, keys and latches of one case cannot leak into the
// next.
struct Qd7 {
    QTemporaryDir dir;
    Ship s{dir.path(), '1', {}, true, petrel_variant()};
    Qd7Window w{s.e()};

    // A mouse button at a reference position of the photograph, in the window's current size.
    void mouse(QPoint reference, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton) {
        QWidget* front = w.widget();
        // Placing a 1x1 rectangle and taking its centre, rather than its corner, keeps the point
        // inside the same key of the photograph when the picture is stretched.
        const QRect r = qd7_placed(QRect(reference, QSize(1, 1)), front->size());
        const QPointF at = QRectF(r).center();
        // A press reports the button as held and a release reports no button held, because the
        // button has just gone up.
        QMouseEvent e(type, at, front->mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                      Qt::NoModifier);
        // sendEvent delivers the event at once, so its effect on the engine can be checked as soon
        // as mouse returns.
        QApplication::sendEvent(front, &e);
    }
    void click(QPoint reference, Qt::MouseButton button = Qt::LeftButton) {
        mouse(reference, QEvent::MouseButtonPress, button);
        mouse(reference, QEvent::MouseButtonRelease, button);
    }
};

// Keys become their integer codes so that EXPECT_EQ can compare and print the vectors.
std::vector<int> codes(const std::vector<K>& keys) {
    std::vector<int> out;
    for (K k : keys) out.push_back(key_code(k));
    return out;
}

// Points in the frame of the reference photograph, and not in window pixels.
const QPoint kKey5At{347, 86}, kDistressAt{80, 240}, kCallAt{188, 230}, kEntAt{235, 230};
}  // namespace

// Each pair of points sits one pixel apart across an edge. For example, (101,262) finds 13 and
// (102,262) finds nothing, and (371,176) finds 12 and (371,177) finds nothing. So right and bottom
// edges are exclusive, and each point finds at most one key.
TEST(Qd7Layout, RegionsAreHalfOpenAndDoNotOverlap) {
    struct Case {
        QPoint at;
        std::vector<int> codes;
    } cases[] = {
        {{350, 235}, {20}}, {{350, 230}, {19}}, {{298, 35}, {1}}, {{324, 35}, {}}, {{62, 222}, {13}},
        {{101, 262}, {13}}, {{102, 262}, {}}, {{371, 177}, {}}, {{371, 176}, {12}},
    };
    // An empty vector means the point finds no key.
    for (const Case& c : cases) EXPECT_EQ(codes(qd7_hits(c.at)), c.codes) << c.at.x() << "," << c.at.y();
}

TEST(Qd7Window, AClickFindsItsKeyAtAnySize) {
    // The design size, twice that size, and a stretch that changes the aspect ratio.
    for (const QSize size : {QSize(448, 298), QSize(896, 596), QSize(900, 400)}) {
        Qd7 q;
        q.w.widget()->resize(size);
        q.click(kKey5At);
        // The single click on key 5 must append exactly {5, false}, whatever the size.
        EXPECT_EQ(q.s.t.take_keys(), (std::vector<std::pair<int, bool>>{{5, false}})) << size.width() << "x" << size.height();
    }
}

TEST(Qd7Window, LatchesOfTheFourLargeKeys) {
    Qd7 q;
    // The first right click latches DISTRESS and appends 13. The second only releases the latch.
    q.click(kDistressAt, Qt::RightButton);
    EXPECT_TRUE(q.s.e().latched(K::Distress));
    q.click(kDistressAt, Qt::RightButton);
    EXPECT_FALSE(q.s.e().latched(K::Distress)) << "a second right click releases it";
    EXPECT_EQ(q.s.t.take_keys(), (std::vector<std::pair<int, bool>>{{13, false}})) << "and appends nothing";

    q.click(kCallAt, Qt::RightButton);
    q.click(kEntAt, Qt::RightButton);
    // ENT is appended with true while CALL is still latched. In the left-click sequence below, the
    // same pair is appended with false.
    EXPECT_EQ(q.s.t.take_keys(), (std::vector<std::pair<int, bool>>{{15, false}, {16, true}}));
    q.click(kKey5At);
    EXPECT_FALSE(q.s.e().latched(K::Call)) << "a left click releases every latch";
    EXPECT_FALSE(q.s.e().latched(K::Ent));

    // Left clicks on CALL and then ENT: CALL went up with its button.
    q.s.t.take_keys();
    q.click(kCallAt);
    q.click(kEntAt);
    EXPECT_EQ(q.s.t.take_keys(), (std::vector<std::pair<int, bool>>{{15, false}, {16, false}}));
}

TEST(Qd7Window, ConfirmationTestsTheLatchedMarks) {
    struct Case {
        const char* what;
        std::function<void(Qd7&)> act;
        // What tx_confirm must return for this case.
        bool sends;
    } cases[] = {
        {"CALL and ENT latched by right clicks", [](Qd7& q) { q.click(kCallAt, Qt::RightButton), q.click(kEntAt, Qt::RightButton); }, true},
        {"C held, then Enter", [](Qd7& q) { q.s.e().keyboard_down(K::Call), q.s.e().keyboard_down(K::Ent); }, true},
        {"the TX bar", [](Qd7& q) { q.mouse({200, 185}, QEvent::MouseButtonPress); }, true},
        {"left clicks on CALL, then ENT", [](Qd7& q) { q.click(kCallAt), q.click(kEntAt); }, false},
    };
    for (const Case& c : cases) {
        Qd7 q;
        // TXOPTION is set before the wait starts, so every case tests the confirmation with the
        // option on.
        q.s.t.settings.set_flag("Controller", "TXOPTION", true);
        // These actions are scheduled before tx_confirm is called, so they run while it waits. The
        // lambdas capture q by reference, which is valid because the wait ends inside this loop
        // body.
        q.s.host.after(20, [&] { c.act(q); });
        // set_closing ends the wait for cases that never confirm. Without it, the last case, where
        // CALL has already gone up, would have nothing to stop tx_confirm.
        q.s.host.after(500, [&] { q.s.e().set_closing(); });
        EXPECT_EQ(q.s.e().tx_confirm(), c.sends) << c.what;
    }
}

TEST(Qd7Window, ALatchedDistressOrAHeldDCompletesTheAlert) {
    for (const bool keyboard : {false, true}) {
        Qd7 q;
        q.s.host.at(100, [&] {
            // The keyboard path fills the puffer with kDistressKey before holding D. The mouse
            // path latches DISTRESS with the right button instead.
            if (keyboard) q.s.e().put_puffer(kDistressKey), q.s.e().keyboard_down(K::Distress);
            else q.click(kDistressAt, Qt::RightButton);
        });
        // Long enough for the held or latched key to complete the alert, whose first sent entry
        // must have type 1.
        q.s.t.run_for(12'000);
        EXPECT_EQ(q.s.e().lists().sent[0].type, 1) << (keyboard ? "D held" : "right-button latch");
    }
}

TEST(PetrelEngine, DistressNatureFromTheFileIsCheckedAndKept) {
    struct Case {
        const char* stored;
        int nature;
    } cases[] = {{"5", 5}, {"0", 1}, {"13", 1}, {"x", 1}};
    for (const Case& c : cases) {
        QTemporaryDir dir;
        // The callback writes DIST_NAT into the settings before the engine reads them.
        Ship s(dir.path(), '1', [&](Settings& st) { st.set_text("Controller", "DIST_NAT", c.stored); }, false, petrel_variant());
        EXPECT_EQ(s.e().distress_nature(), c.nature) << c.stored;
    }
}

TEST(Qd7Window, ThePhotographAndTheAmberDisplayAtTwoSizes) {
    for (const double scale : {1.0, 1.5}) {
        Qd7 q;
        q.s.e().set_line(1, "-VHF DSC CONTROLLER-");
        q.s.e().zeige_display();
        // At scale 1.5 this gives 672x447, since qRound(447.0) is 447.
        const QSize size(qRound(448 * scale), qRound(298 * scale));
        q.w.show();
        // The window's frame is the difference between the window and its front widget. Adding it
        // makes the front widget end up exactly at size.
        q.w.resize(size + (q.w.size() - q.w.widget()->size()));   // the window with its frame
        // The resize and repaint run before the grab.
        QApplication::processEvents();
        const QImage shot = q.w.widget()->grab().toImage();
        EXPECT_EQ(shot.size(), size);
        const QRect display = qd7_placed(kQd7Display, size);
        // A pixel two in from the display's bottom-left corner must show the amber (213,177,0) lit
        // by zeige_display.
        EXPECT_EQ(shot.pixelColor(display.left() + 2, display.bottom() - 2), QColor(213, 177, 0)) << "amber";
        shot.save(QStringLiteral("/tmp/petrel_qd7_%1.png").arg(scale));
    }
}
