/*
 * Tests for the text window Tfrm_text, which places itself inside a QMdiArea from the "FENSTER"
 * keys of a Settings object, writes its state and normal geometry back, and turns a close request
 * into minimising. Each test writes INI values into the temporary file first and then calls
 * settings.load(), so the window is built only after the values have been loaded. Every test gets
 * a fresh fixture, so the file starts out absent.
 */
#include "device/ini_file.h"
#include "device/settings.h"
#include "ui/tfrm_text.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace navlo;

namespace {

class TextWindow : public ::testing::Test {
protected:
    // The area is shown so that the subwindow's visibility and minimised state can be tested; a
    // child of a hidden widget never reports itself visible.
    void SetUp() override {
        area.resize(1000, 800);
        area.show();
    }
    // Settings whose file holds the given "FENSTER" values.
    void write_fenster(const QString& state, int top, int left, int width, int height) {
        // The INI file lies in the temporary directory and does not exist until the first write.
        const QString p = settings.path();
        ini_write_string(p, "FENSTER", "KTEXT", state);
        ini_write_int(p, "FENSTER", "KTEXTT", top);
        ini_write_int(p, "FENSTER", "KTEXTL", left);
        ini_write_int(p, "FENSTER", "KTEXTw", width);
        ini_write_int(p, "FENSTER", "KTEXTh", height);
        settings.load();
    }

    QTemporaryDir dir;
    // Declared after dir, because members are initialised in declaration order and the file path
    // needs the directory to exist.
    Settings settings{gannet_settings_schema('1'), dir.filePath("GANNET1.INI")};
    QMdiArea area;
};

TEST_F(TextWindow, TakesPlaceAndStateFromTheSettings) {
    // Negative top and left give the same geometry as positive ones, and any state text other than
    // exactly "WSNORMAL" (case counts) minimises the window.
    const struct {
        const char* state;
        int top, left;
        bool minimised;
    } cases[] = {
        {"WSNORMAL", 30, 20, false},
        {"WSNORMAL", -30, -20, false},   // absolute values
        {"WSMINIMIZED", 30, 20, true},
        {"wsnormal", 30, 20, true},      // anything but "WSNORMAL"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.state + QString(" ") + QString::number(c.top)));
        write_fenster(c.state, c.top, c.left, 400, 250);
        Tfrm_text w(settings, area);
        EXPECT_EQ(w.isMinimized(), c.minimised);
        // A minimised subwindow is restored first so that its normal geometry can be compared.
        if (c.minimised) w.showNormal();
        // QRect takes left before top, so (20, 30) is KTEXTL 20 and KTEXTT 30.
        EXPECT_EQ(w.geometry(), QRect(20, 30, 400, 250));
        EXPECT_EQ(w.windowTitle(), "Klartext-Ausgabe");
    }
}

TEST_F(TextWindow, HugeNegativePlacesStayOnTheArea) {
    // All five keys are written with zeros first; then only the two place keys are replaced with a
    // text far outside the int range.
    write_fenster("WSNORMAL", 0, 0, 400, 250);
    ini_write_string(settings.path(), "FENSTER", "KTEXTL", "-9999999999");   // the smallest integer
    ini_write_string(settings.path(), "FENSTER", "KTEXTT", "-9999999999");
    settings.load();
    Tfrm_text w(settings, area);
    EXPECT_GE(w.geometry().left(), 0);
    EXPECT_GE(w.geometry().top(), 0);
}

TEST_F(TextWindow, DefaultsComeFromTheSchema) {
    // Loading without any file leaves every value at the schema default: a normal state, the
    // geometry 1,0 352x305 and a monospace font in Memo1.
    settings.load();   // no file
    Tfrm_text w(settings, area);
    EXPECT_FALSE(w.isMinimized());
    EXPECT_EQ(w.geometry(), QRect(1, 0, 352, 305));
    EXPECT_EQ(QFontInfo(w.Memo1->font()).family(), "DejaVu Sans Mono");
}

TEST_F(TextWindow, SavePlacementWritesStateAndNormalGeometry) {
    write_fenster("WSNORMAL", 10, 15, 352, 305);
    Tfrm_text w(settings, area);
    // The geometry is set while the window is still normal and only then minimised; the saved
    // values must be these normal ones, not the icon's.
    w.setGeometry(40, 50, 300, 200);
    w.showMinimized();
    w.save_placement();

    // save_placement restores the window as it saves, so it is no longer minimised afterwards,
    // while the file still records "WSMINIMIZED".
    EXPECT_FALSE(w.isMinimized());
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(ini_read_string(settings.path(), "FENSTER", "KTEXT", ""), "WSMINIMIZED");
    const std::pair<const char*, int> expected[] = {{"KTEXTT", 50}, {"KTEXTL", 40}, {"KTEXTw", 300}, {"KTEXTh", 200}};
    for (const auto& [key, value] : expected) {
        // -1 matches none of the expected values, so a value that was never read still shows up as
        // a failure.
        int v = -1;
        ini_read_int(settings.path(), "FENSTER", key, v);
        EXPECT_EQ(v, value) << key;
    }

    w.save_placement();   // normal now
    settings.save();
    EXPECT_EQ(ini_read_string(settings.path(), "FENSTER", "KTEXT", ""), "WSNORMAL");
}

TEST_F(TextWindow, CloseRequestOnlyMinimisesAndThereIsNoCloseButton) {
    settings.load();
    Tfrm_text w(settings, area);
    w.Add("Zeile 1");
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowSystemMenuHint));   // the title bar's close button goes with it
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // close() returns false because the request is refused: the window stays visible, becomes
    // minimised, remains the only subwindow and keeps its text.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isMinimized());
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(w.Memo1->toPlainText(), "Zeile 1");
}

}  // namespace
