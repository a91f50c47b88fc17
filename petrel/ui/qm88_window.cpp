/*
 * Builds the radio window's front widget, which stretches the panel photograph to its current size
 * and paints the pressed-key pictures, the rendered display and the three knob marks over it.
 * Mouse presses are mapped into frame coordinates and become Press, Latch, Release or knob-value
 * requests queued in the engine; nothing here changes the radio directly. The window owns the
 * display renderer, whose layout depends on the narrow-screen choice, and the front reads the
 * display image back from the window on every paint. A missing picture file falls back to a drawn
 * body or a shaded box.
 */
#include "qm88_window.h"

#include "device/files.h"
#include "device/vhf_engine.h"
#include "qm88_panel.h"
#include "ui/knob_mark.h"
#include "ui/radio_front.h"

#include <QMouseEvent>
#include <QPainter>
#include <array>
#include <optional>

namespace navlo::petrel {

using fulmar::RadioInput;
using fulmar::RadioKey;
using fulmar::VhfEngine;

namespace {
// Start-size factor on narrow screens: 429 x 298 becomes 343 x 238.
constexpr double kNarrowScale = 0.8;
const QString kFontFamily = QStringLiteral("Liberation Sans");

// The file is found in the program folder without regard to case; if none is found, a null image
// results, and callers test for it with isNull to draw a fallback.
QImage load_picture(const QString& name) {
    const QString file = find_file_nocase(program_folder(), name);
    return file.isEmpty() ? QImage() : QImage(file);
}

// The photograph and everything drawn over it; the mouse and the keyboard.
class Qm88Front : public fulmar::RadioFront {
public:
    // Each picture is loaded once; pressed pictures are indexed by the key's integer value, the
    // same index paintEvent uses.
    Qm88Front(VhfEngine& engine, const Qm88Window& window, QSize start)
        : RadioFront(QStringLiteral("qm88_front"), engine), window_(window), start_(start) {
        // Every paint covers the whole widget with the scaled photograph or the plain front, so Qt
        // need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMinimumSize(kQm88Frame / 4);
        panel_ = load_picture(QStringLiteral("QM88_panel.jpg"));
        for (const Qm88Key& k : qm88_keys()) pressed_[int(k.key)] = load_picture(pressed_picture_name(k));
    }
    QSize sizeHint() const override { return start_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (panel_.isNull()) {
            draw_plain_front(p);
        } else {
            // The scaled pixmap is rebuilt only when the widget's size has changed. The aspect
            // ratio is ignored, so x and y stretch separately, as to_window's two factors expect.
            if (scaled_panel_.size() != size())
                scaled_panel_ = QPixmap::fromImage(panel_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            p.drawPixmap(0, 0, scaled_panel_);
        }
        const fulmar::VhfRadio& radio = engine_.radio();
        for (const Qm88Key& k : qm88_keys()) {
            if (!radio.shown_down(k.key)) continue;
            const QRect box = to_window(k.picture, size());
            const QImage& picture = pressed_[int(k.key)];
            // A pressed key without its picture file is shown as a translucent dark box in the
            // same place.
            if (picture.isNull()) p.fillRect(box, QColor(0, 0, 0, 90));
            else p.drawImage(box, picture);
        }
        p.drawImage(to_window(kQm88Display, size()), window_.display_image());
        // Paired by index with qm88_knobs(), so that table must list the knobs in this order:
        // channel, volume, squelch.
        const int positions[] = {radio.channel_knob(), radio.volume(), radio.squelch()};
        for (std::size_t i = 0; i < qm88_knobs().size(); ++i) {
            const Qm88Knob& k = qm88_knobs()[i];
            knob::draw_panel_mark(p, to_window(k.area, size()), knob_mark_angle(k, positions[i]));
        }
    }

    // Knobs are tested before keys, so a knob area wins where the two overlap. A left press on a
    // key queues Press and remembers the key for the release. Any other button latches the key if
    // it latches, and does nothing otherwise.
    void mousePressEvent(QMouseEvent* e) override {
        setFocus();
        // A window 858 wide halves x: a press at x 200 lands at frame x 100.
        const QPoint at = to_frame(e->position().toPoint(), size());
        if (e->button() == Qt::LeftButton) {
            if (const Qm88Knob* k = knob_at(at)) {
                turning_ = k;
                turn(e->position());
            } else if (const Qm88Key* k = key_at(at)) {
                pressed_key_ = k->key;
                engine_.request_radio({RadioInput::Press, k->key});
            }
        } else if (const Qm88Key* k = key_at(at); k && k->latches) {
            engine_.request_radio({RadioInput::Latch, k->key});
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (turning_) turn(e->position());
    }
    // Any button going up on the photograph lets the pressed key go.
    void mouseReleaseEvent(QMouseEvent*) override {
        // The release names the remembered key even if the pointer has left it; the reset means a
        // second release sends nothing.
        turning_ = nullptr;
        if (pressed_key_) engine_.request_radio({RadioInput::Release, *pressed_key_, 0});
        pressed_key_.reset();
    }
private:
    void turn(QPointF at) {
        engine_.request_radio(RadioInput::of_value(turning_->input, knob_position_at(*turning_, at, size())));
    }

    // Without the photograph: a dark body with the keys, knobs and display where they belong.
    void draw_plain_front(QPainter& p) const {
        p.fillRect(rect(), QColor(38, 40, 44));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(150, 152, 158));
        p.setBrush(QColor(70, 72, 78));
        for (const Qm88Knob& k : qm88_knobs()) p.drawEllipse(to_window(k.area, size()).adjusted(2, 2, -2, -2));
        QFont f = font();
        // The label size follows the window: 298 high gives 7 px, and 238 high gives 5, raised to
        // the floor of 6.
        f.setPixelSize(std::max(6, height() / 40));
        f.setBold(true);
        p.setFont(f);
        for (const Qm88Key& k : qm88_keys()) {
            const QRect box = to_window(k.region, size());
            p.setPen(QColor(150, 152, 158));
            p.drawRoundedRect(box, 3, 3);
            p.setPen(QColor(236, 236, 236));
            p.drawText(box, Qt::AlignCenter, QString::fromLatin1(k.label));
        }
    }

    const Qm88Window& window_;
    QSize start_;
    QImage panel_;
    mutable QPixmap scaled_panel_;
    std::array<QImage, fulmar::kRadioKeys> pressed_;
    const Qm88Knob* turning_ = nullptr;
    std::optional<RadioKey> pressed_key_;
};
}  // namespace

// The digits sit at x 90 and 114. The text area is as high as the display, 58, and ends at the
// left edge of the tens digit's upper-left segment, so text and digits never overlap.
fulmar::RadioDisplayLayout Qm88Window::display_layout(bool narrow_screen) {
    const int y = narrow_screen ? 2 : 6;
    const QPoint tens{90, y}, units{114, y};
    // The text keeps left of the tens digit's ink.
    const QSize text_area{tens.x() + fulmar::segment_bounds(fulmar::kUpperLeft, {0.8, 4}).left(), kQm88Display.height()};
    return {kQm88Display.size(), 9, text_area, fulmar::VhfRadio::kColumns, fulmar::VhfRadio::kLines, tens, units,
            {0.8, 4}};
}

// The renderer is built in the initializer from the layout. The focus proxy passes the window's
// focus to the front, so its keys reach the front.
Qm88Window::Qm88Window(VhfEngine& engine, bool narrow_screen)
    : engine_(engine), renderer_(display_layout(narrow_screen), kFontFamily) {
    setObjectName(QStringLiteral("Tfrm_VHF"));
    setWindowTitle(QStringLiteral("VHF"));
    const QSize start = narrow_screen ? kClient * kNarrowScale : kClient;
    auto* front = new Qm88Front(engine_, *this, start);
    front->resize(start);
    setWidget(front);
    setFocusProxy(front);
    resize(sizeHint());
}

// The radio's current content is drawn in the look chosen from power, black-and-white mode and LCD
// colour.
QImage Qm88Window::display_image() const {
    const fulmar::VhfState& st = engine_.state();
    return renderer_.render(engine_.radio(),
                            fulmar::ControllerDisplayRenderer::look(st.power_on, st.black_white, st.lcd_rgb));
}

void Qm88Window::redraw() {
    // If the widget isn't a FrontPanel, the cast yields null and nothing is repainted.
    if (auto* front = dynamic_cast<fulmar::FrontPanel*>(widget())) front->repaint_all();
}

}  // namespace navlo::petrel
