/*
 * An MDI sub-window that owns the HZ9 device and the display renderer, with a PanelWidget as its
 * content. Showing it arms a single-shot 100 ms timer that calls start_device. start_device does
 * not return until device_->run does, and meanwhile a precise 9 ms timer calls tick. The panel
 * turns mouse presses and key presses into device calls at once, but keyboard releases are only
 * recorded; each tick applies them before the device ticks. Painting draws the panel picture or a
 * fallback, pressed-key overlays, the rendered display and the knob marks.
 */
#include "tfrm_controller.h"

#include "device/files.h"
#include "device/settings.h"
#include "hz9_panel.h"
#include "ui/knob_mark.h"
#include "ui/tm_knob.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace navlo::gannet {

namespace {
// The file name is matched without regard to case in the program folder; a missing file gives a
// null image, which painting replaces with fallbacks.
QImage load_picture(const char* name) {
    const QString file = find_file_nocase(program_folder(), QString::fromLatin1(name));
    return file.isEmpty() ? QImage() : QImage(file);
}
}  // namespace

// ---- the window ------------------------------------------------------------------

Tfrm_controller::Tfrm_controller(DeviceHost& host, Settings& settings, CallLists& lists, ExchangeChannel& channel,
                                 TextOutput& text, std::function<QString()> exchange_directory, QWidget* parent)
    : QMdiSubWindow(parent),
      host_(host),
      device_(std::make_unique<Hz9Device>(host, settings, lists, channel, text)),
      renderer_(settings.text("WINDOWS", "SCALE").toUpper() == QStringLiteral("JA")),
      exchange_directory_(std::move(exchange_directory)) {
    // The renderer uses the small font when WINDOWS/SCALE reads JA in any case. The exchange
    // directory is kept as a function and only asked for when the device starts.
    setObjectName(QStringLiteral("Tfrm_controller"));
    setWindowTitle(QStringLiteral("Controller"));
    // Created in the body, after device_ exists, because the panel binds a reference to the
    // device.
    panel_ = new PanelWidget(*this);
    setWidget(panel_);
    setMinimumSize(420, 360);
    // Runs only while the device loop runs, ticking panel and device every 9 ms.
    fast_timer_.setInterval(9);
    fast_timer_.setTimerType(Qt::PreciseTimer);
    connect(&fast_timer_, &QTimer::timeout, this, &Tfrm_controller::tick);
    // Gives the window 100 ms after its first show before the device starts.
    slow_timer_.setSingleShot(true);
    slow_timer_.setInterval(100);
    connect(&slow_timer_, &QTimer::timeout, this, &Tfrm_controller::start_device);
}

Tfrm_controller::~Tfrm_controller() = default;

void Tfrm_controller::showEvent(QShowEvent* event) {
    QMdiSubWindow::showEvent(event);
    // Only the first show arms the start; showing the window again after a minimise starts
    // nothing.
    if (!started_ && !slow_timer_.isActive()) slow_timer_.start();
}

void Tfrm_controller::start_device() {
    // started_ is never reset, so the device runs at most once per window. A second call, such as
    // the timer firing after a direct start, returns at once.
    if (started_ || device_->closing()) return;
    started_ = true;
    fast_timer_.start();
    emit engineStarted();
    // Blocks until the device loop ends; the fast timer is stopped only after that.
    device_->run(exchange_directory_());
    fast_timer_.stop();
    emit engineFinished();
}

void Tfrm_controller::tick() {
    // Keyboard releases recorded since the last tick end their holds before the device ticks, so a
    // hold never outlasts its release by more than one tick.
    panel_->apply_releases();
    device_->tick();
}

void Tfrm_controller::set_developer_mode(bool on) {
    developer_mode_ = on;
    device_->set_developer_mode(on);
    panel_->developer_label()->setVisible(on);
}

void Tfrm_controller::closeEvent(QCloseEvent* event) {
    // The device window lives as long as the program; it can only be minimised.
    event->ignore();
    // Closing is refused and the window is minimised instead.
    showMinimized();
}

// ---- the panel ---------------------------------------------------------------------

PanelWidget::PanelWidget(Tfrm_controller& owner)
    : QWidget(&owner), owner_(owner), dev_(*owner.device_), held_keys_([&host = owner.host_] { return host.now_ms(); }) {
    // Key press timing follows the host's clock rather than the wall clock, so TestHost time
    // drives it in tests. The paint fills the whole widget, which is why it is marked opaque.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
    panel_picture_ = load_picture("HZ9_panel.jpg");
    for (const RegionInfo& r : panel_regions())
        if (r.key && r.picture) pressed_pictures_[*r.key] = load_picture(r.picture);
    // In developer mode this label shows the click distance from the channel knob's centre.
    dev_label_ = new QLabel(this);
    dev_label_->setStyleSheet(QStringLiteral("color: white; background: black;"));
    dev_label_->move(4, 4);
    dev_label_->hide();
}

void PanelWidget::draw_fallback_panel(QPainter& p) const {
    // Without the picture files: a plain body with the keys where they belong.
    p.fillRect(rect(), QColor(40, 42, 46));
    p.setPen(QColor(220, 220, 220));
    for (const RegionInfo& r : panel_regions()) {
        if (!r.key) continue;
        const QRect box = map_rect(r.design, size());
        p.fillRect(box, r.region == Region::Distress ? QColor(170, 30, 30) : QColor(70, 72, 78));
        // The label comes from the picture name: "HZ9_menu_down.jpg" drops its first four
        // characters, keeps the text before the next underscore and becomes "MENU".
        p.drawText(box, Qt::AlignCenter, QString::fromLatin1(r.picture).mid(4).section('_', 0, 0).toUpper());
    }
}

void PanelWidget::draw_knob(QPainter& p, const QRect& region, int value, int lo, int hi) const {
    knob::draw_panel_mark(p, map_rect(region, size()), knob_angle(value, lo, hi));
}

void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    if (panel_picture_.isNull()) {
        draw_fallback_panel(p);
    } else {
        // The scaled picture is cached and only rebuilt when the widget size changes.
        if (scaled_panel_.size() != size())
            scaled_panel_ = QPixmap::fromImage(panel_picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        p.drawPixmap(0, 0, scaled_panel_);
    }
    for (const auto& [key, picture] : pressed_pictures_) {
        if (!dev_.pressed(key)) continue;
        for (const RegionInfo& r : panel_regions())
            if (r.key == key) {
                const QRect box = map_rect(r.design, size());
                // A key whose picture could not be loaded is shown pressed as a translucent dark
                // box.
                if (picture.isNull()) p.fillRect(box, QColor(0, 0, 0, 90));
                else p.drawImage(box, picture);
            }
    }
    p.drawImage(map_rect(region_info(Region::Display).design, size()), owner_.display_image());
    // The channel knob spans 1 to 36; squelch and volume span 0 to 30.
    draw_knob(p, region_info(Region::ChannelKnob).design, dev_.channel_knob(), 1, 36);
    draw_knob(p, region_info(Region::SquelchKnob).design, dev_.squelch(), 0, 30);
    draw_knob(p, region_info(Region::VolumeKnob).design, dev_.volume(), 0, 30);
}

double PanelWidget::pointer_angle(const QPoint& pos, const QRect& knob) const {
    return knob::pointer_angle(QPointF(pos), QRectF(knob).center());
}

void PanelWidget::mousePressEvent(QMouseEvent* e) {
    setFocus();
    const QPoint pos = e->position().toPoint();
    const bool left = e->button() == Qt::LeftButton;
    // Every region under the point is handled, in table order.
    for (Region r : regions_at(pos, size())) {
        // A right or middle click on L flips its shown press, which stays until a left button
        // release clears every press.
        if (!left && r != Region::L) continue;   // only L reacts to another button (it latches)
        switch (r) {
        case Region::Power:
            dev_.set_pressed(PanelKey::Power, true);
            dev_.request_power_toggle();
            break;
        case Region::Menu:
        case Region::H:
        case Region::Distress: {
            const RegionInfo& info = region_info(r);
            dev_.set_pressed(*info.key, true);
            // Menu, H and Distress each queue their code once per click.
            dev_.put_puffer(r == Region::Menu ? kMenu : r == Region::H ? kKeyH : kDistressKey);
            break;
        }
        case Region::Clr:
            dev_.set_pressed(PanelKey::Clr, true);
            dev_.hold_down(HoldKey::Clr);
            break;
        case Region::L:
            // Another button latches L, so that A can be clicked while L is held.
            if (left) {
                dev_.set_pressed(PanelKey::L, true);
                dev_.put_puffer(kKeyL);
            } else {
                dev_.set_pressed(PanelKey::L, !dev_.pressed(PanelKey::L));
            }
            break;
        case Region::S:
        case Region::C:
            dev_.set_pressed(r == Region::S ? PanelKey::S : PanelKey::C, true);
            dev_.hold_down(r == Region::S ? HoldKey::S : HoldKey::C);
            break;
        case Region::A:
            dev_.set_pressed(PanelKey::A, true);
            // When the device is off, A is only shown pressed.
            if (!dev_.device_on()) break;
            // In dual watch or with L held, A queues a single code; otherwise it starts a hold
            // that ends on release.
            if (dev_.dual_watch() || dev_.l_held()) dev_.put_puffer(kKeyA);
            else dev_.hold_down(HoldKey::A);
            break;
        case Region::ChannelKnob: {
            const QRect knob = map_rect(region_info(r).design, size());
            const QPointF d = QPointF(pos) - QRectF(knob).center();
            // The offset is scaled back to design pixels: at a width of 1458, for example, a 40
            // pixel horizontal offset counts as 20. Within 32 design pixels of the centre the knob
            // is pushed, which holds ENT; farther out, dragging turns it.
            const double dist = std::hypot(d.x() * 729.0 / width(), d.y() * 526.0 / height());
            if (owner_.developer_mode()) {
                dev_label_->setText(QString::number(dist, 'f', 1));
                dev_label_->adjustSize();
            } else if (dist < 32) {
                knob_pushed_ = true;
                dev_.hold_down(HoldKey::Ent);
            } else {
                turning_ = Turning::Channel;
            }
            break;
        }
        case Region::SquelchKnob:
        case Region::VolumeKnob:
            if (owner_.developer_mode()) break;
            turning_ = r == Region::SquelchKnob ? Turning::Squelch : Turning::Volume;
            break;
        default:
            break;
        }
    }
    update();
}

void PanelWidget::mouseMoveEvent(QMouseEvent* e) {
    if (turning_ == Turning::None) return;
    const Region r = turning_ == Turning::Channel ? Region::ChannelKnob
                     : turning_ == Turning::Squelch ? Region::SquelchKnob
                                                    : Region::VolumeKnob;
    const double angle = pointer_angle(e->position().toPoint(), map_rect(region_info(r).design, size()));
    if (turning_ == Turning::Channel) {
        // One step per detent crossed; a jump (the pointer passed the gap) turns nothing.
        const int target = knob_value(angle, 1, 36);
        const int diff = target - dev_.channel_knob();
        // A target more than 5 detents away is passed in one call: from 36 to 1 (difference -35)
        // is a single call, while from 10 to 13 calls for 11, 12 and 13 in turn.
        if (std::abs(diff) > 5) dev_.channel_knob_turned(target);
        else
            for (int step = diff > 0 ? 1 : -1; dev_.channel_knob() != target;)
                dev_.channel_knob_turned(dev_.channel_knob() + step);
    }
    else if (turning_ == Turning::Squelch) dev_.set_squelch(std::clamp(knob_value(angle, 0, 30), 0, 30));
    else dev_.set_volume(std::clamp(knob_value(angle, 0, 30), 0, 30));
    update();
}

void PanelWidget::mouseReleaseEvent(QMouseEvent* e) {
    // Only a left release ends presses. It clears every shown press and ends every hold a click
    // can start, but ENT only when the knob was pushed, so a keyboard-held ENT survives a mouse
    // release.
    if (e->button() != Qt::LeftButton) return;
    dev_.release_all_pressed();
    dev_.hold_up(HoldKey::Clr);
    dev_.hold_up(HoldKey::C);
    dev_.hold_up(HoldKey::S);
    dev_.hold_up(HoldKey::A);
    if (knob_pushed_) dev_.hold_up(HoldKey::Ent);
    knob_pushed_ = false;
    turning_ = Turning::None;
    update();
}

void PanelWidget::keyPressEvent(QKeyEvent* e) {
    const KeyBinding b = key_binding(e->key(), e->modifiers() & Qt::ShiftModifier);
    // press returns false for auto-repeat or for a key already held.
    const bool repeat = !held_keys_.press(*e);
    switch (b.action) {
    // Unmapped keys go to the base class handler.
    case KeyAction::None: QWidget::keyPressEvent(e); return;
    // Codes and up and down steps act on every repeat as well.
    case KeyAction::PutCode:
        dev_.put_puffer(b.code);
        break;
    case KeyAction::Up:
    case KeyAction::Down:
        dev_.key_up_down(b.action == KeyAction::Up ? 1 : -1);
        break;
    default:
        if (repeat) break;   // auto-repeat neither restarts a hold nor repeats a single press
        switch (b.action) {
        case KeyAction::ModeSwitch: dev_.request_mode_switch(); break;
        case KeyAction::PutCodeOnce:
        case KeyAction::Distress:
            // L and Distress queue their code only if the key is not already shown pressed, so a
            // key held alongside a click does not queue it twice.
            if (!dev_.pressed(*b.shows)) dev_.put_puffer(b.action == KeyAction::Distress ? kDistressKey : b.code);
            break;
        case KeyAction::HoldS: dev_.hold_down(HoldKey::S); break;
        case KeyAction::HoldC: dev_.hold_down(HoldKey::C); break;
        case KeyAction::HoldEnt: dev_.hold_down(HoldKey::Ent); break;
        case KeyAction::HoldClr: dev_.hold_down(HoldKey::Clr); break;
        case KeyAction::KeyA:
            if (dev_.dual_watch() || dev_.l_held()) dev_.put_puffer(kKeyA);
            else dev_.hold_down(HoldKey::A);
            break;
        case KeyAction::Power: dev_.request_power_toggle(); break;
        default: break;
        }
    }
    // The press is shown after the action, so the check above still sees the earlier state.
    if (b.shows) dev_.set_pressed(*b.shows, true);
    update();
}

// The release is only recorded here; it takes effect at the next tick, or at once for all keys
// when focus is lost.
void PanelWidget::keyReleaseEvent(QKeyEvent* e) { held_keys_.release(*e); }

void PanelWidget::focusOutEvent(QFocusEvent* e) {
    // Losing focus releases every held key, so no hold keeps running without a key release to end
    // it.
    apply_releases(true);
    QWidget::focusOutEvent(e);
}

void PanelWidget::apply_releases(bool all) {
    for (int key : all ? held_keys_.take_all() : held_keys_.take_releases()) key_released(key);
}

void PanelWidget::key_released(int qt_key) {
    // Shift only chooses the letter A, which has nothing to release.
    const KeyBinding b = key_binding(qt_key, false);
    if (b.shows) dev_.set_pressed(*b.shows, false);
    switch (b.action) {
    case KeyAction::HoldEnt: dev_.hold_up(HoldKey::Ent); break;
    case KeyAction::HoldClr: dev_.hold_up(HoldKey::Clr); break;
    case KeyAction::HoldS: dev_.hold_up(HoldKey::S); break;
    case KeyAction::HoldC: dev_.hold_up(HoldKey::C); break;
    case KeyAction::KeyA: dev_.hold_up(HoldKey::A); break;
    default: break;
    }
    update();
}

}  // namespace navlo::gannet
