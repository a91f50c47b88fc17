#include "device/ini_file.h"
#include "hz9_rig.h"
#include "tests/image_ink.h"
#include "ui/hz9_display_renderer.h"

#include <gtest/gtest.h>

#include <QFontDatabase>

using namespace navlo;
using namespace navlo::gannet;

// At both font sizes, with the intended fonts and with fonts that do not
// exist (the system's fallback), the 8 x 21 grid fits the image and the big
// channel number stays off the texts: right of column 15 (where "PRI-SCAN 16"
// ends), below line 1 and clear of line 8.
TEST(Hz9DisplayRenderer, GridFitsAndTheChannelNumberLeavesTheTextReadable) {
    struct Case {
        bool small;
        const char* text_family;
        const char* number_family;
    } cases[] = {
        {false, "Liberation Sans", "Liberation Sans Narrow"},
        {true, "Liberation Sans", "Liberation Sans Narrow"},
        {false, "Navlo No Such Font", "Navlo No Such Font"},
        {true, "Navlo No Such Font", "Navlo No Such Font"},
    };
    Hz9Rig rig([](const QString& ini) { ini_write_int(ini, "VHF", "CALL_AKT", 57); });   // channel 88
    rig.run_for(500);
    ASSERT_EQ(rig.dev->shown_channel_number(), 88);
    TextDisplay& d = rig.dev->display();
    const QColor bg = Hz9DisplayRenderer::background_colour(Hz9Device::Background::Amber);
    const QRect image(0, 0, Hz9DisplayRenderer::kWidth, Hz9DisplayRenderer::kHeight);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text_family) + (c.small ? " small" : " normal"));
        const Hz9DisplayRenderer r(c.small, c.text_family, c.number_family);
        const int w = r.cell_width(), h = r.cell_height();
        EXPECT_LE(21 * w, Hz9DisplayRenderer::kWidth);
        EXPECT_LE(8 * h, Hz9DisplayRenderer::kHeight);

        // The number alone.
        for (int l = 1; l <= 8; ++l) d.set_line(l, QString());
        d.redraw();
        const QRect number = ink(r.render(*rig.dev), image, bg);
        ASSERT_FALSE(number.isEmpty());
        EXPECT_GE(number.left(), 15 * w);
        EXPECT_GE(number.top(), h);
        EXPECT_LT(number.bottom(), 7 * h - 1) << "does not touch line 8";
        EXPECT_GT(number.height(), 3 * h) << "still big";

        // Texts beside it: the cells of "16" and of the whole of line 8 have ink.
        d.set_line(4, QStringLiteral("    PRI-SCAN 16"));
        d.set_line(8, QStringLiteral(" UTC 12:00 COMMERCIAL"));
        d.redraw();
        const QImage img = r.render(*rig.dev);
        for (int col : {14, 15})
            EXPECT_FALSE(ink(img, QRect((col - 1) * w, 3 * h, w, h), bg).isEmpty()) << "line 4 column " << col;
        const QRect last = ink(img, QRect(0, 7 * h, 21 * w, h), bg);
        EXPECT_FALSE(last.isEmpty());
        EXPECT_GE(last.right(), 20 * w) << "the last column of line 8 is drawn";
        EXPECT_LE(last.bottom(), Hz9DisplayRenderer::kHeight - 1);
    }
}
