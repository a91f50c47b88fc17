/*
 * Builds the controller window: a keyboard front sized by the scale, a picture key for each place
 * in the controller layout, the TX bar and a display view, each placed by a scaled design
 * rectangle. Mouse and keyboard only hand presses to the engine or the keyboard object; every
 * widget then repaints from the engine's shown-down state. The display view holds a callback and
 * renders the engine's display model afresh at each paint. The fast timer calls apply_releases,
 * which repaints only when the keyboard reports a change.
 */
#include "tfrm_controller.h"

#include "controller_keyboard.h"

#include "device/files.h"
#include "device/vhf_engine.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace navlo::fulmar {

namespace {
QImage load_picture(const QString& name) {
    // The file name is matched in the program folder without regard to case; no match gives a null
    // image, and the painters below then draw a plain key or bar instead.
    const QString file = find_file_nocase(program_folder(), name);
    return file.isEmpty() ? QImage() : QImage(file);
}

// One key: its picture, up or shown down as the engine says. It never takes
// the keyboard focus, so Space and Enter cannot click it.
class KeyButton : public QWidget {
public:
    KeyButton(QWidget* parent, Tfrm_controller& owner, VhfEngine& engine, const ControllerKeyPlace& place)
        : QWidget(parent), owner_(owner), engine_(engine), place_(place),
          up_(load_picture(QStringLiteral("FUL_key_%1.png").arg(QLatin1String(place.picture)))),
          down_(load_picture(QStringLiteral("FUL_key_%1_down.png").arg(QLatin1String(place.picture)))) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setObjectName(QStringLiteral("key_") + QLatin1String(place.picture));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Up or down comes from the engine, not from the mouse; the button keeps no pressed state
        // of its own.
        const bool down = engine_.shown_down(place_.key);
        const QImage& picture = down ? down_ : up_;
        if (!picture.isNull()) {
            p.drawImage(rect(), picture);
            return;
        }
        // Without the picture files: a plain key with its caption.
        p.fillRect(rect(), Qt::black);
        p.setRenderHint(QPainter::Antialiasing);
        const bool red = place_.key == ControllerKey::Distress;
        // Down keys dark, the distress key red, all others grey.
        p.setBrush(down ? QColor(30, 30, 34) : red ? QColor(190, 30, 30) : QColor(80, 82, 88));
        p.setPen(QColor(140, 140, 146));
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
        p.setPen(Qt::white);
        QFont f = font();
        // Caption a quarter of the key's height, at least 7 pixels: a 40-pixel key gets 10, a
        // 20-pixel key 7.
        f.setPixelSize(std::max(7, height() / 4));
        f.setBold(true);
        p.setFont(f);
        p.drawText(rect(), Qt::AlignCenter, QString::fromLatin1(place_.caption));
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Every button reaches the engine; the flag tells it whether it was the left one.
        engine_.mouse_down(place_.key, e->button() == Qt::LeftButton);
        owner_.redraw();   // a key shown pressed releases another
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Whether the release lies inside the key goes to the engine with it; position() is in the
        // key's own coordinates, as rect() is.
        engine_.mouse_up(place_.key, e->button() == Qt::LeftButton, rect().contains(e->position().toPoint()));
        owner_.redraw();
    }

private:
    Tfrm_controller& owner_;
    VhfEngine& engine_;
    // Held by reference: the place given to the constructor must outlive the button.
    const ControllerKeyPlace& place_;
    QImage up_, down_;
};

// The TX bar: CALL and ENT together while the button is down.
class TxBar : public QWidget {
public:
    TxBar(QWidget* parent, Tfrm_controller& owner, VhfEngine& engine)
        : QWidget(parent), owner_(owner), engine_(engine), picture_(load_picture("FUL_tx.png")) {
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("tx_bar"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!picture_.isNull()) {
            p.drawImage(rect(), picture_);
            return;
        }
        p.fillRect(rect(), Qt::black);
        p.setPen(QColor(220, 220, 220));
        p.drawLine(2, 2, width() - 3, 2);
        p.drawLine(2, height() - 3, width() - 3, height() - 3);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("TX"));
    }
    // Press and release go to the engine with no check of the button or of where the release lies.
    void mousePressEvent(QMouseEvent*) override {
        engine_.tx_bar(true);
        owner_.redraw();
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        engine_.tx_bar(false);
        owner_.redraw();
    }

private:
    Tfrm_controller& owner_;
    VhfEngine& engine_;
    QImage picture_;
};

}  // namespace

Tfrm_controller::Tfrm_controller(VhfEngine& engine, bool reduced)
    : engine_(engine), reduced_(reduced), renderer_(reduced), keyboard_(engine) {
    setObjectName(QStringLiteral("Tfrm_controller"));
    setWindowTitle(QStringLiteral("Controller"));
    // The front gets the keyboard object and a callback that repaints the whole window.
    auto* front = new KeyboardFront(QStringLiteral("controller_front"), keyboard_, [this] { redraw(); });
    const double s = scale();
    // Fixed size: at scale 1.0 exactly the design client area, in reduced mode that area times
    // kReducedScale.
    front->setFixedSize(qRound(kControllerClient.width() * s), qRound(kControllerClient.height() * s));
    for (const ControllerKeyPlace& place : controller_key_places()) {
        auto* key = new KeyButton(front, *this, engine_, place);
        key->setGeometry(scaled(place.rect, s));
        // Kept by the key's number, so key_widget finds each key by its ControllerKey.
        keys_[int(place.key)] = key;
    }
    tx_bar_ = new TxBar(front, *this, engine_);
    tx_bar_->setGeometry(scaled(kTxBarRect, s));
    // The view holds a callback, not a picture, so each paint shows the engine's current display.
    display_ = new DisplayView(front, [this] { return display_image(); });
    display_->setGeometry(scaled(kControllerDisplayRect, s));
    setWidget(front);
    // Focus given to the sub-window passes on to the front, where keys are read.
    setFocusProxy(front);
}

QImage Tfrm_controller::display_image() const {
    const VhfState& st = engine_.state();
    // Look from power, black-and-white mode and LCD colour; the engine's blink phase goes with it.
    return renderer_.render(engine_.display(), ControllerDisplayRenderer::look(st.power_on, st.black_white, st.lcd_rgb),
                            engine_.blink_second_half());
}

void Tfrm_controller::redraw() {
    // The cast gives null when the client widget is not a FrontPanel, and then nothing is
    // repainted.
    if (auto* front = dynamic_cast<FrontPanel*>(widget())) front->repaint_all();
}

void Tfrm_controller::apply_releases(bool all) {
    // Repaints only when the keyboard reports that releases were applied, not on every timer tick.
    if (keyboard_.apply_releases(all)) redraw();
}

}  // namespace navlo::fulmar
