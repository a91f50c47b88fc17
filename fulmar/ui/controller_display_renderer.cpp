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
constexpr Layout kFull{ControllerDisplayRenderer::kDesignSize, 12, 9, 4, {7, 12}};
constexpr Layout kReduced{{201, 103}, 9, 7, 3, {5, 8}};   // 80 % of the design size

CellPainter make_cells(const Layout& layout, const QString& family) {
    using R = ControllerDisplayRenderer;
    CellPainter::Style style{.font = QFont(family),
                             .placement = CellPainter::Placement::TopCentred,
                             .pointer_size = layout.pointer_size,
                             .pointer_drop = layout.pointer_drop,
                             .list_mark = layout.list_mark};
    style.font.setBold(true);
    const auto cell_rule = [](const QFontMetrics& fm) {
        return QSize(fm.horizontalAdvance('W'), fm.boundingRect(QStringLiteral("A!#Wg")).height() + 1);
    };
    const CellPainter::Grid grid =
        CellPainter::fit(style.font, layout.font_pixels, layout.image, R::kColumns, R::kLines, cell_rule);
    return CellPainter(grid, style);
}
}  // namespace

ControllerDisplayRenderer::ControllerDisplayRenderer(bool reduced, const QString& family)
    : size_((reduced ? kReduced : kFull).image), cells_(make_cells(reduced ? kReduced : kFull, family)) {}

QColor ControllerDisplayRenderer::background(Look look) {
    switch (look) {
    case Look::Off: return QColor(192, 192, 192);
    case Look::White: return QColor(Qt::white);
    case Look::Yellow: break;
    }
    return QColor(255, 255, 0);
}

QImage ControllerDisplayRenderer::render(const TextDisplay& d, Look look, bool second_half) const {
    QImage img(size_, QImage::Format_RGB32);
    img.fill(background(look));
    if (look != Look::Off) {
        QPainter p(&img);
        cells_.paint(p, d, second_half);
    }
    return img;
}

}  // namespace navlo::fulmar
