// Channel functions of the HZ9 and its main channel screen.
#include "channel_plan.h"
#include "device/basetools.h"
#include "device/display_chars.h"
#include "hz9_device.h"

#include <QDateTime>

namespace navlo::gannet {

namespace {
// Every settings key read or written in this file is looked up under this section name.
const QString kCtl = QStringLiteral("Controller");
// Three-letter month labels, indexed by month number minus one.
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAI", "JUN", "JUL", "AUG", "SEP", "OKT", "NOV", "DEC"};

// The clamp keeps the index inside the table: month 0, which QDate returns for an invalid date,
// gives the first entry and anything above 12 gives the last.
QString month_text(int month) { return QString::fromLatin1(kMonths[std::clamp(month, 1, 12) - 1]); }

// "hh:nn" after adding `offset_hhmm` (signed hhmm), minutes carried into the
// hours and the hours kept within 0..23.
QString time_with_offset(int hour, int minute, int offset_hhmm) {
    const int sign = offset_hhmm < 0 ? -1 : 1;
    // The hhmm offset becomes signed minutes, e.g. -130 gives -(1*60 + 30) = -90.
    const int offset = sign * (std::abs(offset_hhmm) / 100 * 60 + std::abs(offset_hhmm) % 100);
    // The second modulo undoes C++'s negative remainder: 00:30 with -90 minutes is -60, then -60 +
    // 1440 = 1380, which prints as 23:00.
    const int total = ((hour * 60 + minute + offset) % 1440 + 1440) % 1440;
    return int_to_str0z(total / 60, 2) + ':' + int_to_str0z(total % 60, 2);
}

// The coded angle right-aligned in `width` characters, split as degrees
// (width - 5 characters), "°", two minute digits, "." and three decimals.
QString angle_line(std::int32_t coded, int width, const QString& hemisphere) {
    // Example: coded 5412345 at width 8 is " 5412345"; with d = 3 the line reads " 54°12.345"
    // followed by the hemisphere.
    const QString t = QString::number(coded).rightJustified(width, ' ');
    const int d = width - 5;
    return t.left(d) + QChar(0xB0) + t.mid(d, 2) + '.' + t.mid(d + 2, 3) + hemisphere;
}

QString centred(const QString& text, int width) {
    // leftJustified pads but does not truncate, so text longer than `width` comes back whole;
    // callers cut it first.
    const int left = std::max(0, (width - int(text.size())) / 2);
    return (spaces(left) + text).leftJustified(width, ' ');
}

// Line 8 of the main screen: the time (up to 11 columns) and the channel
// name centred in the columns after it, with at least one blank between
// them. A long name takes the time's leading blanks; what still does not
// fit is cut, never run into the time.
QString time_and_name(const QString& time, const QString& channel_name) {
    // Width of a display line in columns.
    constexpr int kWidth = 21;
    const QString name = channel_name.trimmed();
    // `end` is the length of the time without its trailing blanks.
    int end = int(time.size());
    while (end > 0 && time[end - 1] == ' ') --end;
    // With no time at all, the name is centred in the 11 columns after an empty time field.
    if (end == 0) return spaces(11) + centred(name, 11);
    int lead = 0;
    while (time[lead] == ' ') ++lead;
    // `room` counts the columns left after the time and one separating blank.
    int room = kWidth - end - 1;
    // Example: time "    12:34" gives end 9, lead 4 and room 11; a 14-character name gives shift
    // 3, so " 12:34", a blank and the name fill exactly 21 columns.
    const int shift = std::clamp(int(name.size()) - room, 0, lead);
    room += shift;
    return time.mid(shift, end - shift) + ' ' + centred(name.left(room), room);
}
}  // namespace

// `position_` indexes the channel plan, and the channel number is derived from it.
int Hz9Device::current_channel() const { return channel_at(position_); }

void Hz9Device::change_channel(int channel) {
    // A zero from position_of leaves the current position as it was.
    const int p = position_of(channel);
    if (p) position_ = p;
    // Arriving on channel 16 in any mode but 3 forces channel 16 to high power.
    if (channel_mode_ != 3 && current_channel() == 16) ch16_high_ = true;
    // Leaving the call channel of the current mode drops the CALL marker.
    if (current_channel() != call_ch_[channel_mode_]) callon_ = false;
    store_channel_state();
    show_channel();
}

void Hz9Device::stop_scan() { scanning_ = false; }

void Hz9Device::show_channel() {
    // Nothing is drawn unless the main screen is up and the GPS page is not.
    if (!main_display_ || gps_page_shown_) return;
    const int ch = current_channel();
    static const char* const kModes[] = {"", " DSC", " INT", "ATIS"};
    QString l1 = display_.line(1).left(4) + ' ' + QString::number(transmit_watts(ch, channel_mode_, high_low_, ch16_high_)).rightJustified(2, ' ') +
                 'W' + QStringLiteral("  ") + QString::fromLatin1(kModes[channel_mode_]) +
                 (callon_ || call_programming_ ? QStringLiteral("  CALL") : spaces(6));
    // A waiting distress call keeps the first 11 columns and replaces the rest with DSC.
    if (distress_waiting_) l1 = l1.left(11) + QStringLiteral("DSC      ");
    set_line(1, l1);
    set_line(2, is_duplex(ch, channel_mode_) ? spaces(9) + QStringLiteral("DUP") : QString());
    set_line(3, tagged(channel_mode_, position_) ? spaces(7) + QStringLiteral("TAG") : QString());
    // The dual-watch and priority-scan label names 10 in mode 3 and 16 otherwise.
    const QString watch = channel_mode_ == 3 ? QStringLiteral("10") : QStringLiteral("16");
    set_line(4, dual_watch_ ? spaces(4) + QStringLiteral("DUAL ") + watch
                : scanning_ ? spaces(4) + QStringLiteral("PRI-SCAN ") + watch
                            : QString());
    set_line(8, time_and_name(display_.line(8).left(11), settings_.text(kCtl, "TEXT_CH" + QString::number(position_))));
    zeige_vhf(ch);
}

void Hz9Device::set_w(int watts) {
    if (!main_display_) return;
    display_.set_line(1, display_.line(1).left(5) + QString::number(watts).rightJustified(2, ' ') + 'W' + display_.line(1).mid(8));
}

void Hz9Device::show_main_display() {
    main_display_ = true;
    // The main screen is due for its next refresh one second from now.
    next_main_refresh_ms_ = host_.now_ms() + 1000;
    if (channel_mode_ == 1 || gps()) show_last_position();
    else for (int l = 5; l <= 8; ++l) set_line(l, QString());
    if (distress_waiting_) {
        set_line(5, QStringLiteral("Wait ACK"));
        set_line(7, QStringLiteral("<CLR") + kPointerChar);
        set_line(8, QStringLiteral("Cancel ACK>"));
    } else {
        set_line(5, QString());
    }
    set_line(1, (busy() ? QStringLiteral("BUSY") : spaces(4)) + display_.line(1).mid(4));
    show_channel();
    zeige_display();
}

void Hz9Device::show_last_position() {
    // OFFSETTIME is a signed hhmm value, read the way time_with_offset expects it.
    const int offset = settings_.integer(kCtl, "OFFSETTIME");
    if (gps()) {
        const PositionBlock p = position_builder();
        set_line(6, angle_line(p.lat, 8, p.ns));
        set_line(7, angle_line(p.lon, 8, p.ew));
        const QDate date = QDate::fromString(p.datetime.left(8), QStringLiteral("yyyyMMdd"));
        set_line(8, month_text(date.month()) + int_to_str0z(date.day(), 2) + ' ' + time_with_offset(p.hour, p.minute, offset));
        return;
    }
    // A copy, so the stored position changes only through set_own_position below.
    PositionBlock p = own_pos_;
    QDateTime when = QDateTime::fromString(p.datetime, QStringLiteral("yyyyMMddHHmm"));
    // A stored time that does not parse is replaced by a very old date, so the age test below
    // treats the position as stale.
    if (!when.isValid()) {
        p.datetime = QStringLiteral("190101010000");
        when = QDateTime::fromString(p.datetime, QStringLiteral("yyyyMMddHHmm"));
    }
    // A negative hour or latitude means no position; a fix more than 24 hours old is treated the
    // same way.
    if (p.hour < 0 || p.lat < 0 || when.secsTo(host_.wall_clock()) > 24 * 3600) {
        set_line(6, QStringLiteral("No Position"));
        set_line(7, QStringLiteral("No Time"));
        set_line(8, spaces(11));
        // The cleared position is written back only if some field is not already -1, so repeated
        // calls store it once.
        if (p.hour >= 0 || p.lat >= 0 || p.lon >= 0) {
            p.hour = p.lat = p.lon = -1;   // too old: forgotten
            set_own_position(p);
        }
        return;
    }
    // Latitude at width 7 behind a blank puts its degree sign in the same column as the width-8
    // longitude.
    set_line(6, ' ' + angle_line(p.lat, 7, p.ns));
    set_line(7, angle_line(p.lon, 8, p.ew));
    // "Local " and "  UTC " both take six columns, so the time lands in the same place.
    set_line(8, offset != 0 ? QStringLiteral("Local ") + time_with_offset(p.hour, p.minute, offset)
                            : QStringLiteral("  UTC ") + time_with_offset(p.hour, p.minute, 0));
}

void Hz9Device::show_gps_page() {
    // Only the first call clears the display.
    if (!gps_page_shown_) reset_display();   // later calls refresh the page in place, once a second
    gps_page_shown_ = true;
    main_display_ = false;
    // Lines the refresh up with the next wall-clock second: at 250 ms past the second, the next
    // refresh is 751 ms away.
    next_main_refresh_ms_ = host_.now_ms() + 1001 - host_.wall_clock().time().msec();
    set_line(1, QStringLiteral("     --GPS Info--"));
    set_line(2, QString());
    if (gps()) {
        const PositionBlock p = position_builder();
        // UTCSETTIME is read as whole hours added to the wall clock.
        const QDateTime utc = host_.wall_clock().addSecs(qint64(settings_.integer(kCtl, "UTCSETTIME")) * 3600);
        set_line(3, QStringLiteral(" DATE  : ") + month_text(utc.date().month()) + '/' + int_to_str0z(utc.date().day(), 2) +
                        '/' + QString::number(utc.date().year()));
        set_line(4, QStringLiteral(" UTC   : ") + utc.toString(QStringLiteral("HH:mm")));
        // Both degree signs in column 13, as on the page without a receiver.
        set_line(5, QStringLiteral(" POS   : ") + angle_line(p.lat, 8, p.ns));
        // Nine blanks match the width of the " POS   : " label.
        set_line(6, spaces(9) + angle_line(p.lon, 8, p.ew));
        set_line(7, QStringLiteral(" COURSE: ") + int_to_str0z(p.course, 3) + QChar(0xB0) + 'T');
        set_line(8, QStringLiteral(" SPEED : ") + float_to_str_point(p.speed, 4, 1) + QStringLiteral("kt"));
    } else {
        set_line(3, QStringLiteral(" DATE  : ---/--/----"));
        set_line(4, QStringLiteral(" UTC   : --:--"));
        set_line(5, QStringLiteral(" POS   : ---") + QChar(0xB0) + QStringLiteral("--.---"));
        set_line(6, QStringLiteral("         ---") + QChar(0xB0) + QStringLiteral("--.---"));
        set_line(7, QStringLiteral(" COURSE: ---") + QChar(0xB0));
        set_line(8, QStringLiteral(" SPEED : --.-kt"));
    }
    zeige_display();
}

void Hz9Device::zeige_vhf(int channel) {
    // The host is told only when the displayed channel number actually changes.
    if (vhf_number_ != channel) {
        vhf_number_ = channel;
        host_.display_changed();
    }
}

void Hz9Device::umschaltung_int_atis() {
    // Cycles the modes 1→2→3→1; for example 3 % 3 + 1 = 1, and mode 0 also goes to 1.
    channel_mode_ = channel_mode_ % 3 + 1;
    // The two flags together encode the mode: both set for 1, only Modus1 for 2, only Modus2 for
    // 3.
    settings_.store_flag(kCtl, "Modus1", channel_mode_ != 3);
    settings_.store_flag(kCtl, "Modus2", channel_mode_ != 2);
    stop_scan();
    change_channel(dial_ch_[channel_mode_]);
    set_pressed(PanelKey::L, false);
    set_pressed(PanelKey::A, false);
    // In a menu or on the GPS page the new mode shows when the main screen returns.
    if (main_display_) show_main_display();
}

void Hz9Device::key_c() {
    stop_scan();
    const int mode = channel_mode_;
    if (call_programming_) {
        // While the call channel is being programmed, C stores the current channel as the new call
        // channel.
        call_ch_[mode] = current_channel();
        call_programming_ = false;
        callon_ = true;
    } else {
        // The dial channel is remembered before jumping away, so a later A can return to it.
        dial_ch_[mode] = current_channel();
        if (hold_count(HoldKey::C) > 0) {
            // Holding C while already on the call channel starts programming it.
            const bool on_call_channel = current_channel() == call_ch_[mode];
            change_channel(call_ch_[mode]);
            callon_ = true;
            call_programming_ = on_call_channel;   // the number blinks until the next C
        } else {
            // A short press of C goes to the mode's priority channel.
            change_channel(priority_channel(mode));
            callon_ = false;
        }
    }
    // Drawn again because change_channel drew the screen before callon_ was updated.
    store_channel_state();
    show_channel();
}

void Hz9Device::key_a() {
    stop_scan();
    // While dual watch is on, A only switches it off.
    if (dual_watch_) {
        dual_watch_ = false;
    } else {
        call_programming_ = false;
        // A with L held switches the mode.
        if (l_held()) {
            umschaltung_int_atis();
        } else if (hold_count(HoldKey::A) >= 2) {
            dual_watch_ = true;
            if (other_click()) {
                if (sound_card()) {
                    host_.play_sound(kAlarmPlayer, QStringLiteral("Beep2.wav"));
                } else {
                    // Without a sound card the confirmation is two short tones.
                    tone(800, 15);
                    wait_ms(20);
                    tone(300, 15);
                }
            }
        } else {
            // A short press of A returns to the mode's dial channel.
            change_channel(dial_ch_[channel_mode_]);
        }
    }
    store_channel_state();
    show_channel();
}

void Hz9Device::key_s() {
    // A short press of S starts or stops the scan; a press held for two counts toggles the tag of
    // the current position.
    if (hold_count(HoldKey::S) < 2) {
        if (scanning_) {
            stop_scan();
        } else {
            // With one tagged position S just goes there and no scan starts; with none, nothing
            // changes.
            int count = 0, only = 0;
            for (int p = 1; p <= kPositions; ++p)
                if (tagged(channel_mode_, p)) ++count, only = p;
            if (count == 1) change_channel(channel_at(only));
            scanning_ = count > 1;
            last_scan_ms_ = host_.now_ms();
        }
    } else {
        tags_[channel_mode_][position_] = !tags_[channel_mode_][position_];
        store_channel_state();
    }
    show_channel();
}

void Hz9Device::key_l() {
    bool on;
    // On channel 16 L toggles its own power flag; on other channels it toggles the shared one.
    if (current_channel() == 16) on = ch16_high_ = !ch16_high_;
    else on = high_low_ = !high_low_;
    store_channel_state();
    show_channel();
    // The watt field is then overwritten with 25 or 1 according to the new flag.
    set_w(on ? 25 : 1);
}

void Hz9Device::scan_step() {
    for (int i = 1; i <= kPositions; ++i) {
        // Searches the positions after the current one and wraps around, so the current position
        // is tested last; from position kPositions, i = 1 gives position 1.
        const int p = (position_ - 1 + i) % kPositions + 1;
        if (tagged(channel_mode_, p)) {
            change_channel(channel_at(p));
            break;
        }
    }
    // The scan timer restarts even when no position is tagged.
    last_scan_ms_ = host_.now_ms();
    zeige_display();
}

void Hz9Device::set_busy_prefix() {
    display_.insert(1, busy() ? QStringLiteral("BUSY") : spaces(4), 4);
    // Receiver noise loops while busy if a sound card is present; once not busy, the noise is
    // stopped and the flags cleared.
    if (busy() && sound_card()) {
        host_.play_sound(kNoisePlayer, QStringLiteral("Rauschen.wav"), true);
        noise_playing_ = true;
    } else if (!busy()) {
        host_.stop_sound(kNoisePlayer);
        host_.receiver_noise(false);
        noise_playing_ = false;
    }
    zeige_display();
}

// ---- display -----------------------------------------------------------------

void Hz9Device::zeige_display() {
    // Nothing is sent to the host while the device is off.
    if (!device_on_) return;
    const bool full = display_.full_repaint_pending();
    if (display_.redraw() > 0 || full) {
        display_.take_dirty();   // the window repaints the whole display image
        host_.display_changed();
    }
}

void Hz9Device::reset_display() {
    // Each line is reset to 18 blanks.
    display_.reset(spaces(18));
    next_main_refresh_ms_ = 0;   // whatever comes next, the main screen is drawn anew
    host_.display_changed();
}

// Inserts text into a 20-column field of the given line.
void Hz9Device::ins_display(int line, const QString& text) { display_.insert(line, text, 20); }

// The arguments are passed to add_underline in a different order: line first, then column and
// count.
void Hz9Device::display_linie(int column, int count, int line) { display_.add_underline(line, column, count); }

// Only asks the host for a repaint.
void Hz9Device::del_cursor() { host_.display_changed(); }

}  // namespace navlo::gannet
