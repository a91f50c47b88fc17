/*
 * Builds a grid of bold character cells for the controller display and paints a display model into
 * an image of the chosen layout's size. The constructor picks the full or reduced Layout and
 * passes it to make_cells, which fits the font into the image area. cells_in reuses the full
 * layout with another font size for other displays. render fills the image with the look's
 * background and draws the cells only when the look is lit.
 */
#include "controller_display_renderer.h"

#include <QFontMetrics>
#include <QPainter>

namespace navlo::fulmar {

namespace {
// Sizes at 96 dots per inch: the font 9 pt (7 pt reduced); the arrow drawn
// as a 7 pt symbol (5 pt reduced) and dropped below the middle of its cell.
struct Layout {
    QSize image;
    int font_pixels;
    int pointer_size, pointer_drop;
    QSize list_mark;
};
// 12 px is 9 pt at 96 dpi (9 × 96 / 72), and the 9 px pointer is the 7 pt symbol; the reduced
// image is 251 × 129 × 0.8, rounded to 201 × 103.
constexpr Layout kFull{ControllerDisplayRenderer::kDesignSize, 12, 9, 4, {7, 12}};
constexpr Layout kReduced{{201, 103}, 9, 7, 3, {5, 8}};   // 80 % of the design size

CellPainter make_cells(const Layout& layout, const QString& family, QSize area, int columns, int lines) {
    CellPainter::Style style{.font = QFont(family),
                             .placement = CellPainter::Placement::TopCentred,
                             .pointer_size = layout.pointer_size,
                             .pointer_drop = layout.pointer_drop,
                             .list_mark = layout.list_mark};
    style.font.setBold(true);
    // A cell is as wide as 'W' and as tall as the box around "A!#Wg" plus one pixel, so capitals,
    // punctuation and descenders all fit inside it.
    const auto cell_rule = [](const QFontMetrics& fm) {
        return QSize(fm.horizontalAdvance('W'), fm.boundingRect(QStringLiteral("A!#Wg")).height() + 1);
    };
    const CellPainter::Grid grid = CellPainter::fit(style.font, layout.font_pixels, area, columns, lines, cell_rule);
    return CellPainter(grid, style);
}
}  // namespace

ControllerDisplayRenderer::ControllerDisplayRenderer(bool reduced, const QString& family)
    : size_((reduced ? kReduced : kFull).image),
      cells_(make_cells(reduced ? kReduced : kFull, family, size_, kColumns, kLines)) {}

CellPainter ControllerDisplayRenderer::cells_in(QSize area, int font_pixels, int columns, int lines,
                                                const QString& family) {
    // Starting from kFull keeps the full pointer and list-mark sizes; only the font size comes
    // from the caller.
    Layout layout = kFull;
    layout.font_pixels = font_pixels;
    return make_cells(layout, family, area, columns, lines);
}

QImage ControllerDisplayRenderer::render(const TextDisplay& d, Look look, bool second_half) const {
    QImage img(size_, QImage::Format_RGB32);
    img.fill(look.background);
    // While off, the image is only the silver fill, and no painter is created.
    if (look.lit) {
        QPainter p(&img);
        cells_.paint(p, d, second_half);
    }
    return img;
}

}  // namespace navlo::fulmar
