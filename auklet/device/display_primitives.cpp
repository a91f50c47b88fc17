/*
 * Turns screen state into DisplayCanvas steps at fixed pixel positions of the 201 x 105 picture.
 * The 7 x 25 character grid becomes runs of fixed-face text plus code-drawn symbols; the other
 * functions draw the big channel number, title bar, soft-key labels, soft-key bands, the level
 * slider and the scrolling text page. The level screen's dot scale and its thumb both go through
 * scale_x, so the thumb lines up with the dots.
 */
#include "display_primitives.h"

#include "device/basetools.h"

namespace navlo::auklet {

namespace {
int x_of_column(int column) { return 8 * column - 4; }
int y_of_line(int line) { return 14 * (line - 1) + 4; }

bool column_hidden(int line, int column, bool big_number_shown) {
    if (line == 1 && (column == 16 || column == 18 || column == 20)) return true;
    return big_number_shown && line >= 2 && line <= 5 && column >= 13;
}

// Maps step i of `steps` onto x from 75, rounding twice: i 10 of 20 gives 79, then 79 * 0.6 + 75 =
// 122.4, so 122; i == steps reaches 170.
int scale_x(int i, int steps) { return int(round_half_even(round_half_even(158.0 * i / steps) * 0.6 + 75)); }
}  // namespace

// Blank attributes as well as blank text, so nothing stays bold.
void TextLines::clear() {
    for (int i = 0; i < kLines; ++i) text[i] = attr[i] = QString(kColumns, ' ');
}

// Lines outside 1..7 are ignored; with no attributes given the line becomes all plain.
void TextLines::set(int line, const QString& s, const QString& attributes) {
    if (line < 1 || line > kLines) return;
    text[line - 1] = s.left(kColumns).leftJustified(kColumns, ' ');
    attr[line - 1] = attributes.left(kColumns).leftJustified(kColumns, ' ');
}

Symbol symbol_for_code(int code) {
    switch (code) {
    case 1: return Symbol::Envelope;
    case 11: return Symbol::Star;
    case 21: return Symbol::TriangleLeft;
    case 22: return Symbol::TriangleRight;
    case 23: return Symbol::ArrowLeft;
    case 24: return Symbol::ArrowRight;
    default: return Symbol::None;   // code 0 is an unprintable glyph, the others blanks
    }
}

// Each text line is split into text runs and symbols; a run is drawn at the x of its first column.
void draw_text_lines(DisplayCanvas& c, const TextLines& lines, bool big_number_shown) {
    for (int line = 1; line <= TextLines::kLines; ++line) {
        const QString& t = lines.text[line - 1];
        const QString& a = lines.attr[line - 1];
        // Runs of printable characters alike in boldness become one text.
        QString run;
        int run_start = 0;
        bool run_bold = false;
        // Emits the collected run, if any, and starts an empty one.
        auto flush = [&] {
            if (!run.isEmpty()) c.text(x_of_column(run_start), y_of_line(line), run, {Face::Fixed, 8, run_bold});
            run.clear();
        };
        for (int column = 1; column <= TextLines::kColumns; ++column) {
            const QChar ch = t[column - 1];
            const bool bold = a[column - 1] == QLatin1Char('B');
            const bool drawn = ch != QLatin1Char(' ') && !column_hidden(line, column, big_number_shown);
            // A run ends at a blank or hidden column, at a symbol code, or where boldness changes;
            // the current character may then start the next run.
            if (!drawn || ch.unicode() < 32 || bold != run_bold) flush();
            if (!drawn) continue;
            // Codes below 32 never join a run; a code with a symbol draws it 2 pixels below the
            // text top, the rest draw nothing.
            if (ch.unicode() < 32) {
                const Symbol s = symbol_for_code(ch.unicode());
                if (s != Symbol::None) c.symbol(s, x_of_column(column), y_of_line(line) + 2);
                continue;
            }
            // Boldness is taken only when a run starts, which the flush test above keeps
            // consistent for the whole run.
            if (run.isEmpty()) {
                run_start = column;
                run_bold = bold;
            }
            run += ch;
        }
        // Emits the run that reaches the end of the line.
        flush();
    }
}

// Two digits, zero padded: 6 shows "06" and 116 shows "16".
void draw_big_number(DisplayCanvas& c, int channel_number) {
    c.text(115, 16, QString::number(channel_number % 100).rightJustified(2, '0'), sans(38));
}

// A dark bar 16 pixels high with three light strokes at each end and the title centred in light
// ink; the optional frame runs down the left, along the bottom at y 83 with soft keys or 103
// without, and up the right.
void draw_title_bar(DisplayCanvas& c, const QString& title, bool framed, bool with_soft_keys) {
    const int w = kDisplayWidth;
    c.fill(span(0, 0, w, 16));
    for (int y : {3, 7, 11}) {
        c.line({4, y}, {14, y}, 3, Ink::Background);
        c.line({w - 4, y}, {w - 14, y}, 3, Ink::Background);
    }
    c.centred_text(w / 2, 2, title, sans(8), Ink::Background);
    if (!framed) return;
    const int h = with_soft_keys ? kDisplayHeight - 22 : kDisplayHeight - 2;
    c.line({1, 0}, {1, h});
    c.line({1, h}, {w - 1, h});
    c.line({w - 1, h}, {w - 1, 0});
}

// Type 2 draws only EXIT and BACK, types 14..16 only their third label; labels are light text in a
// filled box.
void draw_fixed_soft_keys(DisplayCanvas& c, int type) {
    if ((type < 1 || type > 6) && (type < 14 || type > 16)) return;
    if (type <= 6) {
        c.text(20, 86, QStringLiteral("EXIT "), sans(8), Ink::Background, true);
        c.text(60, 86, QStringLiteral("BACK "), sans(8), Ink::Background, true);
    }
    const char* third = nullptr;
    switch (type) {
    case 1: third = " ENT "; break;
    case 3: third = " CALL "; break;
    case 4: case 14: third = " 123 "; break;
    case 5: case 15: third = " !$? "; break;
    case 6: case 16: third = " ABC "; break;
    default: break;
    }
    if (third) c.text(155, 86, QString::fromLatin1(third), sans(8), Ink::Background, true);
}

void draw_band(DisplayCanvas& c, const std::vector<BandLabel>& labels, int offset) {
    if (labels.empty()) return;
    const int n = int(labels.size());
    for (int i = 0; i < 4; ++i) {
        // The double modulo keeps a negative offset in range: offset -1 with six labels shows
        // label 5 in cell 0.
        const BandLabel& l = labels[((offset + i) % n + n) % n];
        // Cells are 44 pixels apart, each 42 wide from x 12.
        const int left = 12 + 44 * i, centre = 34 + 44 * i;
        // An empty label blanks its cell in light ink.
        if (l.text.isEmpty() && l.symbol == Symbol::None) {
            c.fill(span(left, 88, 54 + 44 * i, 102), Ink::Background);
            continue;
        }
        c.fill(span(left, 88, 54 + 44 * i, 104));
        if (l.speaker) {
            c.text(44 * i + 18, 89, l.text, sans(10), Ink::Background);
            c.picture(PictureId::SmallLoudspeaker, span(44 * i + 38, 88, 44 * i + 50, 102));
        } else if (l.symbol != Symbol::None) {
            c.symbol(l.symbol, centre - 5, 90, Ink::Background);
        } else {
            c.centred_text(centre, 89, l.text, sans(10), Ink::Background);
        }
    }
    // The arrows show that the offset can scroll the labels.
    if (n > 4) {
        c.symbol(Symbol::TriangleLeft, 1, 90);
        c.symbol(Symbol::TriangleRight, 187, 90);
    }
}

void draw_two_cell_band(DisplayCanvas& c, const QString& left, const QString& right) {
    const QString labels[] = {left, right};
    for (int i = 0; i < 2; ++i) {
        if (labels[i].isEmpty()) continue;
        // Cells span x 13..97 and 103..185.
        c.fill(span(13 + 90 * i, 88, 97 + 88 * i, 104));
        c.centred_text(54 + 90 * i, 89, labels[i], sans(10), Ink::Background);
    }
}

void draw_one_cell_band(DisplayCanvas& c, const QString& label) {
    c.fill(span(13, 88, 185, 104));
    c.centred_text(94, 89, label, sans(10), Ink::Background);
}

void draw_double_frame(DisplayCanvas& c) {
    c.box(span(2, 2, kDisplayWidth - 2, kDisplayHeight - 2), 2);
    c.box(span(6, 6, kDisplayWidth - 6, kDisplayHeight - 6), 4);
}

// Steps are at least 1, so min == max never divides by zero; value == max lands at x 170.
int level_thumb_x(const LevelScreen& level) {
    return scale_x(level.value - level.min, std::max(1, level.max - level.min));
}

// Draws steps + 2 marks: style 0 inside the double frame with "|" at both ends and dots between,
// style 1 with short lines at the ends, dots higher up, an outer box and ENT soft keys.
void draw_level_screen(DisplayCanvas& c, const LevelScreen& level) {
    const int steps = std::max(1, level.max - level.min);
    if (level.style == 0) draw_double_frame(c);
    for (int i = 0; i <= steps + 1; ++i) {
        const int x = scale_x(i, steps);
        const bool end = i == 0 || i == steps + 1;
        if (level.style == 0)
            c.text(x, 67, end ? QStringLiteral("|") : QStringLiteral("."), sans(12, true));
        else if (end)
            c.line({x, 67}, {x, 72}, 2);
        else
            c.text(x, 58, QStringLiteral("."), sans(12, true));
    }
    if (level.style == 1) {
        c.box(span(0, 0, kDisplayWidth, 82));
        draw_fixed_soft_keys(c, 1);
    }
    // The slider picture is drawn in AND mode, then the thumb as a light box with a dark outline;
    // above the minimum a flood fill starts just left of the thumb and never leaves kSliderArea.
    c.picture(PictureId::Slider, kSliderArea, true);
    if (level.speaker) c.picture(PictureId::Loudspeaker, span(36, 39, 60, 73), true);
    const int x0 = level_thumb_x(level);
    c.framed_fill(span(x0, 41, x0 + 6, 68), Ink::Background, Ink::Foreground);
    if (level.value > level.min) c.flood_fill({x0 - 2, 54}, kSliderArea);
    c.text(20, 20, level.label, sans(10, true));
    c.text(160, 20, QString::number(level.value), sans(10, true));
}

void draw_text_page(DisplayCanvas& c, const QString& title, const QStringList& lines, int first) {
    // Received-call titles and the MMSI/GPS page get no soft-key labels.
    const bool soft_keys = !title.startsWith(QLatin1String("RCVD")) && title != QLatin1String("MMSI/GPS INFO");
    draw_title_bar(c, title);
    c.box(span(0, 0, kDisplayWidth, 82));
    // Shows lines first..first + 3 and skips indexes past the end.
    for (int k = 0; k < 4; ++k) {
        const int i = first - 1 + k;
        if (i >= 0 && i < lines.size()) c.text(4, 22 + 15 * k, lines[i], kFixed);
    }
    const int n = int(lines.size());
    // The scroll thumb is 68 * 3 / n high and moves 68 / n per line: with 6 lines and first 2 its
    // top is 14 + 11 = 25 and it is 34 high.
    if (n > 4) {
        const int x = kDisplayWidth - 4;
        c.line({x, 14}, {x, 82});
        const int top = 14 + int(round_half_even(68.0 / n * (first - 1)));
        c.fill(QRect(x - 2, top, 5, int(round_half_even(68.0 / n * 3))));
    }
    if (soft_keys) draw_fixed_soft_keys(c, 3);
}

}  // namespace navlo::auklet
