// The controller side of the VHF-DSC engine: keys and the key buffer, the
// waits for a key, the display functions, the list selector, the address
// tables and the idle screen.
#include "vhf_engine.h"

#include "device/basetools.h"
#include "device/display_chars.h"
#include "gps_refresh.h"

#include <algorithm>

namespace navlo::fulmar {

namespace {
const QString kCtl = QStringLiteral("Controller");
// Carried in the key buffer beside a code of CALL or ENT: the other one was
// shown down when this one arrived.
constexpr int kOtherHeldFlag = 0x80;
constexpr int kMaxIdleWaitMs = 100;
constexpr std::int64_t kHourMs = 3'600'000;
}  // namespace

// ---- input -------------------------------------------------------------------------

void VhfEngine::put_puffer(int code) {
    const int plain = code & ~kOtherHeldFlag;
    if (plain != kDistressKey && state_.power_on && !state_.distress_hold && settings_.flag("Computer", "KeyClick")) {
        if (settings_.flag("Computer", "SoundCard")) host_.play_sound(kClickPlayer, QStringLiteral("Beep1.wav"));
        else host_.start_tone(1700, 15);
    }
    keys_.put(std::uint8_t(code));
}

// "Arrives while held" is decided here, when the code goes into the buffer,
// before the new key is shown pressed (which releases the other one).
void VhfEngine::put_key(ControllerKey k) {
    const bool other_held = (k == ControllerKey::Call && key_held(ControllerKey::Ent)) ||
                            (k == ControllerKey::Ent && key_held(ControllerKey::Call));
    put_puffer(key_code(k) | (other_held ? kOtherHeldFlag : 0));
}

// The keys form one radio group: a key shown pressed releases the one shown
// before, except keys latched by another mouse button.
void VhfEngine::show_pressed(ControllerKey k) {
    for (KeyShown& s : keys_shown_)
        if (!s.latched) s.down = false;
    keys_shown_[int(k)] = {true, false};
    host_.display_changed();
}

void VhfEngine::release_key(ControllerKey k) {
    keys_shown_[int(k)] = {};
    host_.display_changed();
}

void VhfEngine::mouse_down(ControllerKey k, bool left_button) {
    if (left_button) {
        if (acts_on_press(k)) put_key(k);
        show_pressed(k);
        return;
    }
    if (shown_down(k)) {
        release_key(k);
        return;
    }
    if (acts_on_press(k)) put_key(k);
    keys_shown_[int(k)] = {true, true};
    host_.display_changed();
}

void VhfEngine::mouse_up(ControllerKey k, bool left_button, bool inside) {
    if (!left_button) return;
    if (k == ControllerKey::Distress) {
        if (!latched(k)) release_key(k);
    } else if (!acts_on_press(k) && inside) {
        put_key(k);
    }
}

void VhfEngine::tx_bar(bool down) {
    if (!settings_.flag(kCtl, "TXOPTION")) return;
    for (ControllerKey k : {ControllerKey::Call, ControllerKey::Ent}) keys_shown_[int(k)] = {down, down};
    if (down) put_puffer(kCallEnt);
    host_.display_changed();
}

void VhfEngine::keyboard_down(ControllerKey k) {
    // DISTRESS, CLR, CALL and ENT do not repeat while shown down (a click or a latch holds them).
    if (acts_on_press(k) && shown_down(k)) return;
    put_key(k);
    show_pressed(k);
    // Where the latched marks count as held, a key held on the keyboard counts as latched until it goes up.
    if (variant_.held_by_latched_mark) keys_shown_[int(k)].latched = true;
}

void VhfEngine::keyboard_up(ControllerKey k) { release_key(k); }

void VhfEngine::panel_press(ControllerKey k, bool) {
    if (!acts_on_press(k)) {
        put_key(k);
        keys_shown_[int(k)].down = true;   // the pressed picture until a button goes up
    } else if (latched(k)) {
        keys_shown_[int(k)] = {};
    } else {
        put_key(k);
        keys_shown_[int(k)] = {true, true};
    }
    host_.display_changed();
}

void VhfEngine::panel_release(bool left_button) {
    for (int i = 0; i < kControllerKeys; ++i) {
        KeyShown& s = keys_shown_[std::size_t(i)];
        if (!acts_on_press(ControllerKey(i))) s.down = s.latched;
        else if (left_button) s = {};
    }
    host_.display_changed();
}

void VhfEngine::keyboard_call_ent() { put_puffer(kCallEnt); }

// ---- key buffer and waits --------------------------------------------------------------

bool VhfEngine::keypressed() { return !keys_.empty(); }

int VhfEngine::readkey() {
    const int raw = keys_.take();
    current_key_ = raw & ~kOtherHeldFlag;
    other_key_held_ = (raw & kOtherHeldFlag) != 0;
    return current_key_;
}

int VhfEngine::get_key() {
    current_key_ = 0;
    other_key_held_ = false;
    while (!keypressed() && !interrupted()) pump(kMaxIdleWaitMs);
    if (keypressed()) readkey();
    return current_key_;
}

int VhfEngine::get_key_width_alarm() {
    current_key_ = 0;
    other_key_held_ = false;
    distress_alarm_next_ms_ = 0;
    second_tone_at_ms_ = -1;
    while (!keypressed() && !interrupted()) {
        distress_alarm_step();
        pump(5);
    }
    host_.stop_sound(kAlarmPlayer);
    if (keypressed()) readkey();
    return current_key_;
}

// ---- display ---------------------------------------------------------------------------

void VhfEngine::zeige_display() {
    if (!state_.power_on) {
        // Silver, and every cell is drawn again once the device is back on.
        for (int l = 1; l <= kLines; ++l) display_.invalidate_line(l);
        if (!drawn_off_) host_.display_changed();
        drawn_off_ = true;
        return;
    }
    drawn_off_ = false;
    if (display_.redraw() > 0) host_.display_changed();
}

// Blank lines, no blinking, no underlines, no cursor, shown at once.
void VhfEngine::reset_display() {
    display_.reset(QString());
    zeige_display();
}

void VhfEngine::del_cursor() {
    display_.set_cursor_active(false);
    host_.display_changed();
}

void VhfEngine::display_linie(int column, int count, int line) {
    display_.add_underline(line, column, count);
    host_.display_changed();
}

// ---- list selector -----------------------------------------------------------------------

int VhfEngine::list_select(int first, int last, const QString& items, ListMemory& m) {
    QStringList list = items.split('#');
    for (QString& item : list) item = (' ' + item).left(30);
    const int count = int(list.size());
    last = std::min(last, first + count - 1);   // fewer items than lines: the list shrinks
    const int lines = last - first + 1;
    // A memory of a longer list (items deleted since) is brought back onto this one.
    m.cursor = std::clamp(m.cursor, first, last);
    m.scroll = std::clamp(m.scroll, 1, std::max(1, count - lines + 1));
    for (;;) {
        for (int l = first; l <= last; ++l) set_line(l, list.value(m.scroll + l - first - 1));
        display_.set_char(m.cursor, 1, kListMarkChar);
        zeige_display();
        const int key = get_key();
        display_.set_char(m.cursor, 1, ' ');
        if (key == kUp) {
            if (m.cursor > first) --m.cursor;
            else if (m.scroll > 1) --m.scroll;
        } else if (key == kDown) {
            if (m.cursor < last) ++m.cursor;
            else if (m.scroll + lines <= count) ++m.scroll;
        }
        if (key == kClr || key == kEnt || key == kDistressKey || key == kCall || interrupted()) break;
    }
    return m.scroll + m.cursor - first;
}

void VhfEngine::reset_controller() { list_memory_.fill(ListMemory{}); }

// ---- address tables -------------------------------------------------------------------------

void VhfEngine::sort_adress_tab() { sort_address_table(addresses_); }
void VhfEngine::sort_group_tab() {
    sort_address_table(groups_);
    next_station_refresh_ms_ = 0;   // the poll takes the new group list at its next tick
}

QString VhfEngine::mmsi_anzeige(const QString& mmsi) const {
    const QString name = name_among_first_20(addresses_, mmsi);
    return name.isEmpty() ? mmsi : name;
}

QString VhfEngine::group_anzeige(const QString& group) const {
    const QString name = name_among_first_20(groups_, group);
    return name.isEmpty() ? group : name;
}

// ---- idle screen ------------------------------------------------------------------------------

namespace {
QString two(int v) { return int_to_str0z(v, 2); }

// hh:mm of a UTC time moved by the local offset (hours x 100 + minutes, may be negative).
QString shown_time(int hour, int minute, int offset) {
    const int t = ((hour * 60 + minute + offset / 100 * 60 + offset % 100) % 1440 + 1440) % 1440;
    return two(t / 60) + ':' + two(t % 60);
}

QString latitude_line(const PositionBlock& p) { return QStringLiteral("     Lat   ") + vhf_lat_text(p.lat, p.ns); }
QString longitude_line(const PositionBlock& p) { return QStringLiteral("     Lon  ") + vhf_lon_text(p.lon, p.ew); }
}  // namespace

int VhfEngine::idle_screen() {
    const int offset = settings_.integer(kCtl, "OFFSETTIME");
    const QString label = offset != 0 ? QStringLiteral("Local") : QStringLiteral("UTC  ");
    const QDateTime now = host_.wall_clock();
    auto show = [this](const QString& l6, const QString& l7, const QString& l8) {
        set_line(6, l6);
        set_line(7, l7);
        set_line(8, l8);
    };

    if (settings_.flag(kCtl, "GPS")) {
        own_position_ = gps_refreshed(own_position_, now, settings_.integer(kCtl, "UTCSETTIME"));
        show("GPS: " + label + ' ' + shown_time(own_position_.hour, own_position_.minute, offset),
             latitude_line(own_position_), longitude_line(own_position_));
        phase_start_ms_ = -1;
        return kMaxIdleWaitMs;
    }

    // Parsed only when it changed: each parse costs several time-zone lookups.
    if (own_position_.datetime != parsed_text_) {
        parsed_text_ = own_position_.datetime;
        parsed_time_ = QDateTime::fromString(parsed_text_, QStringLiteral("yyyyMMddHHmm"));
    }
    const QDateTime stored = parsed_time_;
    if (!stored.isValid()) own_position_ = PositionBlock{};
    const std::int64_t age_ms = stored.isValid() ? stored.msecsTo(now) : 0;
    if (!own_position_.has_time() || !stored.isValid() || age_ms > 24 * kHourMs) {
        own_position_.hour = -1;
        show(QStringLiteral("GPS: No time data"), QStringLiteral("     No position data"), QString());
        phase_start_ms_ = -1;
        return kMaxIdleWaitMs;
    }

    if (age_ms <= 4 * kHourMs) {
        phase_start_ms_ = -1;
    } else {
        // An old position: the values (1.5 s) and question marks (1.55 s) take turns.
        const std::int64_t t = host_.now_ms();
        if (phase_start_ms_ < 0) {
            phase_start_ms_ = t;
            unknown_phase_ = false;
        }
        if (t - phase_start_ms_ >= (unknown_phase_ ? 1550 : 1500)) {
            unknown_phase_ = !unknown_phase_;
            phase_start_ms_ = t;
        }
        if (unknown_phase_) {
            // "?" "'" is a trigraph in a literal: the mark is added on its own.
            const QString unknown_minutes = QStringLiteral("??") + QChar('\'') + QChar('?');
            show(QStringLiteral("MNL: UTC   ??:??"), QStringLiteral("     Lat   ??") + QChar(0xB0) + unknown_minutes,
                 QStringLiteral("     Lon  ???") + QChar(0xB0) + unknown_minutes);
        }
    }
    if (phase_start_ms_ < 0 || !unknown_phase_) {
        const QString time_line = "MNL: " + label + ' ' + shown_time(own_position_.hour, own_position_.minute, offset);
        if (own_position_.has_position())
            show(time_line, latitude_line(own_position_), longitude_line(own_position_));
        else
            show(time_line, QStringLiteral("     No position data"), QString());
    }
    if (phase_start_ms_ < 0) return kMaxIdleWaitMs;
    const std::int64_t until = phase_start_ms_ + (unknown_phase_ ? 1550 : 1500) - host_.now_ms();
    return int(std::clamp<std::int64_t>(until, 1, kMaxIdleWaitMs));
}

}  // namespace navlo::fulmar
