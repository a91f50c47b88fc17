// Drawing pieces shared by the radio front panels: moulded plastic, key
// wells with rubber keys, knobs, speaker grilles and printed labels.
// Sizes are in panel pixels; every function expects an antialiased painter.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

namespace navlo::asset_gen::paint {

// Families the pictures are drawn with (installed with the build packages).
inline const QString kSans = QStringLiteral("Liberation Sans");
inline const QString kNarrow = QStringLiteral("Liberation Sans Narrow");
inline const QString kMono = QStringLiteral("DejaVu Sans Mono");

// A new picture of `size` on `background` (transparent where the picture has
// free corners) with an antialiased painter on it.
class Canvas {
public:
    Canvas(QSize size, const QColor& background);
    QPainter& painter() { return painter_; }
    // Ends the painting and hands the picture over.
    QImage take();

private:
    QImage image_;
    QPainter painter_;
};

QFont font(const QString& family, double pixels, bool bold = false, bool italic = false, double spacing = 0);
// `f` made smaller, if need be, until `text` is at most `width` wide.
QFont fitted(QFont f, const QString& text, double width);
void text(QPainter& p, const QRectF& box, const QString& s, const QFont& f, const QColor& c,
          int align = Qt::AlignCenter);

// Fills `area` with a fine speckle, the surface of moulded plastic.
void grain(QPainter& p, const QPainterPath& area, int strength, unsigned seed);

// A moulded shell with a soft shadow under it and light on its upper edge.
void shell(QPainter& p, const QRectF& r, double radius, const QColor& top, const QColor& bottom);

// A shallow recess in the face plate: dark upper rim, lit lower rim.
void recess(QPainter& p, const QRectF& r, double radius, const QColor& floor);

// The plain wall a device is photographed against.
void wall(QPainter& p, QSize size);

// A picture of a device's front: `draw` paints the device, over the wall it
// is photographed against or, without `backdrop`, on transparency.
QImage front_picture(QSize size, bool backdrop, const std::function<void(QPainter&)>& draw);

struct FrontColors {
    QColor shell_top, shell_bottom;  // the moulded body
    QColor plate_top, plate_bottom;  // the face plate set into it
};
inline const FrontColors kDarkFront{QColor(74, 76, 82), QColor(24, 25, 28), QColor(50, 52, 57), QColor(31, 32, 35)};

// A device's front: a grained shell over `body` and a face plate a step down
// from its rim, `rim` pixels in.
void moulded_front(QPainter& p, const QRectF& body, double radius, double rim, const FrontColors& colors);

// A display window: a bevelled frame `frame` pixels wide round dark glass.
// `glass` itself is left plain dark; the program paints its display there.
void display_window(QPainter& p, const QRectF& glass, double frame);

struct KeyColors {
    QColor top;     // face, upper end of the gradient
    QColor bottom;  // face, lower end
    QColor label;
    QColor glow;    // light leaking round a key held down
};
inline const KeyColors kGreyKey{QColor(98, 100, 106), QColor(50, 52, 57), QColor(242, 242, 242), QColor(255, 178, 64)};
inline const KeyColors kRedKey{QColor(222, 48, 40), QColor(148, 18, 16), QColor(255, 255, 255), QColor(255, 120, 60)};

// A rubber key in its well. The whole drawing stays inside `well` and a key
// held down changes nothing on its outer pixel row, so its picture can be cut
// out at exactly that rectangle and laid over the panel without a seam.
// `label` draws the printing onto the face it is given.
void rubber_key(QPainter& p, const QRectF& well, bool pressed, const KeyColors& colors,
                const std::function<void(QPainter&, const QRectF& face, const QColor& ink)>& label);
// The usual printing: `caption` large and centred, `small` above it.
void key_caption(QPainter& p, const QRectF& face, const QColor& ink, const QString& caption,
                 const QString& small = {});

// A small knob with a ridged skirt and, if given, a pointer at
// `pointer_degrees` (clockwise from twelve o'clock). Without one the program
// showing the picture draws its own mark.
void ridged_knob(QPainter& p, QPointF centre, double radius, std::optional<double> pointer_degrees);
// A see-through red flap hinged along `hinge` above a distress key. Closed
// it lies over `cover`; open it stands up above the hinge, seen from below
// and foreshortened, narrowing from the top edge of `raised` to its bottom.
void hinged_flap(QPainter& p, const QRectF& hinge, const QRectF& cover, const QRectF& raised, bool open);

// A ridged knob with the printed arc of its range round it.
void ranged_knob(QPainter& p, QPointF centre, double radius, std::optional<double> pointer_degrees, const QColor& print);

// A large knob with a plain top in a ring, no pointer.
void ring_knob(QPainter& p, QPointF centre, double ring_radius, double knob_radius);

// Round holes in a recessed field.
void grille(QPainter& p, const QRectF& r, double pitch, double hole_radius);

// Open sea filling `r`: deep blue, darker towards the bottom, with a gentle
// swell from `swell_from` down, its crests growing towards the viewer.
void sea(QPainter& p, const QRectF& r, double swell_from);

// The standby symbol: a broken circle with a bar.
void power_symbol(QPainter& p, QPointF centre, double radius, const QColor& c);

}  // namespace navlo::asset_gen::paint
