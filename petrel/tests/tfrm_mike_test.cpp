// The microphone window: the sticky PTT key and its reports, the key shown
// by the frame without a report, the space bar left to the frame, the place
// and state kept in the settings, and the pressed picture on screen.
#include "device/files.h"
#include "device/ini_file.h"
#include "ui/qm88_window.h"
#include "ui/tfrm_mike.h"
#include "vhf_rig.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

using namespace navlo;
using navlo::petrel::Tfrm_mike;

namespace {

struct MikeRig {
    QMdiArea area;
    Tfrm_mike w{&area};
    int pressed = 0, released = 0;   // reports received

    MikeRig() {
        QObject::connect(&w, &Tfrm_mike::pttPressed, [this] { ++pressed; });
        QObject::connect(&w, &Tfrm_mike::pttReleased, [this] { ++released; });
        area.resize(800, 600);
        area.show();
        w.show();
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QWidget* front = w.front();
        QMouseEvent down(QEvent::MouseButtonPress, at, front->mapToGlobal(at), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(front, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, front->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(front, &up);
    }
};

// Settings of petrel's first instance in a temporary folder.
struct PetrelSettings {
    QTemporaryDir dir;
    QString path = dir.filePath("PETREL1.INI");
    Settings loaded() const {
        Settings s(fulmar::fulmar_settings_schema('1', 1024, fulmar::petrel_variant().resizable_windows), path);
        s.load();
        return s;
    }
};

}  // namespace

TEST(TfrmMike, CaptionClientSizeAndOnlyAMinimiseButton) {
    MikeRig rig;
    EXPECT_EQ(rig.w.windowTitle(), "Mikrofon");
    EXPECT_EQ(rig.w.front()->size(), QSize(246, 288));
    const Qt::WindowFlags flags = rig.w.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
    rig.w.close();   // only minimises: the window lives as long as the program
    EXPECT_TRUE(rig.w.isMinimized());
}

// The key stays where a click left it; each click reports the new state.
// The key's rectangle is half-open, and only the left button acts.
TEST(TfrmMike, ClickTogglesTheStickyKeyAndReportsIt) {
    const struct {
        QPoint at;
        Qt::MouseButton button;
        bool toggles;
    } cases[] = {
        {{56, 168}, Qt::LeftButton, true},    {{184, 216}, Qt::LeftButton, true},
        {{120, 190}, Qt::LeftButton, true},   {{185, 190}, Qt::LeftButton, false},
        {{120, 217}, Qt::LeftButton, false},  {{55, 190}, Qt::LeftButton, false},
        {{120, 167}, Qt::LeftButton, false},  {{120, 190}, Qt::RightButton, false},
        {{120, 60}, Qt::LeftButton, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y() << " button " << int(c.button));
        MikeRig rig;
        rig.click(c.at, c.button);
        EXPECT_EQ(rig.w.ptt_shown(), c.toggles);
        EXPECT_EQ(rig.pressed, c.toggles ? 1 : 0);
        EXPECT_EQ(rig.released, 0);
        rig.click(c.at, c.button);
        EXPECT_FALSE(rig.w.ptt_shown());
        EXPECT_EQ(rig.pressed, c.toggles ? 1 : 0);
        EXPECT_EQ(rig.released, c.toggles ? 1 : 0);
    }
}

// The frame shows the key for the space bar: no report, and a click after
// that releases what the frame pressed.
TEST(TfrmMike, ShownByTheFrameWithoutReportAndSpaceBarLeftToTheFrame) {
    MikeRig rig;
    rig.w.set_ptt_shown(true);
    rig.w.set_ptt_shown(true);
    EXPECT_TRUE(rig.w.ptt_shown());
    rig.w.set_ptt_shown(false);
    EXPECT_FALSE(rig.w.ptt_shown());
    EXPECT_EQ(rig.pressed + rig.released, 0);

    rig.w.set_ptt_shown(true);
    rig.click({120, 190});
    EXPECT_FALSE(rig.w.ptt_shown());
    EXPECT_EQ(rig.released, 1);
    EXPECT_EQ(rig.pressed, 0);

    // Nothing here takes the keyboard: a space reaches the frame untouched.
    EXPECT_EQ(rig.w.front()->focusPolicy(), Qt::NoFocus);
    for (QWidget* target : {rig.w.front(), static_cast<QWidget*>(&rig.w)}) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QCoreApplication::sendEvent(target, &space);
            EXPECT_FALSE(space.isAccepted()) << target->objectName().toStdString();
        }
    }
    EXPECT_FALSE(rig.w.ptt_shown());
    EXPECT_EQ(rig.pressed, 0);
}

// Place and state come from the settings and go back to them, also when the
// window is minimised at the end (its normal place is kept, not its icon's).
TEST(TfrmMike, PlacementSurvivesARestart) {
    const struct {
        const char* stored;   // nullptr: a first start without the key
        bool minimized;
        const char* written;
    } cases[] = {
        {"WSNORMAL", false, "WSNORMAL"},
        {"WSMINIMIZED", true, "WSMINIMIZED"},
        {"wsnormal", true, "WSMINIMIZED"},   // anything but "WSNORMAL" opens it minimised
        {"", true, "WSMINIMIZED"},
        {nullptr, false, "WSNORMAL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        PetrelSettings files;
        if (c.stored) {
            ini_write_string(files.path, "FENSTER", "MIKE", c.stored);
            ini_write_int(files.path, "Windows", "MIKE_LEFT", 230);
            ini_write_int(files.path, "Windows", "MIKE_TOP", 140);
        }
        const QPoint place = c.stored ? QPoint(230, 140) : QPoint(1, 1);
        {
            Settings settings = files.loaded();
            MikeRig rig;
            rig.w.restore_placement(settings);
            EXPECT_EQ(rig.w.isMinimized(), c.minimized);
            rig.w.save_placement(settings);
            EXPECT_EQ(rig.w.isMinimized(), c.minimized);
            ASSERT_TRUE(settings.save());
        }
        const Settings reread = files.loaded();
        EXPECT_EQ(reread.text("FENSTER", "MIKE"), c.written);
        EXPECT_EQ(QPoint(reread.integer("Windows", "MIKE_LEFT"), reread.integer("Windows", "MIKE_TOP")), place);
        MikeRig restarted;
        restarted.w.restore_placement(reread);
        EXPECT_EQ(restarted.w.isMinimized(), c.minimized);
        if (!c.minimized) {
            EXPECT_EQ(restarted.w.pos(), place);
        }
    }

    // Moved, then minimised before the end: the place it was moved to is kept.
    PetrelSettings files;
    Settings settings = files.loaded();
    MikeRig rig;
    rig.w.restore_placement(settings);
    rig.w.move(300, 90);
    rig.w.showMinimized();
    rig.w.save_placement(settings);
    EXPECT_EQ(settings.text("FENSTER", "MIKE"), "WSMINIMIZED");
    EXPECT_EQ(QPoint(settings.integer("Windows", "MIKE_LEFT"), settings.integer("Windows", "MIKE_TOP")), QPoint(300, 90));
}

// Rendered offscreen beside the radio: while the key is down its pressed
// picture covers exactly the key, and nothing else of the window changes.
// With NAVLO_SHOTS set, the pictures are also written to that folder.
TEST(TfrmMike, ShowsThePressedPictureWhileDown) {
    const QImage photo(find_file_nocase(program_folder(), "MIKE.jpg"));
    const QImage key_down(find_file_nocase(program_folder(), "MIKE_PTT_down.jpg"));
    ASSERT_EQ(photo.size(), QSize(246, 288)) << "the build draws the pictures beside the tests";
    ASSERT_EQ(key_down.size(), Tfrm_mike::kPttKey.size());

    QTemporaryDir dir;
    TestHost host;
    fulmar::test::Trainer station{dir.path(), '1', host, true, fulmar::petrel_variant()};
    MikeRig rig;
    auto* radio = new petrel::Qm88Window(*station.engine);
    rig.area.addSubWindow(radio);
    radio->show();
    radio->move(0, 0);
    rig.area.resize(radio->width() + rig.w.width() + 30, std::max(radio->height(), rig.w.height()) + 20);
    rig.w.move(radio->width() + 10, 0);

    auto shot = [&](const char* name) {
        QCoreApplication::processEvents();
        const QImage front = rig.w.front()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (const QString shots = qEnvironmentVariable("NAVLO_SHOTS"); !shots.isEmpty())
            rig.area.grab().save(shots + "/mike_" + name + ".png");
        return front;
    };
    const QImage up = shot("up");
    rig.click({120, 190});
    const QImage down = shot("down");

    const QRect key = Tfrm_mike::kPttKey;
    EXPECT_EQ(up, photo.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(down.copy(key), key_down.convertToFormat(QImage::Format_RGB32));
    auto outside_key = [&](QImage img) {
        QPainter(&img).fillRect(key, Qt::black);
        return img;
    };
    EXPECT_EQ(outside_key(down), outside_key(up));
    EXPECT_NE(down.copy(key), up.copy(key));
}
