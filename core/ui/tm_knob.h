// A rotary knob drawn on a black square: a round face with a light edge and
// a shadow, and a mark (a line or a small disc) that shows the position. The
// mouse turns it: the position follows the angle of the pointer around the
// centre, clockwise from 12 o'clock.
//
// A knob with tag 0 is clamped to min..max and its range spans 5 radians of
// rotation; any other tag makes it endless (no clamping, 6 radians), so its
// position jumps where the pointer passes the bottom. The angle maths are
// plain functions, shared with panels that draw their knobs themselves.
#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

namespace navlo {

namespace knob {
inline constexpr double kClampedRange = 5.0;   // radians of rotation over min..max
inline constexpr double kEndlessRange = 6.0;

// The mark's angle in radians, clockwise from 12 o'clock.
double mark_angle(int position, int min, int max, double range);
// The point on the radius at `angle` of a knob of `size`, at the radius
// shortened by size / `inset_divisor` (6: the mark, 32: the line's outer end).
QPointF mark_point(QSizeF size, double angle, double inset_divisor);
// The angle of a pointer at `p` around `centre`, -pi..pi, clockwise from 12 o'clock.
double pointer_angle(QPointF p, QPointF centre);
// The position an angle stands for (not clamped).
int position_at(double angle, int min, int max, double range);
}  // namespace knob

class TmKnob : public QWidget {
    Q_OBJECT
public:
    enum class MarkStyle { Line, Circle };

    explicit TmKnob(QWidget* parent = nullptr);

    int position() const { return position_; }
    // Sets the position without OnChange (clamped unless endless).
    void set_position(int position);
    int min() const { return min_; }
    int max() const { return max_; }
    void set_range(int min, int max);
    MarkStyle mark_style() const { return mark_style_; }
    void set_mark_style(MarkStyle s) { assign(mark_style_, s); }
    QColor tick_color() const { return tick_color_; }
    void set_tick_color(QColor c) { assign(tick_color_, c); }
    QColor face_color() const { return face_color_; }
    void set_face_color(QColor c) { assign(face_color_, c); }
    // Kept for panels that ask for it; the face is drawn the same either way.
    bool rotation_effect() const { return rotation_effect_; }
    void set_rotation_effect(bool on) { rotation_effect_ = on; }
    bool allow_user_drag() const { return allow_user_drag_; }
    void set_allow_user_drag(bool on) { allow_user_drag_ = on; }
    int tag() const { return tag_; }
    void set_tag(int tag);
    bool endless() const { return tag_ != 0; }
    double range() const { return endless() ? knob::kEndlessRange : knob::kClampedRange; }

    // Face colour 11914429: blue-green-red bytes of RGB 189, 203, 181.
    static QColor default_face_color() { return QColor(189, 203, 181); }

signals:
    // OnChange: the mouse moved the knob to a new position.
    void positionChanged(int position);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int clamped(int position) const;
    template <typename T>
    void assign(T& property, T value) {
        property = value;
        update();
    }
    void turn_to(QPointF p);

    int position_ = 0, min_ = 0, max_ = 100;
    MarkStyle mark_style_ = MarkStyle::Line;
    QColor tick_color_ = Qt::black;
    QColor face_color_ = default_face_color();
    bool rotation_effect_ = false;
    bool allow_user_drag_ = true;
    int tag_ = 0;
    bool dragging_ = false;
};

}  // namespace navlo
