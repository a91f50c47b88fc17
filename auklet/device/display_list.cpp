/*
 * Records drawing requests as DrawOp entries, one appended per call in call order, each filling
 * only the fields its kind uses and leaving the rest at their defaults. Because untouched fields
 * stay default, two lists built by the same calls compare equal. take hands the list over and
 * leaves the canvas empty.
 */
#include "display_list.h"

#include <utility>

namespace navlo::auklet {

// The returned reference is valid only until the next append, since the vector may reallocate.
DrawOp& DisplayCanvas::add(DrawOp::Kind kind, Ink ink) {
    DrawOp& op = list_.emplace_back();
    op.kind = kind;
    op.ink = ink;
    return op;
}

// Earlier steps are dropped, so each picture starts from a single Clear step.
void DisplayCanvas::clear() {
    list_.clear();   // what came before is painted over
    add(DrawOp::Kind::Clear, Ink::Background);
}

void DisplayCanvas::text(int x, int y, const QString& s, DisplayFont font, Ink ink, bool filled) {
    DrawOp& op = add(DrawOp::Kind::Text, ink);
    op.at = {x, y};
    op.text = s;
    op.font = font;
    op.filled = filled;
}

// Marks the step text just appended; this relies on text appending exactly one step.
void DisplayCanvas::centred_text(int centre_x, int y, const QString& s, DisplayFont font, Ink ink) {
    text(centre_x, y, s, font, ink);
    list_.back().centred = true;
}

void DisplayCanvas::right_text(int right_x, int y, const QString& s, DisplayFont font, Ink ink) {
    text(right_x, y, s, font, ink);
    list_.back().right_aligned = true;
}

void DisplayCanvas::line(QPoint from, QPoint to, int pen, Ink ink) {
    DrawOp& op = add(DrawOp::Kind::Line, ink);
    op.at = from;
    op.to = to;
    op.pen = pen;
}

void DisplayCanvas::box(const QRect& r, int pen, Ink ink) {
    DrawOp& op = add(DrawOp::Kind::Box, ink);
    op.rect = r;
    op.pen = pen;
}

// The fill comes first so the outline is painted over it.
void DisplayCanvas::framed_fill(const QRect& r, Ink inside, Ink outline) {
    fill(r, inside);
    box(r, 1, outline);
}

void DisplayCanvas::fill(const QRect& r, Ink ink) { add(DrawOp::Kind::Fill, ink).rect = r; }

void DisplayCanvas::picture(PictureId id, const QRect& into, bool and_mode) {
    DrawOp& op = add(DrawOp::Kind::Picture, Ink::Foreground);
    op.rect = into;
    op.picture = id;
    op.and_mode = and_mode;
}

void DisplayCanvas::flood_fill(QPoint seed, const QRect& limit, Ink ink) {
    DrawOp& op = add(DrawOp::Kind::FloodFill, ink);
    op.at = seed;
    op.limit = limit;
}

void DisplayCanvas::symbol(Symbol s, int x, int y, Ink ink) {
    DrawOp& op = add(DrawOp::Kind::Symbol, ink);
    op.at = {x, y};
    op.symbol = s;
}

// list_ is left empty, so drawn() is false until the next step is recorded.
DisplayList DisplayCanvas::take() { return std::exchange(list_, {}); }

}  // namespace navlo::auklet
