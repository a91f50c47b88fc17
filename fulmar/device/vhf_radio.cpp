/*
 * Models the radio's front panel on top of the engine. apply() routes press, release, latch and
 * knob input to the key actions, channel stepping and volume or squelch handling. Channels come
 * from two plans, INT/DSC and ATIS, switched with DIAL and HiLo together; last_dialled_ and
 * call_channel_ hold one channel per plan. Holding Call on the call channel is timed by tick() and
 * call_timer() and leads to programming a new call channel. Power, squelch, acknowledgement state
 * and settings are read from the engine, and every visible change notifies the host.
 */
#include "vhf_radio.h"

#include "device/files.h"
#include "device/radio_rules.h"
#include "vhf_channel_plans.h"
#include "vhf_engine.h"

namespace navlo::fulmar {

namespace {
const QString kVhf = QStringLiteral("VHF");
const QString kComputer = QStringLiteral("Computer");
const QString kClickFile = QStringLiteral("BEEP7.WAV");

constexpr int kToneStartMs = 1000;      // Call held this long: the 800 Hz tone
constexpr int kProgramStartMs = 3000;   // ... this long: programming begins
// On release, a hold longer than this on the call channel starts programming even before
// call_timer reached kProgramStartMs.
constexpr int kProgramOnReleaseMs = 2000;
constexpr int kCallToneHz = 800;
constexpr int kCallToneMs = 5000;       // outlasts the hold: the tone ends at 3 s or with the key
constexpr int kDigitsHiddenUntilMs = 400;
constexpr int kDimmerTop = 213, kDimmerRestart = 153, kDimmerStep = 10;

QString power_text(bool high) { return high ? QStringLiteral("25W") : QStringLiteral("1W"); }

// A call channel from the settings; one its plan does not have is taken as 6.
int call_channel_setting(const Settings& s, const char* key, bool international) {
    // plan_index returns 0 for a channel its plan does not have.
    const int ch = s.integer(kVhf, key);
    return plan_index(international, ch) != 0 ? ch : 6;
}
}  // namespace

// Only the green byte changes: it steps up by 10 while below 213, then restarts at 153. Red and
// blue are kept by the 0xFF00FF mask. Example: green 203 gives 213, and the next press gives 153.
std::uint32_t dimmed(std::uint32_t rgb) {
    const int green = (rgb >> 8) & 0xFF;
    const int next = green < kDimmerTop ? green + kDimmerStep : kDimmerRestart;
    return (rgb & 0xFF00FF) | std::uint32_t(next) << 8;
}

// The variant picks one of two rule sets, and the volume, squelch and knob start positions come
// from it.
VhfRadio::VhfRadio(VhfEngine& engine)
    : engine_(engine),
      rules_(engine.variant().radio_petrel_rules ? kPetrelRadio : kFulmarRadio),
      volume_(rules_.volume_start),
      squelch_(rules_.squelch_start),
      channel_knob_(rules_.channel_knob_start) {
    const Settings& s = engine_.settings();
    // Each plan's call channel is read and checked against its own plan.
    call_channel_ = {call_channel_setting(s, "CALL_SEA", true), call_channel_setting(s, "CALL_ATIS", false)};
    high_low_ = s.flag(kVhf, "HILO");
    // Clicks are possible only if the click file is found in the program folder.
    click_file_ = !find_file_nocase(program_folder(), kClickFile).isEmpty();

    // Both remembered channels start at the call channels. The radio starts in INT/DSC on the
    // international call channel, showing the CALL mark.
    last_dialled_ = call_channel_;
    display_.set_line(1, QStringLiteral("     INT/DSC"));
    change_channel(call_channel_[plan(true)]);
    show_call_mark();
}

// Writes the call channels and HILO into the settings; saving the file is not done here.
void VhfRadio::store_settings() {
    Settings& s = engine_.settings();
    s.set_int(kVhf, "CALL_SEA", call_channel_[plan(true)]);
    s.set_int(kVhf, "CALL_ATIS", call_channel_[plan(false)]);
    s.set_flag(kVhf, "HILO", high_low_);
}

bool VhfRadio::on() const { return engine_.power_on(); }
bool VhfRadio::waiting_ack() const { return engine_.state().waiting_ack; }

void VhfRadio::redraw() {
    display_.redraw();
    engine_.host().display_changed();
}

void VhfRadio::zeige_vhf() { redraw(); }

// ---- input -------------------------------------------------------------------------------

void VhfRadio::apply(const RadioInput& in) {
    switch (in.kind) {
    case RadioInput::Press: press(in.key); break;
    // in.value != 0 tells whether the pointer was still inside the key when it went up.
    case RadioInput::Release: release(in.key, in.value != 0); break;
    case RadioInput::Latch: latch(in.key); break;
    case RadioInput::Volume: set_volume(in.value); break;
    case RadioInput::Squelch: set_squelch(in.value); break;
    case RadioInput::ChannelKnob: turn_channel_knob(in.value); break;
    case RadioInput::Step: step(in.value); break;
    }
}

void VhfRadio::latch(RadioKey k) {
    // Only DIAL and HiLo latch. Under press-acting rules, latching is ignored while the device is
    // off.
    if (k != RadioKey::Dial && k != RadioKey::HiLo) return;
    if (rules_.keys_act_on_press && !on()) return;
    keys_[int(k)].latched = !keys_[int(k)].latched;
    engine_.host().display_changed();
}

void VhfRadio::press(RadioKey k) {
    KeyShown& shown = keys_[int(k)];
    if (rules_.keys_act_on_press && k == RadioKey::Dial && shown.latched) {
        shown = {};   // a click on the latched DIAL only releases it
    } else {
        shown.down = true;
        // Under press-acting rules, only Power works while the device is off. Under release-acting
        // rules, a press only marks the key down and the action comes on release. Call starts its
        // hold here whenever acts holds.
        const bool acts = !rules_.keys_act_on_press || on() || k == RadioKey::Power;
        if (acts && k == RadioKey::Call) call_pressed();
        else if (acts && rules_.keys_act_on_press) click(k);
    }
    engine_.host().display_changed();
}

void VhfRadio::release(RadioKey k, bool inside) {
    keys_[int(k)] = {};   // a click also ends the key's own latch
    // Call's release always ends its hold (and its tone), wherever the button went up.
    if (k == RadioKey::Call) call_released();
    else if (inside && !rules_.keys_act_on_press) click(k);
    engine_.host().display_changed();
}

void VhfRadio::power_switched(bool on) {
    // The squelch stays where its knob is: switching on brings "BUSY" back
    // (the engine's timer brings the noise).
    if (on && rules_.keys_act_on_press && engine_.state().squelch_open) {
        display_.insert(1, QStringLiteral("BUSY"), 4);
        redraw();
    }
}

// Every action clicks first; key_klick stays silent while off. Ch16 and Scan need power, Dual
// toggles even when off, and Dimmer needs the variant's dimmer.
void VhfRadio::click(RadioKey k) {
    key_klick();
    switch (k) {
    case RadioKey::Power: engine_.request_power_toggle(); break;
    case RadioKey::Ch16:
        if (on()) change_channel(16);
        break;
    case RadioKey::Dual:
        dual_ = !dual_;
        show_channel();
        break;
    case RadioKey::ScanTag:
        if (on()) scanning_ = !scanning_;
        break;
    case RadioKey::HiLo: hi_lo(); break;
    case RadioKey::Dial: dial(); break;
    case RadioKey::Dimmer:
        if (engine_.variant().dimmer) engine_.set_lcd_rgb(dimmed(engine_.state().lcd_rgb));
        break;
    case RadioKey::Call: break;
    }
}

// With DIAL held, HiLo switches between INT and ATIS. Outside channel 16 it toggles the power
// setting. On 16 it toggles only with the 2005 flag, and that channel-16 choice is copied into
// high_low_. Otherwise only the channel is redrawn.
void VhfRadio::hi_lo() {
    if (!on()) return;
    if (held(RadioKey::Dial)) {
        umschaltung_int_atis();
    } else if (number_ != 16) {
        high_low_ = !high_low_;
    } else if (engine_.settings().flag("Controller", "2005")) {
        ch16_high_ = !ch16_high_;
        high_low_ = ch16_high_;
    }
    show_channel();
}

// DIAL always ends programming. It then returns to the last dialled channel of the current plan,
// or switches the plan when HiLo is held.
void VhfRadio::dial() {
    programming_ = false;
    if (!on()) return;
    if (held(RadioKey::HiLo)) umschaltung_int_atis();
    else change_channel(last_dialled_[plan(int_mode_)]);
}

void VhfRadio::set_volume(int position) {
    volume_ = position;
    // The output volume is the position clamped to 0..100 and scaled to 0..1, so 150 gives 1.0.
    if (rules_.volume_sets_output) engine_.host().set_output_volume(std::clamp(position, 0, 100) / 100.0);
    engine_.host().display_changed();   // a knob drawn by the window follows
}

void VhfRadio::set_squelch(int position) {
    squelch_ = position;
    // The squelch is open below the rule's threshold. The engine is told only on a change, but
    // BUSY is redrawn either way.
    const bool open = position < rules_.squelch_open_below;
    if (open != engine_.state().squelch_open) engine_.set_squelch_open(open);
    show_busy();
}

void VhfRadio::set_voice_busy(bool busy) {
    if (busy == voice_busy_) return;
    voice_busy_ = busy;
    show_busy();
}

void VhfRadio::show_busy() {
    // BUSY shows while the squelch is open or a voice occupies the channel.
    const bool busy = engine_.state().squelch_open || voice_busy_;
    display_.insert(1, busy ? QStringLiteral("BUSY") : QStringLiteral("    "), 4);
    redraw();
}

void VhfRadio::turn_channel_knob(int position) {
    // knob_detent_step gives the step direction. 0 means no detent was passed, so nothing clicks
    // or steps.
    const int direction = knob_detent_step(channel_knob_, position);
    channel_knob_ = position;
    engine_.host().display_changed();
    if (direction == 0) return;
    key_klick();
    step(direction);
}

void VhfRadio::key_klick() {
    const Settings& s = engine_.settings();
    // The click needs power on, the file present, and both OtherClick and SoundCard set. It is not
    // restarted while still playing.
    if (!on() || !click_file_ || !s.flag(kComputer, "OtherClick") || !s.flag(kComputer, "SoundCard")) return;
    if (!engine_.host().sound_playing(kClickPlayer)) engine_.host().play_sound(kClickPlayer, kClickFile);
}

// ---- Call and the call channel -------------------------------------------------------------

void VhfRadio::show_call_mark() {
    display_.set_line(2, display_.line(2).left(8) + QStringLiteral("CALL"));
    redraw();
}

void VhfRadio::call_pressed() {
    if (display_.line(2).mid(8, 4) != QLatin1String("CALL")) return;   // only on the call channel
    keys_[int(RadioKey::Call)].latched = true;
    call_phase_ = CallPhase::Held;
    // call_timer and call_released measure the hold from this time.
    call_down_ms_ = engine_.host().now_ms();
}

void VhfRadio::call_released() {
    key_klick();
    const CallPhase phase = call_phase_;
    // A release without a started hold, such as CALL pressed off the call channel, counts as 0 ms.
    const std::int64_t held_ms = phase == CallPhase::Up ? 0 : engine_.host().now_ms() - call_down_ms_;
    call_phase_ = CallPhase::Up;
    if (phase == CallPhase::Tone) engine_.host().stop_tone();
    // While off or waiting for an acknowledgement, the release only ends the hold and its tone.
    if (!on() || waiting_ack()) return;
    const int p = plan(int_mode_);
    // Example: a 2.5 s hold on the call channel starts programming. Moving to another channel and
    // then a short CALL press stores that channel as the call channel of the current plan. Without
    // programming, CALL jumps back to the call channel.
    if (held_ms > kProgramOnReleaseMs && number_ == call_channel_[p]) {
        programming_ = true;
    } else if (programming_) {
        call_channel_[p] = number_;
        programming_ = false;
        redraw();
    } else {
        change_channel(call_channel_[p]);
        show_call_mark();
    }
}

// The hold is timed from key-down on the monotonic clock, so it runs on
// across midnight and to the millisecond.
void VhfRadio::call_timer(std::int64_t now_ms) {
    if (call_phase_ != CallPhase::Held && call_phase_ != CallPhase::Tone) return;
    const std::int64_t held_ms = now_ms - call_down_ms_;
    const bool tones = engine_.settings().flag(kComputer, "OtherClick");
    // Past 3 s the phase becomes Programmed: the running tone is replaced by one started with
    // length 5, and programming begins. Between 1 and 3 s the long tone starts once, in the Held
    // phase only.
    if (held_ms > kProgramStartMs) {
        if (call_phase_ == CallPhase::Tone) engine_.host().stop_tone();
        if (tones) engine_.host().start_tone(kCallToneHz, 5);
        call_phase_ = CallPhase::Programmed;
        programming_ = true;
        engine_.host().display_changed();
    } else if (held_ms > kToneStartMs && call_phase_ == CallPhase::Held) {
        if (tones) engine_.host().start_tone(kCallToneHz, kCallToneMs);
        call_phase_ = CallPhase::Tone;
    }
}

void VhfRadio::tick(std::int64_t now_ms) {
    if (programming_) {
        // The digits blink by the clock's milliseconds.
        const bool shown = engine_.host().wall_clock().time().msec() >= kDigitsHiddenUntilMs;
        if (shown != digits_phase_on_) {
            digits_phase_on_ = shown;
            engine_.host().display_changed();
        }
    }
    // Timer work runs once per kTimerMs; a negative next_timer_ms_ makes it run on the next tick.
    if (next_timer_ms_ >= 0 && now_ms < next_timer_ms_) return;
    next_timer_ms_ = now_ms + kTimerMs;
    call_timer(now_ms);
    // Scanning moves one channel per timer period and halts while the squelch is open.
    if (scanning_ && on() && !engine_.state().squelch_open) step(1);
}

// ---- channels ------------------------------------------------------------------------------

void VhfRadio::change_channel(int channel) {
    // Channel 70 carries DSC only: the international plan shows it on the place of 69.
    const bool dsc_70 = int_mode_ && channel == 70;
    const int index = plan_index(int_mode_, dsc_70 ? 69 : channel);
    if (index == 0) return;   // not a channel of this plan (a received call may carry any number)
    // Selecting 16 on the international plan resets its power choice to high.
    if (int_mode_ && channel == 16) ch16_high_ = true;
    // show_channel records the new number in last_dialled_. Restoring the earlier value means
    // jumps such as CH16, CALL or DIAL do not change DIAL's memory; stepping does.
    const int before = last_dialled_[plan(int_mode_)];
    index_ = index;
    show_channel();
    if (dsc_70) {
        // show_channel has set the number of channel 69's entry, so it is overwritten with 70.
        number_ = 70;
        redraw();
    }
    last_dialled_[plan(int_mode_)] = before;
}

void VhfRadio::show_channel() {
    // index_ is 1-based into the active plan.
    const ChannelInfo& ch = channel_plan(int_mode_)[std::size_t(index_ - 1)];
    number_ = ch.number;
    last_dialled_[plan(int_mode_)] = number_;
    digits_override_ = -1;
    display_.set_line(3, QStringLiteral("TAG      ") + (ch.duplex ? QStringLiteral("DUP") : QString()));
    // On channel 16 with the 2005 flag, the channel-16 choice decides the power. Elsewhere
    // high_power combines the channel's class with high_low_.
    const bool high = number_ == 16 && engine_.settings().flag("Controller", "2005")
                          ? ch16_high_
                          : high_power(ch.power_class, high_low_);
    display_.set_line(2, power_text(high));
    display_.set_line(4, int_mode_ && waiting_ack() ? QStringLiteral("under DSC")
                         : dual_                   ? QStringLiteral("DUAL     16")
                                                   : QString::fromLatin1(ch.use));
    redraw();
}

void VhfRadio::step(int direction) {
    // Stepping is locked while waiting for an acknowledgement.
    if (waiting_ack()) return;
    const int count = int(channel_plan(int_mode_).size());
    // Wraps within 1..count. With 10 channels, index 10 plus one gives (9 + 1) % 10 + 1 = 1, and
    // index 1 minus one gives (0 + 9) % 10 + 1 = 10.
    index_ = (index_ - 1 + (direction > 0 ? 1 : count - 1)) % count + 1;
    ch16_high_ = true;
    show_channel();
}

void VhfRadio::umschaltung_int_atis() {
    int_mode_ = !int_mode_;
    display_.set_line(1, display_.line(1).left(5) + (int_mode_ ? QStringLiteral("INT/DSC") : QStringLiteral("ATIS   ")));
    change_channel(last_dialled_[plan(int_mode_)]);
    // Both key states are cleared, since the switch comes from using the two keys together.
    keys_[int(RadioKey::Dial)] = {};
    keys_[int(RadioKey::HiLo)] = {};
    redraw();
}

void VhfRadio::set_digits_override(int number) {
    // show_channel resets this to -1 on the next channel change.
    digits_override_ = number;
    engine_.host().display_changed();
}

}  // namespace navlo::fulmar
