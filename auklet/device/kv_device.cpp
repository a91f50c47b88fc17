/*
 * Models the radio's panel: element, knob and digit events become key codes queued in keys_, and
 * each event then calls pass, which takes one key at a time and runs every screen whose applies
 * test matches, repeating while the mask path keeps changing. The mask path is the state all
 * screens share: it picks the page, and screens read key_, call use_key and move the mask. tick
 * runs receive at kReceiveMs steps. publish hands the drawn display list to the host only when it
 * differs from the last one. Nothing in tick or pass runs until activate has been called once.
 */
#include "kv_device.h"

#include "auklet_settings.h"
#include "channels.h"
#include "device/basetools.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace navlo::auklet {

namespace {
constexpr int kPushRadius = 16;   // a knob press nearer to the centre is a push
const QString kDistressPrefix = QStringLiteral("DISTRESS|");
const char* const kAtisIdentity = "9211020726";
}  // namespace

int element_code(Element e) {
    switch (e) {
    case Element::Soft1: case Element::Soft2: case Element::Soft3: case Element::Soft4:
        // The soft keys map to consecutive codes; elements with no case give 0.
        return code::kSoft1 + int(e) - int(Element::Soft1);
    case Element::Up: return code::kUp;
    case Element::Left: return code::kLeft;
    case Element::Right: return code::kRight;
    case Element::Down: return code::kDown;
    case Element::Ent: return code::kEnt;
    case Element::Menu: return code::kMenu;
    case Element::Clear: return code::kClear;
    default: return 0;
    }
}

int knob_step(double dx, double dy) {
    // Clockwise from the top; straight down is pi. 0.0 - dy keeps the centre itself at 0, not pi.
    const double angle = std::atan2(dx, 0.0 - dy);
    // Straight up, angle 0, gives 18.5, which rounds to 18; straight down, angle pi, gives about
    // 40.5, which rounds to 40.
    return int(round_half_even(7 * angle + 18.5));
}

QPoint knob_mark_centre(int step, int width, int height) {
    // Reverses knob_step: (step-18.5)/7 is the angle again.
    const double a = (step - 18.5) / 35 * 5;
    const int w = width - 4, h = height - 4;
    return {int(round_half_even(w / 2 + 1.2 * std::sin(a) * (w / 2 - w / 6))),
            int(round_half_even(h / 2 - 1.2 * std::cos(a) * (h / 2 - h / 6)))};
}

KvDevice::KvDevice(DeviceHost& host, Station& station) : host_(host), station_(station) {}

bool KvDevice::kv8() const { return is_kv8(station_.variant()); }

// Rounds half to even: 2500 ms gives 2, 3500 ms gives 4.
std::int64_t KvDevice::whole_seconds_since(std::int64_t t) const { return round_half_even(since(t) / 1000.0); }

void KvDevice::activate() {
    if (activated_) return;
    activated_ = true;
    Settings& s = station_.settings();
    lines_.clear();
    canvas_.clear();
    keys_.clear();
    // Four blank codes let the first passes run screens with no key.
    for (int i = 0; i < 4; ++i) keys_.put(code::kBlank);
    go_to_channel16();
    mask_.clear();
    ref_ms_ = host_.now_ms();
    next_receive_ms_ = ref_ms_ + kReceiveMs;
    power_ = true;
    ch16_high_power_ = true;
    position_ = own_position(s);
    if (noise_running_) set_noise(true);   // the open squelch marked before the radio came on
    publish();
}

void KvDevice::start_noise_if_open() {
    // An SQL level below 2 counts as open squelch.
    if (station_.settings().integer(kController, "SQL") < 2 && !noise_running_) set_noise(true);
}

void KvDevice::tick() {
    if (!activated_) return;
    pass();
    if (host_.now_ms() >= next_receive_ms_) {
        // Missed intervals are skipped: 2.5 intervals late moves the time 3 intervals on, with one
        // receive.
        next_receive_ms_ += kReceiveMs * ((host_.now_ms() - next_receive_ms_) / kReceiveMs + 1);
        receive();
        if (on_receive) on_receive();
    }
}

std::uint8_t KvDevice::take_key() { return keys_.take(code::kBlank); }

void KvDevice::pass() {
    if (!activated_) return;
    if (in_pass_) {   // no nested passes here; kept as a check
        take_key();
        return;
    }
    bool keyed = false;
    // Repeats while the mask changes, so a page a screen switched to runs in the same event; each
    // repeat takes the next key, blank once the queue is empty.
    for (int repeat = 0; repeat < kMaxRepeats; ++repeat) {
        const QString before = mask_.text();
        key_ = take_key();
        if (sending()) key_ = code::kBlank;   // the sending page drops what arrives meanwhile
        keyed = keyed || key_ != code::kBlank;
        // Restarts the noise when its loop stopped.
        if (power_ && noise_running_ && noise_playing_ && !sound_playing(host_, Sound::Noise)) play(Sound::Noise);
        knob_power_hold();
        if (power_) {
            in_pass_ = true;
            run_screens();
            in_pass_ = false;
        }
        if (mask_.text() == before) break;
    }
    stop_alarm_off_receive();
    if (!mask_.text().endsWith(QLatin1String("SEND"))) send_started_ = false;   // a send cut off by switching off
    // Entries are saved only when a real key was handled.
    if (keyed) station_.save_entries();
    publish();
}

void KvDevice::run_screens() {
    level_.reset();   // a level screen shows itself again on every pass
    for (const Screen& s : screens())
        if (s.applies(*this)) (this->*s.run)();
}

void KvDevice::publish() {
    DisplayList list = canvas_.take();
    // With the display dark an empty list goes out; a list not starting with Clear is drawn over
    // the last picture.
    if (!display_shown()) list.clear();
    else if (list.empty()) return;   // nothing drawn: the picture stays
    else if (list.front().kind != DrawOp::Kind::Clear) list.insert(list.begin(), published_.begin(), published_.end());
    if (list == published_) return;
    published_ = std::move(list);
    ++display_changes_;
    host_.display_changed();
}

void KvDevice::append_code(int c) {
    // press_ms_ is set only on the first press after a release.
    if (key_released_) {
        press_ms_ = host_.now_ms();
        key_released_ = false;
    }
    keys_.put(std::uint8_t(c));
    if (power_) play(Sound::KeyBeep);
    pass();
}

bool KvDevice::play_from_start(Sound s) {
    stop(s);
    return play_sound(host_, station_.settings(), s);
}

void KvDevice::set_power(bool on) {
    mask_.clear();
    if (!on) {
        power_ = false;
        for (const SoundDef& d : kSounds) stop(d.sound);   // a dark radio is silent
        return;
    }
    power_ = true;
    mask_.set(QStringLiteral("POWERON1"));
    level_.reset();
    ref_ms_ = host_.now_ms();
    if (noise_running_) set_noise(true);
}

void KvDevice::knob_power_hold() {
    if (knob_mode_ != 2 || !push_running_) return;
    push_count_ = std::min(push_count_ + 1, 32000);
    // With rounding this needs about 1.5 s of holding before the power toggles.
    if (whole_seconds_since(ref_ms_) <= 1) return;
    push_running_ = false;
    set_power(!power_);
}

// ---- panel events -------------------------------------------------------------

void KvDevice::element_down(Element e) {
    if (sending()) return;
    switch (e) {
    case Element::Soft1: case Element::Soft2: case Element::Soft3: case Element::Soft4:
        soft_held_[int(e) - 1] = true;
        append_code(element_code(e));
        return;
    case Element::Up: case Element::Left: case Element::Right: case Element::Down:
    case Element::Ent: case Element::Menu: case Element::Clear:
        append_code(element_code(e));
        return;
    case Element::Channel16:
        // Ignored while a hold runs, with power off, or in own distress.
        if (ch16_mode_ != 0 || !power_ || own_distress()) return;
        // With a page open the press is a plain key code; on the idle screen it starts a hold that
        // is settled on release.
        if (!mask_.empty()) {
            ch16_mode_ = 2;
            append_code(code::kChannel16);
            return;
        }
        ch16_press_ms_ = host_.now_ms();
        ch16_mode_ = 1;
        break;
    case Element::DistressKey:
        if (!power_ || mask_.starts_with(kDistressPrefix) || cover_shown_) return;
        cover_shown_ = true;
        // The 4 s the hold page counts down.
        distress_deadline_ = host_.now_ms() + 4000;
        // The hold page opens only in the DSC group, or in INT with INT_DSC set; otherwise only
        // the cover flag is set.
        if (group() == kChannelGroupDsc || (group() == kChannelGroupInt && settings().flag(kController, "INT_DSC"))) {
            mask_.append(QStringLiteral("|DISTRESS"));
            play_from_start(Sound::Distress);
        }
        break;
    default:
        return;
    }
    pass();
}

void KvDevice::element_up(Element e) {
    switch (e) {
    case Element::Soft1: case Element::Soft2: case Element::Soft3: case Element::Soft4:
        soft_held_[int(e) - 1] = false;
        break;
    case Element::Channel16:
        if (ch16_mode_ == 1) {
            ch16_mode_ = 0;
            key_released_ = true;
            // Under 2 whole seconds (truncated) gives the channel 16 code; a longer hold goes to
            // the call channel, or beeps if already on it.
            if (since(ch16_press_ms_) / 1000 < 2) return append_code(code::kChannel16);
            if (!on_call_channel_) go_to_call_channel();
            else play_from_start(Sound::SternBeep);
        }
        ch16_mode_ = 0;
        break;
    case Element::DistressKey:
        cover_shown_ = false;
        // A release before the deadline leaves the hold page and stops the sound; once the alert
        // went out, the last segment is no longer "DISTRESS".
        if (mask_.last() == QLatin1String("DISTRESS")) {
            mask_.back();
            stop(Sound::Distress);
        }
        break;
    default:
        break;
    }
    key_released_ = true;
    pass();
}

void KvDevice::knob_down(double dx, double dy) {
    key_released_ = true;
    // Beyond the radius the press starts turning, not a push.
    if (round_half_even(std::hypot(dx, dy)) >= kPushRadius) {
        knob_mode_ = 1;
        return;
    }
    knob_mode_ = 2;
    push_running_ = true;
    push_count_ = 0;
    ref_ms_ = host_.now_ms();
    if (!power_) return pass();
    // With a page open, the push acts as ENT.
    if (!mask_.empty()) return append_code(code::kEnt);
    press_ms_ = ref_ms_;   // the volume screen counts its 4 s from the push
    mask_.set(QStringLiteral("VOLUME"));
    pass();
}

void KvDevice::knob_move(double dx, double dy) {
    if (knob_mode_ != 1) return;
    press_ms_ = host_.now_ms();
    const int step = knob_step(dx, dy);
    // Changes under four steps are ignored, and the recorded step stays where it was.
    if (std::abs(step - knob_step_) < 4) return;
    const int old = knob_step_;
    knob_step_ = step;
    if (!power_) return;
    if (mask_.empty()) mask_.append(QStringLiteral("|VOLUME"));
    const bool sideways = level_.has_value();   // a level screen takes left/right
    // Turning back gives Up, or Left on a level screen.
    const bool back = step <= old;
    append_code(sideways ? (back ? code::kLeft : code::kRight) : (back ? code::kUp : code::kDown));
}

void KvDevice::knob_up() {
    knob_mode_ = 0;
    push_running_ = false;
}

void KvDevice::type_digit(char digit) {
    // Only digits are queued.
    if (digit < '0' || digit > '9') return;
    keys_.put(std::uint8_t(digit));
    pass();
}

void KvDevice::escape() {
    if (sending()) return;
    mask_.clear();
    pass();
}

// ---- start screens and code 16 -------------------------------------------------

void KvDevice::show_start_screen(std::initializer_list<StartLine> lines, const char* next) {
    lines_.clear();
    for (const StartLine& l : lines) lines_.set(l.line, l.text, QString::fromLatin1(l.bold));
    lines_.set(7, QStringLiteral("      Ver 1.20"));
    ref_ms_ = host_.now_ms();
    mask_.set(QString::fromLatin1(next));
    canvas_.clear();
    draw_text_lines(canvas_, lines_, false);
}

void KvDevice::start_screen1() {
    show_start_screen({{3, QStringLiteral("    Navlo"), ""}, {5, QStringLiteral("      DSC-KV8"), "      BBBBBBB"}},
                      "POWERON2");
}

// The label words bold, up to their colon.
void KvDevice::start_screen2() {
    // Whole seconds round half to even, so this waits more than 2.5 s.
    if (whole_seconds_since(ref_ms_) <= 2) return;
    show_start_screen({{2, QStringLiteral("       <MMSI>"), ""},
                       {3, QStringLiteral("    DSC: ") + station_.own_mmsi(), "BBBBBBB"},
                       {4, QStringLiteral("   ATIS: ") + QString::fromLatin1(kAtisIdentity), "BBBBBBB"}},
                      "POWERON3");
}

void KvDevice::start_screen3() {
    if (whole_seconds_since(ref_ms_) <= 2) return;
    // The third stage clears everything, leaving the idle picture.
    mask_.clear();
    lines_.clear();
    canvas_.clear();
}

void KvDevice::channel16_code() {
    use_key();
    mask_.clear();
    go_to_channel16();
}

void KvDevice::menu_key() {
    use_key();
    mask_.clear();
}

}  // namespace navlo::auklet
