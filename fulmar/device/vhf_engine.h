// The VHF-DSC engine that fulmar and petrel share: the controller's and the
// radio's device state, the call lists, the position record and the tables.
// It never touches windows: its input comes through request_*(), which only
// queue a command, run at the engine's next pump (as every other input of a
// device engine); sounds go through the host's players.
//
// The device loop of the controller comes later; for now run() waits in the
// host until the program closes.
#pragma once

#include "variant.h"

#include "device/call_lists.h"
#include "device/device_host.h"
#include "device/exchange.h"
#include "device/settings.h"

#include <QStringList>
#include <deque>

namespace navlo::fulmar {

// The device state the controller and the radio share.
struct VhfState {
    bool power_on = false;
    bool closing = false;
    bool distress_hold = false;   // a distress alert is being held or repeated
    bool waiting_ack = false;     // an own call or alert waits for its acknowledgement
    bool alarm_on = false;
    bool squelch_open = false;
    bool black_white = false;     // "S/W": white display instead of the variant's colour
};

class VhfEngine {
public:
    VhfEngine(const Variant& variant, DeviceHost& host, Settings& settings, ExchangeChannel& channel);

    // Waits in the host until the program closes, running queued commands.
    void run();
    bool running() const { return running_; }
    void set_closing() { state_.closing = true; }

    // The fast timer's work: while the device is on and no call is pending,
    // the exchange file is read until a call for this station is found.
    void tick();

    // ---- input from the windows: queued, run at the next pump ----
    void request_power(bool on);
    void request_power_toggle();
    void request_radio_key(int code);
    void request_knob_step(int steps);
    // Runs what is queued now; the host's pump is the other caller.
    void apply_commands();
    // "S/W" only changes what the windows paint.
    void set_black_white(bool on) { state_.black_white = on; }

    // ---- sounds ----
    void sbeep(const QString& name);   // name + ".wav" on the beep player
    void start_alarm();                // "Beep6.wav", looping, on the alarm player
    void stop_alarm();
    void set_noise(bool on);           // "Rauschen.wav" on the noise player
    void key_click();                  // "BEEP7.WAV" on the click player

    // ---- state ----
    const Variant& variant() const { return variant_; }
    DeviceHost& host() { return host_; }
    Settings& settings() { return settings_; }
    ExchangeChannel& channel() { return channel_; }
    VhfState& state() { return state_; }
    const VhfState& state() const { return state_; }
    bool power_on() const { return state_.power_on; }
    CallLists& lists() { return lists_; }
    const CallLists& lists() const { return lists_; }
    // The own position record, degrees x 100 + minutes.
    const PositionBlock& own_position() const { return own_position_; }
    void set_own_position(const PositionBlock& p);
    const QStringList& addresses() const { return addresses_; }
    const QStringList& groups() const { return groups_; }
    int distress_nature() const { return distress_nature_; }
    // The radio's last key and knob position, until the radio's own logic takes them.
    int last_radio_key() const { return last_radio_key_; }
    int knob_position() const { return knob_position_; }
    // What the frame stores at program end: position record, "DIST_NAT" and the tables.
    void store_state();

private:
    struct Command {
        enum Type { Power, PowerToggle, RadioKey, KnobStep } type;
        int value = 0;
    };
    void switch_power(bool on);

    const Variant& variant_;
    DeviceHost& host_;
    Settings& settings_;
    ExchangeChannel& channel_;
    VhfState state_;
    CallLists lists_;
    PositionBlock own_position_;
    QStringList addresses_, groups_;
    int distress_nature_ = 1;
    int last_radio_key_ = 0;
    int knob_position_ = 0;
    std::deque<Command> commands_;
    bool running_ = false;
};

}  // namespace navlo::fulmar
