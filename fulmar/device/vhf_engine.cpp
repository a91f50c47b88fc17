#include "vhf_engine.h"

#include "device/station_tables.h"

namespace navlo::fulmar {

namespace {
const QString kCtl = QStringLiteral("Controller");
}

VhfEngine::VhfEngine(const Variant& variant, DeviceHost& host, Settings& settings, ExchangeChannel& channel)
    : variant_(variant), host_(host), settings_(settings), channel_(channel) {
    own_position_ = read_own_position(settings_);
    addresses_ = address_table(settings_);
    groups_ = group_table(settings_);
    if (variant_.reads_distress_nature) distress_nature_ = settings_.integer(kCtl, "DIST_NAT");
}

void VhfEngine::run() {
    running_ = true;
    if (settings_.flag("OPTIONS", "POWERON")) switch_power(true);
    while (!state_.closing) {
        host_.pump(50);
        apply_commands();
    }
    running_ = false;
}

void VhfEngine::tick() {
    if (!state_.power_on || channel_.call_pending()) return;
    Station station;
    station.mmsi = settings_.text(kCtl, "MMSI");
    station.rx_all_calls = settings_.flag("Computer", "RX_AC");
    station.groups = groups_.mid(0, 20);
    channel_.poll_exchange(station);
}

void VhfEngine::request_power(bool on) { commands_.push_back({Command::Power, on ? 1 : 0}); }
void VhfEngine::request_power_toggle() { commands_.push_back({Command::PowerToggle}); }
void VhfEngine::request_radio_key(int code) { commands_.push_back({Command::RadioKey, code}); }
void VhfEngine::request_knob_step(int steps) { commands_.push_back({Command::KnobStep, steps}); }

void VhfEngine::apply_commands() {
    while (!commands_.empty()) {
        const Command c = commands_.front();
        commands_.pop_front();
        switch (c.type) {
        case Command::Power: switch_power(c.value != 0); break;
        case Command::PowerToggle: switch_power(!state_.power_on); break;
        case Command::RadioKey: last_radio_key_ = c.value; break;
        case Command::KnobStep: knob_position_ += c.value * variant_.knob_factor; break;
        }
    }
}

void VhfEngine::switch_power(bool on) {
    if (on == state_.power_on) return;
    state_.power_on = on;
    if (on && variant_.power_on_skips_exchange) {
        // Calls sent while the device was off are not heard afterwards.
        channel_.skip_to_end();
        distress_nature_ = 1;
    }
    if (!on) {
        stop_alarm();
        set_noise(false);
    }
    host_.display_changed();
}

void VhfEngine::sbeep(const QString& name) { host_.play_sound(kBeepPlayer, name + QStringLiteral(".wav")); }
void VhfEngine::start_alarm() {
    state_.alarm_on = true;
    host_.play_sound(kAlarmPlayer, QStringLiteral("Beep6.wav"), true);
}
void VhfEngine::stop_alarm() {
    state_.alarm_on = false;
    host_.stop_sound(kAlarmPlayer);
}
void VhfEngine::set_noise(bool on) {
    state_.squelch_open = on;
    if (on) host_.play_sound(kNoisePlayer, QStringLiteral("Rauschen.wav"), true);
    else host_.stop_sound(kNoisePlayer);
}
void VhfEngine::key_click() { host_.play_sound(kClickPlayer, QStringLiteral("BEEP7.WAV")); }

void VhfEngine::set_own_position(const PositionBlock& p) {
    own_position_ = p;
    navlo::set_own_position(settings_, p);
}

void VhfEngine::store_state() {
    navlo::set_own_position(settings_, own_position_);
    settings_.set_int(kCtl, "DIST_NAT", distress_nature_);
    for (int i = 0; i < 70; ++i) {
        const QString n = QString::number(i + 1);
        settings_.set_text(kCtl, "ADRMMSI" + n, addresses_.value(i));
        settings_.set_text(kCtl, "GRPMMSI" + n, groups_.value(i));
    }
}

}  // namespace navlo::fulmar
