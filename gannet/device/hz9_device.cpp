/*
 * Runs the core of the HZ9 device engine: it loads and stores its settings, turns window input
 * into key codes or queued commands, times held keys, waits, switches power, and runs the main
 * loop and the fast-timer work. Most input calls only put a code into keys_ or append to
 * commands_. The queued power, mode, channel and squelch changes take effect in apply_commands,
 * which pump, the waits and each main loop step call. run repeats main_loop_step until closing_ is
 * set. tick times holds, blinking, exchange polling, receiver noise and scanning while the device
 * is on.
 */
#include "hz9_device.h"

#include "channel_plan.h"
#include "device/basetools.h"
#include "device/code_tables.h"
#include "device/radio_rules.h"
#include "device/waits.h"
#include "station_settings.h"

namespace navlo::gannet {

namespace {
// Settings section names; load_state and store_channel_state must use the same section for each
// key, or a stored value is never read back.
const QString kCtl = QStringLiteral("Controller");
const QString kVhf = QStringLiteral("VHF");
const QString kCtrl = QStringLiteral("CTRL");
const QString kComputer = QStringLiteral("Computer");
}  // namespace

Hz9Device::Hz9Device(DeviceHost& host, Settings& settings, CallLists& lists, ExchangeChannel& channel,
                     TextOutput& text)
    : host_(host), settings_(settings), lists_(lists), channel_(channel), text_(text) {
    // Reading the state here means the getters hold stored values before run starts.
    load_state();
}

// ---- settings ------------------------------------------------------------

void Hz9Device::load_state() {
    device_on_ = settings_.flag("OPTIONS", "POWERON");
    channel_mode_ = gannet::channel_mode(settings_);
    // A stored position outside 1..kPositions is pulled to the nearer end, e.g. 0 becomes 1.
    position_ = std::clamp(settings_.integer(kVhf, "CALL_AKT"), 1, kPositions);
    // Falls back to channel 6 when the stored value is 0 or the channel has no position, e.g. a
    // stored 99 that position_of maps to 0.
    auto channel_or_6 = [this](const char* key) {
        const int ch = settings_.integer(kVhf, key);
        return ch == 0 || position_of(ch) == 0 ? 6 : ch;
    };
    // Index 0 is unused so that channel_mode_ (1 DSC, 2 INT, 3 ATIS) indexes directly; the INT
    // dial channel is always 6.
    call_ch_ = {0, channel_or_6("CALL_SEA"), channel_or_6("CALL_INT"), channel_or_6("CALL_ATIS")};
    dial_ch_ = {0, channel_or_6("DIAL_SEA"), 6, channel_or_6("DIAL_ATIS")};
    high_low_ = settings_.flag(kVhf, "HILO");
    dual_watch_ = settings_.flag(kCtl, "DUALWATCH");
    callon_ = settings_.flag(kCtl, "CALLON");
    for (int mode = 1; mode <= 3; ++mode)
        for (int p = 1; p <= kPositions; ++p) tags_[mode][p] = settings_.flag(kCtrl, tag_key(mode, p));
    own_pos_ = read_own_position(settings_);
    load_address_tables();
}

// Mirrors load_state; dial_ch_[2] is not written because load_state always sets it to 6.
void Hz9Device::store_channel_state() {
    settings_.set_int(kVhf, "CALL_AKT", position_);
    settings_.set_int(kVhf, "CALL_SEA", call_ch_[1]);
    settings_.set_int(kVhf, "CALL_INT", call_ch_[2]);
    settings_.set_int(kVhf, "CALL_ATIS", call_ch_[3]);
    settings_.set_int(kVhf, "DIAL_SEA", dial_ch_[1]);
    settings_.set_int(kVhf, "DIAL_ATIS", dial_ch_[3]);
    settings_.set_flag(kVhf, "HILO", high_low_);
    settings_.set_flag(kCtl, "DUALWATCH", dual_watch_);
    settings_.set_flag(kCtl, "CALLON", callon_);
    for (int mode = 1; mode <= 3; ++mode)
        for (int p = 1; p <= kPositions; ++p) settings_.set_flag(kCtrl, tag_key(mode, p), tags_[mode][p]);
}

// Updates the member and the stored settings together, so a reload gives the same position.
void Hz9Device::set_own_position(const PositionBlock& p) {
    own_pos_ = p;
    navlo::set_own_position(settings_, p);
}

bool Hz9Device::key_click_on() const { return settings_.flag(kComputer, "KeyClick"); }
bool Hz9Device::other_click() const { return settings_.flag(kComputer, "OtherClick"); }
bool Hz9Device::sound_card() const { return settings_.flag(kComputer, "SoundCard"); }
bool Hz9Device::gps() const { return settings_.flag(kCtl, "GPS"); }
QString Hz9Device::own_mmsi() const { return settings_.text(kCtl, "MMSI"); }

// ---- input -----------------------------------------------------------------

void Hz9Device::put_puffer(int code) {
    // The distress key and suppressed feedback give no click; the code is buffered in every case.
    if (code != kDistressKey && !feedback_suppressed_) key_klick();
    keys_.put(std::uint8_t(code));
}

void Hz9Device::key_klick() {
    if (!device_on_ || !key_click_on()) return;
    // Without a sound card a 1700 Hz, 15 ms tone is used; with one, a click still playing is not
    // restarted.
    if (!sound_card()) host_.start_tone(1700, 15);
    else if (!host_.sound_playing(kClickPlayer)) host_.play_sound(kClickPlayer, QStringLiteral("BEEP7.WAV"));
}

void Hz9Device::error_beep() { host_.message_beep(); }

void Hz9Device::sbeep(const QString& name) { host_.play_sound(kBeepPlayer, name + QStringLiteral(".wav")); }

void Hz9Device::hold_down(HoldKey key) {
    Hold& h = holds_[int(key)];
    if (h.active) return;   // keyboard auto-repeat neither ends nor restarts a hold
    // Each new press starts from count 0, and CLR may report one long press again.
    h = Hold{true, host_.now_ms(), 0};
    if (key == HoldKey::Clr) clr_long_sent_ = false;
}

void Hz9Device::hold_up(HoldKey key) {
    Hold& h = holds_[int(key)];
    if (!h.active) return;   // already ended by the timer: the long press was reported then
    h.active = false;
    // Whole seconds from key-down, e.g. a release after 2999 ms counts 2.
    h.count = int((host_.now_ms() - h.down_ms) / 1000);
    switch (key) {
    case HoldKey::Ent:
        // Only a press under 3 s is ENT; a longer one was either taken as the GPS page request in
        // tick_holds or gives nothing.
        if (h.count < 3) put_puffer(kEnt);
        break;
    case HoldKey::Clr:
        // Skipped when tick_holds already sent CLR at 2 s, so one press yields one CLR.
        if (!clr_long_sent_) put_puffer(kClr);
        break;
    // C, S and A give the same code for a short or long press; a long press only delivers it at 2
    // s, and the hold ends then, so this release is not reached.
    case HoldKey::C: put_puffer(kKeyC); break;
    case HoldKey::S: put_puffer(kKeyS); break;
    case HoldKey::A: put_puffer(kKeyA); break;
    }
}

bool Hz9Device::hold_running(HoldKey key) const { return holds_[int(key)].active; }

int Hz9Device::hold_count(HoldKey key) const {
    const Hold& h = holds_[int(key)];
    return h.active ? int((host_.now_ms() - h.down_ms) / 1000) : h.count;
}

// Holds are timed in elapsed milliseconds from the key-down, so a short tap
// never counts as a long press because it happened to cross a full second.
void Hz9Device::tick_holds() {
    const std::int64_t now = host_.now_ms();
    for (int k = 0; k < int(holds_.size()); ++k) {
        Hold& h = holds_[k];
        if (!h.active) continue;
        h.count = int((now - h.down_ms) / 1000);
        switch (HoldKey(k)) {
        case HoldKey::Ent:
            // The 3 s ENT press opens the GPS page only in DSC or ATIS mode on the main screen;
            // otherwise the hold stays active until release.
            if (h.count >= 3 && channel_mode_ != 2 && main_display_) {
                gps_page_requested_ = true;
                h.active = false;
            }
            break;
        case HoldKey::C:
        case HoldKey::S:
        case HoldKey::A:
            if (h.count >= 2) {
                h.active = false;
                put_puffer(HoldKey(k) == HoldKey::C ? kKeyC : HoldKey(k) == HoldKey::S ? kKeyS : kKeyA);
            }
            break;
        case HoldKey::Clr:
            if (h.count >= 2 && !clr_long_sent_) {
                clr_long_sent_ = true;
                put_puffer(kClr);   // arrives while CLR is still held: the long press
            }
            break;
        }
    }
}

void Hz9Device::set_pressed(PanelKey key, bool down) {
    // One bit per PanelKey value, e.g. the third key (H) is bit 4.
    const unsigned bit = 1u << unsigned(key);
    pressed_ = down ? pressed_ | bit : pressed_ & ~bit;
    host_.display_changed();
}

bool Hz9Device::pressed(PanelKey key) const { return pressed_ & (1u << unsigned(key)); }

void Hz9Device::release_all_pressed() {
    pressed_ = 0;
    host_.display_changed();
}

void Hz9Device::request_power_toggle() { commands_.push_back({Command::PowerToggle}); }
void Hz9Device::request_mode_switch() { commands_.push_back({Command::ModeSwitch}); }
// Squelch is applied through the queue because crossing the busy threshold must set the busy
// prefix; volume only feeds the display here.
void Hz9Device::set_squelch(int value) { commands_.push_back({Command::Squelch, std::clamp(value, 0, 30)}); }
void Hz9Device::set_volume(int value) {
    volume_ = std::clamp(value, 0, 30);
    host_.display_changed();
}

void Hz9Device::key_up_down(int direction) {
    key_klick();
    // On the main screen outside the distress wait this is a channel step; elsewhere it reaches
    // the running screen as code 19 or 20.
    if (main_display_ && !distress_waiting_) commands_.push_back({Command::ChannelStep, direction});
    else keys_.put(direction > 0 ? kUp : kDown);
}

void Hz9Device::channel_knob_turned(int value) {
    const int step = knob_detent_step(channel_knob_, value);
    channel_knob_ = value;
    // The knob value is stored even when no detent was crossed, so the next step is measured from
    // it.
    if (step == 0) return;
    key_klick();
    if (main_display_ && !distress_waiting_) commands_.push_back({Command::ChannelStep, step});
    else keys_.put(step < 0 ? kUp : kDown);
}

void Hz9Device::set_black_white(bool on) {
    black_white_ = on;
    display_.request_full_repaint();
    host_.display_changed();
}

// ---- waits -----------------------------------------------------------------

void Hz9Device::pump(int max_wait_ms) {
    // Queued commands make the host return at once, so they are not delayed by the wait.
    host_.pump(commands_.empty() ? max_wait_ms : 0);
    apply_commands();
}

void Hz9Device::apply_commands() {
    while (!commands_.empty()) {
        const Command c = commands_.front();
        commands_.pop_front();
        switch (c.type) {
        case Command::PowerToggle: power_on_off(); break;
        case Command::ModeSwitch:
            if (device_on_) umschaltung_int_atis();   // F6 works on every screen
            break;
        case Command::ChannelStep:
            if (device_on_ && main_display_) {
                // Steps do not wrap: from position 1 a step of -1 gives 0 and is ignored, but the
                // display is still refreshed.
                const int p = position_ + c.value;
                if (p >= 1 && p <= kPositions) change_channel(channel_at(p));
                zeige_display();
            }
            break;
        case Command::Squelch: {
            // busy() is squelch below 11, so e.g. 15 to 8 opens the squelch and sets the busy
            // prefix; 15 to 20 changes nothing shown.
            const bool was_busy = busy();
            squelch_ = c.value;
            if (device_on_ && was_busy != busy()) set_busy_prefix();
            host_.display_changed();
            break;
        }
        }
    }
}

// Also true for a pending call so get_key returns to let the call be received; the waits use
// stopped() and run through calls.
bool Hz9Device::interrupted() const { return closing_ || !device_on_ || channel_.call_pending(); }

// The waits apply what the window queued (power off ends them at once).
void Hz9Device::wait_seconds(int n) {
    navlo::wait_seconds(host_, n, [this] {
        apply_commands();
        return stopped();
    });
}

void Hz9Device::wait_ms(int n) {
    navlo::wait_ms(host_, n, [this] {
        apply_commands();
        return stopped();
    });
}

void Hz9Device::tone(int frequency_hz, int duration_ms) {
    host_.start_tone(frequency_hz, duration_ms);
    wait_ms(duration_ms);
}

bool Hz9Device::keypressed() { return !keys_.empty(); }

std::uint8_t Hz9Device::readkey() { return keys_.take(); }

std::uint8_t Hz9Device::get_key() {
    current_key_ = 0;
    while (!keypressed() && !interrupted()) pump(500);
    // When the device is off, 0 is returned and any buffered code stays until the main loop clears
    // the buffer.
    if (keypressed() && device_on_) current_key_ = readkey();
    return current_key_;
}

// ---- power -----------------------------------------------------------------

void Hz9Device::power_on_off() {
    device_on_ = !device_on_;
    set_line(7, QString());
    set_line(8, QString());
    if (device_on_) {
        main_display_ = true;
        scanning_ = false;
        // Holding or pressing C while switching on opens the set-mode menu instead of the start-up
        // pause.
        set_mode_at_startup_ = hold_running(HoldKey::C) || pressed(PanelKey::C);
        // power_on_startup runs from the main loop rather than here, so its menu or wait runs
        // outside apply_commands.
        startup_pending_ = true;
        display_.request_full_repaint();
        if (busy()) set_busy_prefix();
    } else {
        PositionBlock p = own_pos_;
        p.lat = -1;   // the position is not known after a power cycle
        set_own_position(p);
        host_.stop_sound(kNoisePlayer);
        host_.receiver_noise(false);
        noise_playing_ = false;
        gps_page_requested_ = gps_page_shown_ = false;
    }
    zeige_display();
    host_.display_changed();
}

void Hz9Device::power_on_startup() {
    startup_pending_ = false;
    // The flag is cleared first so a later power cycle does not reopen the menu.
    if (set_mode_at_startup_) {
        set_mode_at_startup_ = false;
        set_mode_menu();
        reset_display();
        main_display_ = true;
    } else {
        wait_seconds(2);   // the start-up pause; ends early when switched off again
    }
}

// ---- main loop ---------------------------------------------------------------

void Hz9Device::run(const QString& exchange_dir) {
    running_ = true;
    // The tables are sorted and the controller reset before the exchange opens and the first
    // screen is shown.
    reset_controller();
    sort_adress_tab();
    sort_group_tab();
    reset_display();
    if (!channel_.available()) channel_.open_exchange(exchange_dir);
    main_display_ = true;
    while (!closing_) main_loop_step();
    // Reached only after set_closing; the exchange is closed even if it was open before run.
    channel_.close_exchange();
    running_ = false;
}

void Hz9Device::main_loop_step() {
    // Commands first, so a queued power toggle decides which branch this step takes.
    apply_commands();
    if (startup_pending_ && device_on_) power_on_startup();
    if (!device_on_) {
        reset_controller();
        keys_.clear();
        // Switched off: all 8 lines become 20 spaces, the channel number is hidden, and the step
        // idles for up to 1 s.
        for (int l = 1; l <= 8; ++l) set_line(l, spaces(20));
        main_display_ = true;
        vhf_number_ = -1;
        pump(1000);
        return;
    }
    if (gps_page_requested_) {
        // The GPS page is drawn once at once, then redrawn on the same refresh time as the main
        // screen.
        if (!gps_page_shown_ || host_.now_ms() >= next_main_refresh_ms_) show_gps_page();
    } else if (host_.now_ms() >= next_main_refresh_ms_) {
        show_main_display();
    }
    // One event per step, in this order: a buffered key, a pending call, calls held back during
    // the distress alert (not while it still waits), else a 500 ms idle pump.
    if (keypressed()) {
        if (gps_page_shown_) {
            gps_page_requested_ = gps_page_shown_ = false;
            reset_display();
            show_main_display();
        }
        current_key_ = readkey();
        handle_main_key(current_key_);
    } else if (channel_.call_pending()) {
        gps_page_requested_ = gps_page_shown_ = false;   // a call leaves the GPS page as a key does
        main_display_ = false;
        receive_call();
        reset_display();
        main_display_ = true;
        show_main_display();
    } else if (!held_back_.empty() && !distress_waiting_) {
        gps_page_requested_ = gps_page_shown_ = false;
        main_display_ = false;
        announce_held_back();
        reset_display();
        main_display_ = true;
        show_main_display();
    } else {
        pump(500);
    }
}

void Hz9Device::handle_main_key(std::uint8_t code) {
    switch (code) {
    case kDistressKey: distress_alert(); break;
    case kMenu: {
        main_display_ = false;
        in_menu_ = true;
        if (channel_mode_ == 1) dsc_menu();
        else reduced_menu();
        in_menu_ = false;
        main_display_ = true;
        // A menu that ended on the distress key leaves that key in current_key_, and the alert is
        // raised here.
        if (current_key_ == kDistressKey && device_on_ && !closing_) distress_alert();
        break;
    }
    case kKeyH: stop_scan(); break;
    case kKeyL: key_l(); break;
    case kKeyC: key_c(); break;
    case kKeyA: key_a(); break;
    case kKeyS: key_s(); break;
    default: break;
    }
    // Codes 13 to 15 and MENU rebuild the whole main screen; other keys only refresh it.
    if ((code >= kDistressKey && code <= 15) || code == kMenu) {
        reset_display();
        main_display_ = true;
    }
    if (device_on_) show_main_display();
}

// ---- fast timer ----------------------------------------------------------------

void Hz9Device::sync_clock_and_station() {
    const std::int64_t now = host_.now_ms();
    // Offset of wall milliseconds over monotonic ones, e.g. monotonic ending 900 and wall 100 give
    // -800.
    wall_offset_ms_ = host_.wall_clock().time().msec() - now % 1000;
    next_sync_ms_ = now + 1000;
    station_ = Station{own_mmsi(), settings_.flag(kComputer, "RX_AC"), identities(grp_), true};
}

void Hz9Device::tick() {
    if (!device_on_) return;
    if (host_.now_ms() >= next_sync_ms_) sync_clock_and_station();
    // The second modulo keeps a negative sum in 0..999; below 500 is the first blink half.
    const bool first_half = ((host_.now_ms() + wall_offset_ms_) % 1000 + 1000) % 1000 < 500;
    if (first_half != blink_first_half_) {
        blink_first_half_ = first_half;
        // Repaint only when something blinks: the cursor, flagged lines, the programmed channel number.
        if (display_.cursor_active() || display_.any_blink() || call_programming_) host_.display_changed();
    }
    tick_holds();
    station_.dsc_mode = channel_mode_ == 1;
    channel_.poll_exchange(station_);
    if (distress_waiting_) distress_wait_tick();
    noise_tick();
    // A scan step at most every 200 ms, only on the main screen with the squelch closed.
    if (scanning_ && main_display_ && !busy() && host_.now_ms() - last_scan_ms_ > 200) scan_step();
}

void Hz9Device::noise_tick() {
    // Noise only while busy; with a sound card the host noise is turned off and the noise file is
    // looped.
    if (!busy()) return;
    if (sound_card()) {
        host_.receiver_noise(false);   // the sound card was switched on meanwhile
        if (!host_.sound_playing(kNoisePlayer)) host_.play_sound(kNoisePlayer, QStringLiteral("Rauschen.wav"), true);
        noise_playing_ = true;
    } else {
        host_.receiver_noise(true);
    }
}

Hz9Device::Background Hz9Device::background() const {
    // Off wins over black-and-white, which wins over the distress flash colour.
    if (!device_on_) return Background::Off;
    if (black_white_) return Background::White;
    return distress_flash_yellow_ ? Background::Yellow : Background::Amber;
}

int Hz9Device::shown_channel_number() const {
    if (!device_on_ || in_menu_ || !main_display_ || gps_page_shown_) return -1;
    // Hidden in the first blink half while the call channel is being programmed, so the number
    // blinks.
    if (call_programming_ && blink_first_half_) return -1;
    return vhf_number_;
}

}  // namespace navlo::gannet
