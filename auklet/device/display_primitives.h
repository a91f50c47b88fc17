// The display's drawing primitives: the seven text lines, the big channel
// number, title bar, fixed soft-key labels, soft-key bands, the level
// screen and the text page, all recorded on a DisplayCanvas.
#pragma once

#include "display_list.h"

#include <QStringList>
#include <array>
#include <vector>

namespace navlo::auklet {

// A rectangle from its left/top and right/bottom edges, the right and bottom excluded.
inline QRect span(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

inline constexpr DisplayFont kFixed{Face::Fixed, 8, false};
inline DisplayFont sans(int points, bool bold = false) { return {Face::Sans, points, bold}; }

// Seven lines of 25 characters, each with an attribute line: "B" under a
// character makes it bold. Characters below 32 are symbols.
struct TextLines {
    static constexpr int kLines = 7, kColumns = 25;
    std::array<QString, kLines> text, attr;

    TextLines() { clear(); }
    void clear();
    // Line 1..7, padded or cut to 25 characters.
    void set(int line, const QString& s, const QString& attributes = {});
};

// The symbol a character code below 32 stands for; codes without one give Symbol::None.
Symbol symbol_for_code(int code);

// Only printable characters and symbols are drawn; blanks, columns 16, 18
// and 20 of line 1, and (while the big channel number shows) columns 13..25
// of lines 2..5 are left out.
void draw_text_lines(DisplayCanvas& c, const TextLines& lines, bool big_number_shown);
// The last two digits of `channel_number`, large, at (115, 16).
void draw_big_number(DisplayCanvas& c, int channel_number);

void draw_title_bar(DisplayCanvas& c, const QString& title, bool framed = false, bool with_soft_keys = false);
// Types 1..6 and 14..16: "EXIT " and "BACK ", then " ENT ", " CALL ", " 123 ", " !$? " or " ABC ".
void draw_fixed_soft_keys(DisplayCanvas& c, int type);

struct BandLabel {
    QString text;
    Symbol symbol = Symbol::None;    // drawn instead of a text
    bool speaker = false;             // "RX" beside the small loudspeaker
};
// Four cells showing labels (offset + i) modulo their count; with more than
// four labels the band arrows.
void draw_band(DisplayCanvas& c, const std::vector<BandLabel>& labels, int offset);
// "A|B" bands of two cells and one cell.
void draw_two_cell_band(DisplayCanvas& c, const QString& left, const QString& right);
void draw_one_cell_band(DisplayCanvas& c, const QString& label);

// Two frames, pen 2 at 2 pixels and pen 4 at 6 pixels from the edge.
void draw_double_frame(DisplayCanvas& c);

struct LevelScreen {
    QString label;
    int min = 0, max = 20, value = 0;
    int style = 0;          // 0 loudness type, 1 backlight type
    bool speaker = false;
};
// The slider's rectangle: the bar's flood fill never leaves it.
inline const QRect kSliderArea = span(72, 42, 185, 66);
// Left edge of the thumb for `value`.
int level_thumb_x(const LevelScreen& level);
void draw_level_screen(DisplayCanvas& c, const LevelScreen& level);

// Four lines of `lines` from `first` (1-based), a scroll bar when there are
// more than four, fixed soft keys of type 3 unless the title begins with
// "RCVD" or is "MMSI/GPS INFO".
void draw_text_page(DisplayCanvas& c, const QString& title, const QStringList& lines, int first);

}  // namespace navlo::auklet
