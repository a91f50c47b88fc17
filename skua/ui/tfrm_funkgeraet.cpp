/*
 * Shows the radio and routes its input. RadioModel holds the channel (a reference to the engine's
 * byte), the volume and the squelch. RadioPanel draws a face made from the model plus state that
 * exists only on screen: the keys drawn pressed and the knob positions shown. After a knob click,
 * the shown knobs move towards the model values 3 steps every 15 ms. Keyboard releases wait out
 * HeldKeys' grace time on a single-shot timer. The entry timer ticks the model for as long as the
 * window exists. Closing only minimises; save_placement stores the state, position, volume and
 * squelch.
 */
#include "tfrm_funkgeraet.h"

#include "device/settings.h"
#include "device/skua_settings.h"
#include "skua_menus.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace navlo::skua {

namespace {

constexpr int kTurnStepMs = 15, kTurnStep = 3;

// Computer keys and the radio keys they press.
int radio_key_of(int qt_key) {
    if (qt_key == Qt::Key_0) return kRadioDigit0;
    // Qt::Key_1 to Key_9 are consecutive codes, so Key_5 minus Key_0 gives radio key 5. Unmapped
    // keys give 0, meaning no radio key.
    if (qt_key >= Qt::Key_1 && qt_key <= Qt::Key_9) return qt_key - Qt::Key_0;
    if (qt_key == Qt::Key_S) return kRadio16;
    if (qt_key == Qt::Key_Shift) return kRadioShift;
    return 0;
}

int step_towards(int shown, int target) {
    // Shown 10 with target 17 goes 13, 16, then 17, because the step is capped at the target.
    // Shown 17 with target 10 goes 14, 11, then 10. When shown equals the target, the result is
    // the target.
    return shown < target ? std::min(shown + kTurnStep, target) : std::max(shown - kTurnStep, target);
}

}  // namespace

Tfrm_funkgeraet::Tfrm_funkgeraet(Settings& settings, bool english, std::uint8_t& channel, QWidget* parent)
    : QMdiSubWindow(parent),
      settings_(settings),
      model_(channel, knob_value(stored_number(settings, key::kGeneral, QStringLiteral("VOL")), kKnobUp),
             knob_value(stored_number(settings, key::kGeneral, QStringLiteral("SQ")), 0)) {
    setObjectName(QStringLiteral("Tfrm_funkgeraet"));
    setWindowTitle(caption::kRadioWindow.text(english));
    panel_ = new RadioPanel(model_, settings.flag(key::kOptions, QStringLiteral("KEYS")), this);
    setWidget(panel_);
    // panel_ is set before the hook is installed, and from then on every model change repaints the
    // panel.
    model_.set_changed_hook([this] { panel_->update(); });
    // The entry timer runs at the channel-entry delay derived from CH_DELAY and starts here,
    // before the window is shown.
    entry_timer_.setInterval(channel_entry_delay_ms(stored_number(settings, key::kOptions, QStringLiteral("CH_DELAY"))));
    connect(&entry_timer_, &QTimer::timeout, this, [this] { model_.tick(); });
    entry_timer_.start();
}

void Tfrm_funkgeraet::show_channel(int) {
    // The argument is not read; the model reads the new channel through the shared byte.
    model_.show_led();
    panel_->update();
}

void Tfrm_funkgeraet::set_three_d(bool on) { panel_->set_three_d(on); }
bool Tfrm_funkgeraet::three_d() const { return panel_->three_d(); }

void Tfrm_funkgeraet::save_placement() {
    // The state is written before showNormal, which would otherwise make every saved state
    // "WSNORMAL". The position is then read from the restored window.
    settings_.set_text(key::kWindows, QStringLiteral("FUNKG"),
                       isMinimized() ? QStringLiteral("WSMINIMIZED") : QStringLiteral("WSNORMAL"));
    if (isMinimized()) showNormal();
    settings_.set_text(key::kWindows, QStringLiteral("FUNKGT"), QString::number(y()));
    settings_.set_text(key::kWindows, QStringLiteral("FUNKGL"), QString::number(x()));
    settings_.set_text(key::kGeneral, QStringLiteral("VOL"), QString::number(model_.volume()));
    settings_.set_text(key::kGeneral, QStringLiteral("SQ"), QString::number(model_.squelch()));
}

void Tfrm_funkgeraet::closeEvent(QCloseEvent* event) {
    event->ignore();
    showMinimized();
}

RadioPanel::RadioPanel(RadioModel& model, bool three_d, QWidget* parent)
    : QWidget(parent),
      model_(model),
      three_d_(three_d),
      volume_shown_(model.volume()),
      squelch_shown_(model.squelch()),
      held_keys_([this] { return clock_.elapsed(); }) {
    clock_.start();
    release_timer_.setSingleShot(true);
    // The wait runs 10 ms past the grace time, so a release made just before the timer starts has
    // expired when it fires.
    release_timer_.setInterval(HeldKeys::kGraceMs + 10);
    connect(&release_timer_, &QTimer::timeout, this, [this] { apply_releases(); });
    setFixedSize(kRadioSize);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    turn_timer_.setInterval(kTurnStepMs);
    connect(&turn_timer_, &QTimer::timeout, this, &RadioPanel::turn_knobs);
}

RadioFace RadioPanel::face() const {
    RadioFace f = RadioFace::of(model_);
    f.volume_knob = volume_shown_;
    f.squelch_knob = squelch_shown_;
    f.pressed = pressed_;
    f.three_d = three_d_;
    // Screens at least 700 pixels wide are drawn with the wide layout; the frame's arrangement
    // uses the same threshold.
    f.wide_screen = QGuiApplication::primaryScreen()->geometry().width() >= 700;
    return f;
}

void RadioPanel::set_three_d(bool on) {
    three_d_ = on;
    update();
}

void RadioPanel::turn_knobs() {
    volume_shown_ = step_towards(volume_shown_, model_.volume());
    squelch_shown_ = step_towards(squelch_shown_, model_.squelch());
    // The timer stops once both knobs reach their targets, and every step repaints.
    if (volume_shown_ == model_.volume() && squelch_shown_ == model_.squelch()) turn_timer_.stop();
    update();
}

void RadioPanel::finish_turning() {
    volume_shown_ = model_.volume();
    squelch_shown_ = model_.squelch();
    turn_timer_.stop();
    update();
}

void RadioPanel::press_key(int key) {
    // Keys index the bitset directly by their number.
    pressed_[std::size_t(key)] = true;
    model_.press_key(key);
    update();
}

void RadioPanel::ende_press_key(int key) {
    pressed_[std::size_t(key)] = false;
    update();
}

void RadioPanel::paintEvent(QPaintEvent*) {
    model_.normalise_channel();
    QPainter p(this);
    paint_radio(p, face());
}

void RadioPanel::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        // The right button keeps press-to-talk on until it is released, wherever it is clicked.
        model_.set_press_to_talk(true);
    } else if (event->button() == Qt::LeftButton) {
        if (const int key = radio_key_at(at)) {
            press_key(key);
            return;
        }
        // A knob click toggles the model's value and starts the turn animation. Clicks outside the
        // keys and knobs return without starting it.
        if (kVolumeKnob.contains(at)) model_.toggle_volume();
        else if (kSquelchKnob.contains(at)) model_.toggle_squelch();
        else return;
        turn_timer_.start();
    }
}

void RadioPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        model_.set_press_to_talk(false);
    } else if (event->button() == Qt::LeftButton) {
        // Releasing the left button clears every drawn key, including keys still held on the
        // keyboard. The model gets no release call.
        pressed_.reset();
        update();
    }
}

// A held computer key is one press: X11 repeats it as release/press pairs.
void RadioPanel::keyPressEvent(QKeyEvent* event) {
    const int key = radio_key_of(event->key());
    // Keys that are not radio keys go to the base handler.
    if (!key) return QWidget::keyPressEvent(event);
    if (held_keys_.press(*event)) press_key(key);
}

void RadioPanel::keyReleaseEvent(QKeyEvent* event) {
    if (!radio_key_of(event->key())) return QWidget::keyReleaseEvent(event);
    held_keys_.release(*event);
    // The timer restarts on every release, so it fires after the grace time of the most recent
    // one.
    release_timer_.start();
}

void RadioPanel::apply_releases(bool all) {
    // Releases whose grace time ran out (or all of them) are only undrawn. The timer is armed
    // again if any are still waiting.
    for (int qt_key : all ? held_keys_.take_all() : held_keys_.take_releases()) ende_press_key(radio_key_of(qt_key));
    if (held_keys_.any_release_waiting()) release_timer_.start();
}

void RadioPanel::focusOutEvent(QFocusEvent* event) {
    apply_releases(true);
    QWidget::focusOutEvent(event);
}

}  // namespace navlo::skua
