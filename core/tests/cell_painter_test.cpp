#include "tests/image_ink.h"
#include "ui/cell_painter.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>

using namespace navlo;

namespace {
const QColor kPaper(255, 255, 0);

QImage paint(const CellPainter& cells, const TextDisplay& d, bool second_half = true) {
    QImage img(200, 120, QImage::Format_RGB32);
    img.fill(kPaper);
    QPainter p(&img);
    cells.paint(p, d, second_half);
    return img;
}
}  // namespace

// Underlines count their first column from 0 and sit on the last pixel row of
// their line and the row below, each cell's piece a little short of the next.
TEST(CellPainter, UnderlinesSitBelowTheirCellsFromTheGridOrigin) {
    const CellPainter cells({.width = 10, .height = 20, .origin = {5, 3}}, {});
    TextDisplay d(4, 12);
    d.add_underline(2, 3, 2);
    const QImage img = paint(cells, d);
    EXPECT_EQ(ink(img, img.rect(), kPaper), QRect(35, 42, 19, 2));
    EXPECT_EQ(img.pixelColor(44, 42), kPaper) << "gap between the two cells";
    EXPECT_EQ(cells.cell(2, 4), QRect(35, 23, 10, 20));
}

// The font is made smaller only as far as the grid needs; where no size
// fits, the cells are cut to the area.
TEST(CellPainter, FitShrinksTheFontOnlyUntilTheGridFits) {
    const auto rule = [](const QFontMetrics& fm) { return QSize(fm.horizontalAdvance('W'), fm.height()); };
    QFont reference(QStringLiteral("Liberation Sans"));
    reference.setPixelSize(16);
    const QSize at16 = rule(QFontMetrics(reference));
    struct Case {
        const char* what;
        QSize area;
        bool shrinks;
    } cases[] = {
        {"room to spare", at16 * 30, false},
        {"just fits", QSize(21 * at16.width(), 8 * at16.height()), false},
        {"one pixel short", QSize(21 * at16.width() - 1, 8 * at16.height()), true},
        {"no size fits", QSize(21, 8), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFont font(QStringLiteral("Liberation Sans"));
        const CellPainter::Grid g = CellPainter::fit(font, 16, c.area, 21, 8, rule);
        EXPECT_EQ(font.pixelSize() < 16, c.shrinks);
        EXPECT_LE(21 * g.width, c.area.width());
        EXPECT_LE(8 * g.height, c.area.height());
        EXPECT_GT(g.width, 0);
    }
}
