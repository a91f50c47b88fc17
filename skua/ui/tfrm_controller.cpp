/*
 * Draws the device and runs its engine. The window owns the drawn panel and the link to the
 * external panel. After the first show, a single-shot timer calls start_device, which stays inside
 * `device_.run()` until the engine returns and signals before and after. The panel keeps a
 * snapshot of what it drew; model_changed compares it with a fresh one and repaints only the
 * region that differs. Mouse and keys become put_key and release_key calls. Keyboard releases are
 * held back by HeldKeys and applied later through apply_releases, which the frame's tick calls.
 */
#include "tfrm_controller.h"

#include "controller_layout.h"
#include "device/settings.h"
#include "device/skua_settings.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace navlo::skua {

namespace {
constexpr int kStartDelayMs = 100;   // the first paint comes before the engine

// The colours come from the stored settings, or the standard colours when none are stored; the
// KEYS option chooses the 3D look.
ControllerLook look_from(const Settings& s) {
    ControllerLook look;
    look.panel = windows_colour(stored_colour(s, QStringLiteral("CONTROLLER"), kStandardPanel));
    look.display = windows_colour(stored_colour(s, QStringLiteral("CONTRDISPLAY"), kStandardDisplay));
    look.three_d = s.flag(key::kOptions, QStringLiteral("KEYS"));
    return look;
}
}  // namespace

// ---- the window ------------------------------------------------------------------

Tfrm_controller::Tfrm_controller(SkuaDevice& device, DeviceHost& host, Settings& settings,
                                 std::function<void()> clear_text, QWidget* parent)
    : QMdiSubWindow(parent), device_(device), settings_(settings) {
    setObjectName(QStringLiteral("Tfrm_controller"));
    setWindowTitle(QStringLiteral("Controller"));
    panel_ = new ControllerPanel(device, host, look_from(settings), std::move(clear_text), this);
    setWidget(panel_);
    // The link is parented to the window, so Qt deletes it together with the window.
    panel_link_ = new PanelLink(device, panel_port_paths(settings), this);
    start_timer_.setSingleShot(true);
    start_timer_.setInterval(kStartDelayMs);
    connect(&start_timer_, &QTimer::timeout, this, &Tfrm_controller::start_device);
}

Tfrm_controller::~Tfrm_controller() {
    // An engine that never ran leaves its exchange file to the same rule as one that did.
    device_.exchange().close_and_delete();
}

const ControllerLook& Tfrm_controller::look() const { return panel_->look(); }

void Tfrm_controller::set_three_d(bool on) {
    // The whole look is copied so the colours are kept; set_look repaints.
    ControllerLook look = panel_->look();
    look.three_d = on;
    panel_->set_look(look);
}

void Tfrm_controller::showEvent(QShowEvent* event) {
    QMdiSubWindow::showEvent(event);
    // A later show, for example after restoring from minimised, does not arm the timer again once
    // the engine has started or while the timer is pending.
    if (!started_ && !start_timer_.isActive()) start_timer_.start();
}

void Tfrm_controller::start_device() {
    // If the program is already closing when the timer fires, the engine never runs and neither
    // signal is sent.
    if (started_ || device_.closing()) return;
    started_ = true;
    emit engineStarted();
    // Stays here until the engine returns, for example after stop_engine; only then is
    // engineFinished emitted.
    device_.run();
    emit engineFinished();
}

void Tfrm_controller::save_placement() {
    // The window is restored first so the stored x and y are its normal position, not the
    // minimised one.
    if (isMinimized()) showNormal();
    settings_.set_text(key::kWindows, QStringLiteral("CONTROLERT"), QString::number(y()));
    settings_.set_text(key::kWindows, QStringLiteral("CONTROLERL"), QString::number(x()));
}

bool Tfrm_controller::apply_releases(bool all) { return panel_->apply_releases(all); }

void Tfrm_controller::model_changed() {
    panel_->model_changed();
    panel_link_->display_changed();
}

void Tfrm_controller::init_extern() { panel_link_->init_extern(panel_line_settings(settings_)); }

void Tfrm_controller::closeEvent(QCloseEvent* event) {
    // The device lives as long as the program; its window can only be minimised.
    event->ignore();
    showMinimized();
}

// ---- the panel ---------------------------------------------------------------------

ControllerPanel::ControllerPanel(SkuaDevice& device, DeviceHost& host, ControllerLook look,
                                 std::function<void()> clear_text, QWidget* parent)
    : QWidget(parent),
      device_(device),
      look_(look),
      shown_(ControllerFace::of(device)),
      held_keys_([&host] { return host.now_ms(); }),
      clear_text_(std::move(clear_text)) {
    setFixedSize(kControllerSize);
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background before painting, so paintEvent draws over the whole area it
    // is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ControllerPanel::set_look(const ControllerLook& look) {
    look_ = look;
    update();
}

void ControllerPanel::model_changed() {
    const ControllerFace now = ControllerFace::of(device_);
    // Only the region that differs between the old and new faces is repainted; equal faces cause
    // no update.
    const QRegion changed = changed_region(shown_, now);
    shown_ = now;
    if (!changed.isEmpty()) update(changed);
}

void ControllerPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint_controller(p, look_, shown_);
}

void ControllerPanel::press(int code) { device_.put_key(code); }

void ControllerPanel::release(int code) { device_.release_key(code); }

void ControllerPanel::mousePressEvent(QMouseEvent* e) {
    setFocus();
    // One point can hit more than one key, and each key found is pressed.
    for (int code : keys_at(e->position().toPoint())) press(code);
}

void ControllerPanel::mouseReleaseEvent(QMouseEvent*) {
    // The button and position are ignored: every key from 1 to kKeyCount that is drawn pressed is
    // released, which covers all keys the last click pressed.
    for (int code = 1; code <= kKeyCount; ++code)
        if (device_.key_drawn_pressed(code)) release(code);
}

void ControllerPanel::keyPressEvent(QKeyEvent* e) {
    const std::optional<KeyAction> action = key_action(e->key(), e->modifiers());
    if (!action) {
        QWidget::keyPressEvent(e);
        return;
    }
    // HeldKeys rejects a press of a key it already holds, so auto-repeat does not press again.
    if (!held_keys_.press(*e)) return;   // a held key is one press
    emit keyHeld();
    if (action->clear_text && clear_text_) clear_text_();
    if (action->device_key) press(action->device_key);
}

void ControllerPanel::keyReleaseEvent(QKeyEvent* e) {
    // Only keys that map to an action are recorded; the device release comes later, from
    // apply_releases.
    if (key_action(e->key(), e->modifiers())) held_keys_.release(*e);
    else QWidget::keyReleaseEvent(e);
}

void ControllerPanel::focusOutEvent(QFocusEvent* e) {
    // Without focus no releases arrive, so every held key is released at once.
    apply_releases(true);
    QWidget::focusOutEvent(e);
}

bool ControllerPanel::apply_releases(bool all) {
    // The Qt key is looked up again with no modifiers, so modifiers held at the press play no part
    // in the release. The result tells the tick whether releases are still waiting.
    for (int qt_key : all ? held_keys_.take_all() : held_keys_.take_releases())
        if (const auto action = key_action(qt_key, Qt::NoModifier); action && action->device_key)
            release(action->device_key);
    return held_keys_.any_release_waiting();
}

}  // namespace navlo::skua
