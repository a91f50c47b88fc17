/*
 * Tfrm_controller owns the device engine, the display painter and the held-key tracker. Its
 * KvPanelView child paints the front and feeds mouse and keyboard events to the device. Each input
 * handler and each tick ends in refresh_display, which repaints the display image only when the
 * device's change counter has moved. Soft keys F1..F4 go down on key press, but their releases
 * pass through HeldKeys and reach the device on a tick, on focus loss or on resize. The view reads
 * the controller's private members as its friend.
 */
#include "tfrm_controller.h"

#include "kv_panel.h"
#include "ui/knob_mark.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>

#include <algorithm>

namespace navlo::auklet {

namespace {
// Each colour component moved by `by`, clamped to 0..255.
QImage shifted(const QImage& source, int by) {
    // Converting to RGB32 lets each scan line be read as QRgb words. Example: by = −100 turns
    // (180, 200, 90) into (80, 100, 0).
    QImage image = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + by, 0, 255), std::clamp(qGreen(c) + by, 0, 255),
                           std::clamp(qBlue(c) + by, 0, 255));
        }
    }
    return image;
}
}  // namespace

// The client area: paints the front and turns mouse and keys into panel events.
class KvPanelView : public QWidget {
public:
    // Precomputes, for each element with a pressed look, a copy of its design area of the panel
    // darkened by 100. These copies are keyed by the element's int value and drawn over the panel
    // while that element is held.
    explicit KvPanelView(Tfrm_controller& owner) : QWidget(&owner), owner_(owner) {
        setMinimumSize(kMinimumClient);
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(false);
        const QImage& panel = owner.pictures_.picture(PictureId::Panel);
        if (!panel.isNull()) {
            for (const PanelRegion& r : kPanelRegions)
                if (has_pressed_look(r.region)) pressed_pictures_[int(r.region)] = shifted(panel.copy(r.design), -100);
        }
        const QImage& cover = owner.pictures_.picture(PictureId::Cover);
        if (!cover.isNull()) cover_ = shifted(cover, -50);   // darkened once
    }

    std::set<Element> pressed;   // keys held with the mouse or F1..F4

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QImage& panel = owner_.pictures_.picture(PictureId::Panel);
        // Without a panel picture, a plain dark grey fill is drawn instead.
        if (panel.isNull()) p.fillRect(rect(), QColor(40, 42, 46));
        else p.drawImage(rect(), panel);
        // Pressed copies are stretched into the element's current rect, so they follow the panel's
        // scaling.
        for (Element e : pressed) {
            const auto it = pressed_pictures_.find(int(e));
            if (it != pressed_pictures_.end()) p.drawImage(panel_rect(e, size()), it->second);
        }
        KvDevice& d = owner_.device_;
        // Drawing order: panel, pressed keys, display, cover, then the knob mark on top of all.
        if (d.display_shown())
            p.drawImage(panel_rect(Element::Display, size()), owner_.painter_.image());
        if (d.cover_shown() && !cover_.isNull()) p.drawImage(panel_rect(Element::Cover, size()), cover_);
        const QRect knob = panel_rect(Element::Knob, size());
        // The mark's place comes from the knob's last step, measured from the knob rect's top-left
        // and shifted 2 pixels right and down.
        knob::draw_mark_at(p, knob.topLeft() + knob_mark_centre(d.knob_last_step(), knob.width(), knob.height()) + QPoint(2, 2));
    }

    void resizeEvent(QResizeEvent* e) override {
        // Every region is placed anew without its pressed look. A resize event
        // Qt only delivers late (no old size) is not a new size.
        if (e->oldSize().isValid() && e->oldSize() != e->size()) release_all();
    }

    // A press outside any operable element leaves mouse_element_ empty, so the matching release is
    // ignored as well.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const QPoint at = e->position().toPoint();
        const std::optional<Element> element = element_at(at, size());
        if (!element) return;
        mouse_element_ = element;
        // The knob gets the press point relative to its centre; any other element gets its pressed
        // look and an element_down.
        if (*element == Element::Knob) {
            const QPointF off = knob_offset(at);
            owner_.device_.knob_down(off.x(), off.y());
        } else {
            pressed.insert(*element);
            owner_.device_.element_down(*element);
        }
        owner_.refresh_display();
        update();
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        // Only a drag that began on the knob turns it. With mouse tracking off, move events arrive
        // only while a button is held.
        if (mouse_element_ != Element::Knob) return;
        const QPointF off = knob_offset(e->position().toPoint());
        owner_.device_.knob_move(off.x(), off.y());
        owner_.refresh_display();
        // Only the knob's rect is repainted.
        update(panel_rect(Element::Knob, size()));
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !mouse_element_) return;
        // The element released is the one pressed, even if the mouse has moved elsewhere. Clearing
        // it makes a second release do nothing.
        const Element element = *std::exchange(mouse_element_, std::nullopt);
        if (element == Element::Knob) owner_.device_.knob_up();
        else {
            pressed.erase(element);
            owner_.device_.element_up(element);
        }
        owner_.refresh_display();
        update();
    }

    void keyPressEvent(QKeyEvent* e) override {
        const KeyBinding b = key_binding(e->key(), e->modifiers());
        KvDevice& d = owner_.device_;
        switch (b.role) {
        // Unbound keys go to QWidget and skip the display refresh.
        case KeyRole::None: return QWidget::keyPressEvent(e);
        case KeyRole::Key: d.element_down(b.element); break;
        case KeyRole::SoftKey:
            // The device hears a soft key once per hold: a press that held_ does not accept, or a
            // soft key the device already holds, changes nothing.
            if (!owner_.held_.press(*e) || d.soft_key_held(int(b.element) - 1)) break;   // no auto-repeat
            pressed.insert(b.element);
            d.element_down(b.element);
            update();
            break;
        case KeyRole::Digit:
            // The digit is taken from the event text, not the key code; an empty text sends
            // nothing.
            if (!e->text().isEmpty()) d.type_digit(e->text().at(0).toLatin1());
            break;
        case KeyRole::Escape: d.escape(); break;
        }
        owner_.refresh_display();
        e->accept();
    }

    void keyReleaseEvent(QKeyEvent* e) override {
        const KeyBinding b = key_binding(e->key(), e->modifiers());
        // A Key release is reported only for a real release, not for auto-repeated ones.
        if (b.role == KeyRole::SoftKey) owner_.held_.release(*e);   // let go after the grace time (tick)
        else if (b.role == KeyRole::Key && !e->isAutoRepeat()) owner_.device_.keyboard_key_released();
        else return QWidget::keyReleaseEvent(e);
        e->accept();
    }

    void focusOutEvent(QFocusEvent* e) override {
        // Losing focus releases every held soft key at once, so none stays down while another
        // widget gets the keys.
        for (int key : owner_.held_.take_all()) soft_key_released(key);
        QWidget::focusOutEvent(e);
    }

    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            // The tooltip over the knob shows its last step; anywhere else it is hidden. The event
            // is consumed either way.
            if (panel_rect(Element::Knob, size()).contains(help->pos()))
                QToolTip::showText(help->globalPos(), QString::number(owner_.device_.knob_last_step()), this);
            else
                QToolTip::hideText();
            return true;
        }
        return QWidget::event(e);
    }

public:
    // Shared release path for the tick, focus loss and resize. Keys that are not soft keys are
    // ignored.
    void soft_key_released(int qt_key) {
        const KeyBinding b = key_binding(qt_key);
        if (b.role != KeyRole::SoftKey) return;
        pressed.erase(b.element);
        owner_.device_.element_up(b.element);
        owner_.refresh_display();
        update();
    }

private:
    // Client-pixel offset from the knob's centre. Example: a click at (110, 50) with the knob
    // centred at (100, 60) gives (10, −10).
    QPointF knob_offset(QPoint at) const { return QPointF(at) - QRectF(panel_rect(Element::Knob, size())).center(); }

    // The device is told about the mouse-held element or knob before the state is cleared, so it
    // keeps no element down.
    void release_all() {
        if (mouse_element_ && *mouse_element_ != Element::Knob) owner_.device_.element_up(*mouse_element_);
        if (mouse_element_ == Element::Knob) owner_.device_.knob_up();
        mouse_element_.reset();
        for (int key : owner_.held_.take_all()) soft_key_released(key);
        pressed.clear();
    }

    Tfrm_controller& owner_;
    std::map<int, QImage> pressed_pictures_;
    QImage cover_;
    std::optional<Element> mouse_element_;
};

// HeldKeys reads time from the host's clock, the same clock the tick uses to time the grace
// period.
Tfrm_controller::Tfrm_controller(DeviceHost& host, Station& station, const PictureStore& pictures, QWidget* parent)
    : QMdiSubWindow(parent),
      host_(host),
      device_(host, station),
      pictures_(pictures),
      painter_(pictures),
      held_([&host] { return host.now_ms(); }) {
    setWindowTitle(QStringLiteral("Controller"));
    setObjectName(QStringLiteral("Tfrm_controller"));
    view_ = new KvPanelView(*this);
    setWidget(view_);
    // With the view as focus proxy, focusing the window sends the keys to the view.
    setFocusProxy(view_);
}

Tfrm_controller::~Tfrm_controller() = default;

QWidget* Tfrm_controller::panel() const { return view_; }

void Tfrm_controller::activate() {
    device_.activate();
    refresh_display();
}

// Due soft-key releases go first, so the device pass in this tick already sees them.
void Tfrm_controller::tick() {
    for (int key : held_.take_releases()) view_->soft_key_released(key);
    device_.tick();
    refresh_display();
}

void Tfrm_controller::refresh_display() {
    // The device's change counter gates repainting. Starting seen_changes_ at −1 makes the first
    // call paint for any non-negative counter.
    if (device_.display_changes() == seen_changes_) return;
    seen_changes_ = device_.display_changes();
    painter_.update(device_.display(), black_white_);
    view_->update();
}

void Tfrm_controller::set_black_white(bool on) {
    black_white_ = on;
    // A colour change bypasses the counter gate; the painter repaints because its stored mode
    // differs.
    painter_.update(device_.display(), black_white_);
    view_->update();
}

QImage Tfrm_controller::display_picture() const {
    // Before the first paint, a fresh picture is made. QImage shares data implicitly, so drawing
    // the frame detaches this copy and leaves the cached picture unframed.
    QImage image = painter_.image().isNull() ? paint_display(device_.display(), black_white_, pictures_) : painter_.image();
    QPainter p(&image);
    p.setPen(Qt::black);
    // Adjusting by −1 puts the one-pixel frame on the image's outermost pixels.
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

void Tfrm_controller::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window alive, and it is minimised instead.
    event->ignore();   // the device window stays for the program's life
    if (!isMinimized()) showMinimized();
}

}  // namespace navlo::auklet
