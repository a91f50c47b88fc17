// What the radio's display shows, as a list of drawing steps in picture
// pixels of the 201 x 105 display picture. The engine records a list on
// every pass; the window paints a list only when it differs from the last
// one painted, so an idle radio costs little. Tests read the list.
#pragma once

#include "picture_files.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

namespace navlo::auklet {

inline constexpr int kDisplayWidth = 201;
inline constexpr int kDisplayHeight = 105;

enum class Ink { Foreground, Background };

// "Fixed" is the one monospaced face of the display, drawn character by
// character in 8-pixel cells whatever its size; "Sans" is a proportional face.
enum class Face { Fixed, Sans };

struct DisplayFont {
    Face face = Face::Fixed;
    int points = 8;
    bool bold = false;
    bool operator==(const DisplayFont&) const = default;
};

// Symbols drawn in code.
enum class Symbol {
    None,               // an unprintable glyph: nothing
    Envelope,
    Star,               // favourite mark
    TriangleLeft, TriangleRight,   // band arrows
    ArrowLeft, ArrowRight,
    CheckMark,
    OpenEnvelope, ClosedEnvelope,  // outlines
};

struct DrawOp {
    enum class Kind { Clear, Text, Line, Box, Fill, Picture, FloodFill, Symbol };
    Kind kind = Kind::Clear;
    QPoint at;              // text: top-left (or top-centre when centred); line: start; fill/symbol: point
    QPoint to;              // line: end
    QRect rect;             // box, fill, picture: where (picture: stretched into it)
    QString text;
    DisplayFont font;
    Ink ink = Ink::Foreground;
    bool centred = false;   // text: `at.x()` is the centre
    bool right_aligned = false;   // text: `at.x()` is the right end
    bool filled = false;    // text: its box filled with the other ink; box: its inside in the other ink
    int pen = 1;
    PictureId picture = PictureId::Loudspeaker;
    bool and_mode = false;  // picture: only its dark pixels are drawn
    Symbol symbol = Symbol::None;
    QRect limit;            // flood fill: the fill never leaves it
    bool operator==(const DrawOp&) const = default;
};

using DisplayList = std::vector<DrawOp>;

// Records drawing steps into a list.
class DisplayCanvas {
public:
    void clear();   // the whole picture in the background ink
    void text(int x, int y, const QString& s, DisplayFont font, Ink ink = Ink::Foreground, bool filled = false);
    void centred_text(int centre_x, int y, const QString& s, DisplayFont font, Ink ink = Ink::Foreground);
    void right_text(int right_x, int y, const QString& s, DisplayFont font, Ink ink = Ink::Foreground);
    void line(QPoint from, QPoint to, int pen = 1, Ink ink = Ink::Foreground);
    void box(const QRect& r, int pen = 1, Ink ink = Ink::Foreground);   // outline only
    void framed_fill(const QRect& r, Ink inside, Ink outline);         // a filled box with an outline
    void fill(const QRect& r, Ink ink = Ink::Foreground);
    void picture(PictureId id, const QRect& into, bool and_mode = false);
    void flood_fill(QPoint seed, const QRect& limit, Ink ink = Ink::Foreground);
    void symbol(Symbol s, int x, int y, Ink ink = Ink::Foreground);

    const DisplayList& list() const { return list_; }
    DisplayList take();
    bool drawn() const { return !list_.empty(); }

private:
    DrawOp& add(DrawOp::Kind kind, Ink ink);

    DisplayList list_;
};

// Sans sizes in points become pixels as on a 96-dpi screen.
inline int points_to_pixels(int points) { return (points * 4 + 1) / 3; }

}  // namespace navlo::auklet
