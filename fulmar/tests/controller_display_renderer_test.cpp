#include "device/display_chars.h"
#include "tests/image_ink.h"
#include "ui/controller_display_renderer.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>

using namespace navlo;
using namespace navlo::fulmar;

namespace {
using Look = ControllerDisplayRenderer::Look;
const QColor kYellow = Look::yellow().background;

QRect cell(const ControllerDisplayRenderer& r, int line, int column) {
    return QRect((column - 1) * r.cell_width(), (line - 1) * r.cell_height(), r.cell_width(), r.cell_height());
}

// A display with the given lines from line 1 on, drawn.
TextDisplay display(std::initializer_list<QString> lines) {
    TextDisplay d(ControllerDisplayRenderer::kLines, ControllerDisplayRenderer::kColumns);
    int l = 1;
    for (const QString& text : lines) d.set_line(l++, text);
    d.redraw();
    return d;
}

struct Size {
    bool reduced;
    QSize image;
    int pointer_drop;
    QSize list_mark;
};
constexpr Size kSizes[] = {
    {false, {251, 129}, 4, {7, 12}},
    {true, {201, 103}, 3, {5, 8}},
};
}  // namespace

// With the intended font and with a missing one (the system's fallback), the
// 8 x 21 grid fits the image at both sizes and its last cell is drawn.
TEST(ControllerDisplayRenderer, TheWholeGridFitsAtBothSizes) {
    for (const char* family : {"Liberation Sans", "Navlo No Such Font"})
        for (const Size& s : kSizes) {
            SCOPED_TRACE(std::string(family) + (s.reduced ? " reduced" : " full"));
            const ControllerDisplayRenderer r(s.reduced, family);
            EXPECT_EQ(r.image_size(), s.image);
            EXPECT_LE(21 * r.cell_width(), s.image.width());
            EXPECT_LE(8 * r.cell_height(), s.image.height());
            TextDisplay d = display({});
            d.set_line(8, QString(21, 'W'));
            d.redraw();
            const QImage img = r.render(d, Look::yellow(), true);
            EXPECT_EQ(img.size(), s.image);
            EXPECT_FALSE(ink(img, cell(r, 8, 21), kYellow).isEmpty());
        }
    EXPECT_LT(ControllerDisplayRenderer(true).cell_height(), ControllerDisplayRenderer(false).cell_height());
}

// A narrow and a wide character both sit centred in their cells, their tops
// near the cell's top.
TEST(ControllerDisplayRenderer, CharactersAreCentredInTheirCells) {
    for (const Size& s : kSizes)
        for (QChar ch : {QChar('i'), QChar('M')}) {
            SCOPED_TRACE(QString("%1 %2").arg(ch).arg(s.reduced).toStdString());
            const ControllerDisplayRenderer r(s.reduced);
            const QRect c = cell(r, 3, 6);
            const QRect box = ink(r.render(display({"", "", QString(5, ' ') + ch}), Look::yellow(), true), c, kYellow);
            ASSERT_FALSE(box.isEmpty());
            EXPECT_NEAR(box.left() + (box.width() - 1) / 2.0 - c.left(), (c.width() - 1) / 2.0, 1.0);
            EXPECT_LE(box.top() - c.top(), 4);
        }
}

// "§" is drawn as an arrow pointing right, dropped below the middle of its
// cell, not as the font's own glyph.
TEST(ControllerDisplayRenderer, PointerCharacterIsAnArrow) {
    for (const Size& s : kSizes) {
        SCOPED_TRACE(s.reduced ? "reduced" : "full");
        const ControllerDisplayRenderer r(s.reduced);
        const QRect c = cell(r, 2, 5);
        const QImage img = r.render(display({"", QStringLiteral(" <CL") + kPointerChar + "Exit"}), Look::yellow(), true);
        const QRect arrow = ink(img, c, kYellow);

        QImage glyph(img.size(), QImage::Format_RGB32);
        glyph.fill(kYellow);
        {
            QPainter p(&glyph);
            p.setFont(r.font());
            p.drawText(c, Qt::AlignCenter, QString(kPointerChar));
        }
        const QRect section = ink(glyph, c, kYellow);
        ASSERT_FALSE(section.isEmpty());
        EXPECT_LT(section.width(), section.height()) << "the glyph is upright";

        ASSERT_FALSE(arrow.isEmpty());
        EXPECT_GT(arrow.width(), arrow.height()) << "the arrow lies flat";
        EXPECT_NEAR(arrow.center().y() - c.top(), (c.height() - 1) / 2.0 + s.pointer_drop, 1.0);
        // The head is at the right: a column through it is taller than one through the shaft.
        const auto column_height = [&](int x) { return ink(img, QRect(x, c.top(), 1, c.height()), kYellow).height(); };
        EXPECT_GT(column_height(arrow.left() + arrow.width() * 2 / 3), column_height(arrow.left() + arrow.width() / 4));
    }
}

// The list mark is a filled triangle pointing right, of the layout's size,
// centred in the line's height.
TEST(ControllerDisplayRenderer, ListMarkIsATrianglePointingRight) {
    for (const Size& s : kSizes) {
        SCOPED_TRACE(s.reduced ? "reduced" : "full");
        const ControllerDisplayRenderer r(s.reduced);
        const QRect c = cell(r, 4, 1);
        const TextDisplay d = display({"", "", "", kListMarkChar + QStringLiteral("Group call")});
        const QImage img = r.render(d, Look::yellow(), true);
        const QRect mark = ink(img, c, kYellow);
        ASSERT_FALSE(mark.isEmpty());
        EXPECT_NEAR(mark.width(), s.list_mark.width(), 1);
        EXPECT_NEAR(mark.height(), s.list_mark.height(), 1);
        EXPECT_NEAR(mark.center().y() - c.top(), (c.height() - 1) / 2.0, 1.0);
        const QRect left_edge(mark.left(), mark.top(), 1, mark.height());
        // Only the corners, where the slanted edges meet it, may be smoothed.
        EXPECT_GE(count_colour(img, left_edge, Qt::black), s.list_mark.height() - 2) << "the upright edge is solid";
        EXPECT_LE(ink(img, QRect(mark.right(), c.top(), 1, c.height()), kYellow).height(), 2) << "the tip";
    }
}

// In the second half of each second the cursor cell is a solid block and
// the blinking lines show; in the first half the cursor cell shows its
// character and the blinking lines are blank.
TEST(ControllerDisplayRenderer, CursorAndBlinkingLinesFollowTheBlinkPhase) {
    const ControllerDisplayRenderer r;
    TextDisplay d = display({"MMSI 211234567", "DISTRESS ALERT"});
    d.set_cursor(1, 8);
    d.set_cursor_active(true);
    d.set_blink(2, true);
    const QRect cursor = cell(r, 1, 8);
    const int cell_pixels = cursor.width() * cursor.height();
    for (bool second_half : {false, true}) {
        SCOPED_TRACE(second_half ? "second half" : "first half");
        const QImage img = r.render(d, Look::yellow(), second_half);
        const int black = count_colour(img, cursor, Qt::black);
        EXPECT_EQ(black == cell_pixels, second_half) << "solid block";
        EXPECT_GT(black, 0) << "the character or the block";
        EXPECT_EQ(ink(img, QRect(0, r.cell_height(), img.width(), r.cell_height()), kYellow).isEmpty(), !second_half);
        EXPECT_FALSE(ink(img, cell(r, 1, 1), kYellow).isEmpty()) << "steady text stays";
    }
}

// Switched off, the display is silver and empty whatever its model holds;
// black-and-white mode only changes the background.
TEST(ControllerDisplayRenderer, LooksSetTheBackgroundAndOffHidesEverything) {
    for (const Size& s : kSizes) {
        const ControllerDisplayRenderer r(s.reduced);
        TextDisplay d = display({"-VHF DSC CONTROLLER-", kListMarkChar + QStringLiteral("Exit") + kPointerChar});
        d.set_cursor_active(true);
        d.add_underline(1, 0, 5);
        const QImage off = r.render(d, Look::off(), true);
        EXPECT_EQ(count_colour(off, off.rect(), QColor(192, 192, 192)), off.width() * off.height());
        const QImage white = r.render(d, Look::white(), true);
        EXPECT_EQ(white.pixelColor(white.width() - 1, white.height() - 1), QColor(Qt::white));
        EXPECT_FALSE(ink(white, cell(r, 1, 2), QColor(Qt::white)).isEmpty());
        EXPECT_EQ(r.render(d, Look::yellow(), true).pixelColor(s.image.width() - 1, 0), QColor(255, 255, 0));
    }
}
