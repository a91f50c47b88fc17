#include "vhf_engine.h"

#include "device/code_tables.h"
#include "device/station_tables.h"
#include "device/waits.h"

namespace navlo::fulmar {

namespace {
const QString kCtl = QStringLiteral("Controller");
const char* const kComputer = "Computer";

constexpr int kAlarmPulseCardMs = 2500;   // "Beep4" through the sound card
constexpr int kAlarmPulseToneMs = 400;    // 40 ms tones, 100 and 700 Hz in turn
}  // namespace

VhfEngine::VhfEngine(const Variant& variant, DeviceHost& host, Settings& settings, ExchangeChannel& channel)
    : variant_(variant), host_(host), settings_(settings), channel_(channel) {
    state_.lcd_rgb = variant_.display_rgb;
    own_position_ = read_own_position(settings_);
    addresses_ = load_address_table(settings_, TableKind::Addresses);
    groups_ = load_address_table(settings_, TableKind::Groups);
    if (variant_.reads_distress_nature) {
        // It indexes the nature table and goes into every alert: a damaged value is taken as "Undesignated".
        const int nature = settings_.integer(kCtl, "DIST_NAT");
        distress_nature_ = nature >= 1 && nature <= 12 ? nature : 1;
    }
}

// ---- device loop -------------------------------------------------------------------

void VhfEngine::run() {
    if (state_.closing) return;
    running_ = true;
    if (settings_.flag("OPTIONS", "POWERON")) switch_power(true);
    reset_controller();
    zeige_display();
    sort_adress_tab();
    sort_group_tab();
    reset_display();
    while (!state_.closing) loop_round();
    channel_.close_exchange();
    running_ = false;
}

void VhfEngine::loop_round() {
    apply_commands();
    set_line(1, QStringLiteral("-VHF DSC CONTROLLER-"));
    set_line(3, QStringLiteral("   CH70 WATCHING"));
    if (!state_.power_on) {
        reset_controller();
        zeige_display();
        readkey();   // one key pressed while off is dropped each round
        for (int l = 1; l <= kLines; ++l) set_line(l, QString());
        wait_idle(100);
        return;
    }
    const int next_change_ms = idle_screen();
    zeige_display();
    int key = 0;
    if (keypressed()) {
        key = readkey();   // any key but DISTRESS and CALL is dropped here
        if (key != kDistressKey && key != kCall) return;
    } else if (channel_.call_pending()) {
        key = receive_call();
    } else {
        wait_idle(next_change_ms);
        return;
    }
    // A screen that ends on DISTRESS or CALL hands it back: the alert or the menu starts afresh.
    while ((key == kDistressKey || key == kCall) && state_.power_on && !state_.closing) key = start_screen(key);
    reset_display();   // the main screen is drawn again at once
}

// The host's pump returns after every event (the fast timer among them), so
// the idle wait goes on pumping until its time is up or something the loop
// reacts to happened: the main screen is built only when it may change.
void VhfEngine::wait_idle(int ms) {
    const bool power = state_.power_on;
    const std::int64_t until = host_.now_ms() + ms;
    for (std::int64_t left = ms; left > 0; left = until - host_.now_ms()) {
        pump(int(left));
        if (keypressed() || channel_.call_pending() || state_.closing || state_.power_on != power) return;
    }
}

int VhfEngine::start_screen(int key) {
    reset_display();
    if (key == kDistressKey) {
        ++screen_runs_[int(Screen::DistressAlert)];
        return distress_alert(distress_nature_);
    }
    ++screen_runs_[int(Screen::MainMenu)];
    return main_menu();
}

// ---- commands and power --------------------------------------------------------------

void VhfEngine::pump(int max_wait_ms) {
    host_.pump(commands_.empty() ? max_wait_ms : 0);
    apply_commands();
}

void VhfEngine::request_power(bool on) { commands_.push_back({Command::Power, on ? 1 : 0}); }
void VhfEngine::request_power_toggle() { commands_.push_back({Command::PowerToggle}); }
void VhfEngine::request_radio(const RadioInput& in) { commands_.push_back({Command::Radio, 0, in}); }

void VhfEngine::apply_commands() {
    while (!commands_.empty()) {
        const Command c = commands_.front();
        commands_.pop_front();
        switch (c.type) {
        case Command::Power: switch_power(c.value != 0); break;
        case Command::PowerToggle: switch_power(!state_.power_on); break;
        case Command::Radio: radio_.apply(c.radio); break;
        }
    }
}

void VhfEngine::switch_power(bool on) {
    if (on == state_.power_on) return;
    state_.power_on = on;
    if (on) {
        if (variant_.power_on_skips_exchange) {
            // Calls sent while the device was off are not heard afterwards.
            channel_.skip_to_end();
            distress_nature_ = 1;
        }
        last_tick_ms_ = -1;
        next_station_refresh_ms_ = 0;
        reset_display();
    } else {
        set_alarm(false);
        host_.stop_sound(kAlarmPlayer);
        host_.stop_sound(kNoisePlayer);
    }
    radio_.power_switched(on);
    host_.display_changed();
    if (on_power_switched) on_power_switched(on);
}

void VhfEngine::set_black_white(bool on) {
    state_.black_white = on;
    display_.request_full_repaint();
    host_.display_changed();
}

void VhfEngine::set_lcd_rgb(std::uint32_t rgb) {
    state_.lcd_rgb = rgb;
    display_.request_full_repaint();
    radio_.zeige_vhf();
}

// ---- fast timer ----------------------------------------------------------------------

void VhfEngine::refresh_station() {
    station_.mmsi = settings_.text(kCtl, "MMSI");
    station_.rx_all_calls = settings_.flag(kComputer, "RX_AC");
    station_.groups = identities(groups_).mid(0, kSearchedEntries);
    // Fulmar and petrel listen in both channel plans; only sending is limited to the international one.
    station_.dsc_mode = true;
    const std::int64_t now = host_.now_ms();
    wall_offset_ms_ = host_.wall_clock().time().msec() - int(now % 1000);
    next_station_refresh_ms_ = now + 1000;
}

void VhfEngine::tick() {
    if (in_tick_) return;
    const std::int64_t now = host_.now_ms();
    radio_.tick(now);   // the radio's timer is its own: it runs while the device is off
    if (!state_.power_on) return;
    in_tick_ = true;
    const std::int64_t elapsed = last_tick_ms_ < 0 ? 0 : now - last_tick_ms_;
    last_tick_ms_ = now;
    if (now >= next_station_refresh_ms_) refresh_station();

    const bool second_half = ((now + wall_offset_ms_) % 1000 + 1000) % 1000 >= 500;
    if (second_half != blink_second_half_) {
        blink_second_half_ = second_half;
        if (display_.cursor_active() || display_.any_blink()) host_.display_changed();
    }
    if (!channel_.call_pending()) channel_.poll_exchange(station_);
    alarm_tick(elapsed);
    noise_tick();
    in_tick_ = false;
}

void VhfEngine::alarm_tick(std::int64_t elapsed_ms) {
    if (!state_.alarm_on) {
        alarm_elapsed_ms_ = -1;
        return;
    }
    const bool card = settings_.flag(kComputer, "SoundCard");
    const int period = card ? kAlarmPulseCardMs : kAlarmPulseToneMs;
    // The first pulse sounds at once, then one each period of summed tick time.
    if (alarm_elapsed_ms_ < 0) alarm_elapsed_ms_ = period;
    else alarm_elapsed_ms_ += elapsed_ms;
    if (alarm_elapsed_ms_ < period) return;
    alarm_elapsed_ms_ -= period;
    if (!settings_.flag(kComputer, "OtherClick")) return;
    if (card) host_.play_sound(kAlarmPlayer, QStringLiteral("Beep4.wav"));
    else host_.start_tone(alarm_pulses_ % 2 == 0 ? 100 : 700, 40);
    ++alarm_pulses_;
}

void VhfEngine::noise_tick() {
    if (!state_.squelch_open) return;
    if (settings_.flag(kComputer, "SoundCard")) {
        if (!host_.sound_playing(kNoisePlayer)) host_.play_sound(kNoisePlayer, QStringLiteral("Rauschen.wav"), true);
    } else {
        host_.start_tone(kNoiseTones[std::size_t(host_.random(int(kNoiseTones.size())))], 1 + host_.random(10));
    }
}

// The distress alarm of a waiting screen: "Beep6" again whenever it has
// finished, or every 200 ms 800 Hz for 15 ms, a pause of 20 ms, 300 Hz for 15 ms.
void VhfEngine::distress_alarm_step() {
    if (!settings_.flag(kComputer, "OtherClick")) return;   // silent, but the screen still waits
    const std::int64_t now = host_.now_ms();
    if (settings_.flag(kComputer, "SoundCard")) {
        if (!host_.sound_playing(kAlarmPlayer)) host_.play_sound(kAlarmPlayer, QStringLiteral("Beep6.wav"));
        return;
    }
    if (second_tone_at_ms_ >= 0 && now >= second_tone_at_ms_) {
        host_.start_tone(300, 15);
        second_tone_at_ms_ = -1;
    }
    if (now >= distress_alarm_next_ms_) {
        host_.start_tone(800, 15);
        second_tone_at_ms_ = now + 35;
        distress_alarm_next_ms_ = now + 200;
    }
}

// ---- sounds --------------------------------------------------------------------------

void VhfEngine::sbeep(const QString& name) { host_.play_sound(kBeepPlayer, name + QStringLiteral(".wav")); }

void VhfEngine::set_alarm(bool on) { state_.alarm_on = on; }

void VhfEngine::set_squelch_open(bool open) {
    state_.squelch_open = open;
    if (!open) host_.stop_sound(kNoisePlayer);
}

// ---- state -----------------------------------------------------------------------------

void VhfEngine::set_own_position(const PositionBlock& p) {
    own_position_ = p;
    navlo::set_own_position(settings_, p);
}

void VhfEngine::store_state() {
    navlo::set_own_position(settings_, own_position_);
    settings_.set_int(kCtl, "DIST_NAT", distress_nature_);
    store_address_table(settings_, TableKind::Addresses, addresses_);
    store_address_table(settings_, TableKind::Groups, groups_);
    radio_.store_settings();
}

}  // namespace navlo::fulmar
