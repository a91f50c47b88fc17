// The VHF radio beside the controller as a plain model: the channel it
// shares with the device engine, its keys, knobs, lamps, the channel entry
// and dual watch. A timer of the window calls tick() at the channel-entry
// delay; tests call it directly. Every change that alters what the radio
// shows calls the `changed` hook once.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace navlo::skua {

// Keys of the radio: 1..9 the digits, then "0", SHIFT and "16".
enum RadioKey : int { kRadioDigit0 = 10, kRadioShift = 11, kRadio16 = 12 };
inline constexpr int kRadioKeyCount = 12;
inline constexpr int kKnobUp = 15;

// The channel-entry delay from "OPTIONS"/"CH_DELAY": below 50 ms, or no
// number, it is 400 ms, so that a hand-edited 0 cannot make the timer spin.
int channel_entry_delay_ms(std::optional<std::int64_t> stored);
// A stored knob value: 0 stays 0, anything else is up.
inline int knob_value(std::optional<std::int64_t> stored, int fallback) {
    return stored.value_or(fallback) == 0 ? 0 : kKnobUp;
}

class RadioModel {
public:
    // `channel` is the engine's radio channel, shared and changed by both.
    RadioModel(std::uint8_t& channel, int volume, int squelch);

    void set_changed_hook(std::function<void()> hook) { changed_ = std::move(hook); }

    // A key of the radio pressed (only while the volume is up).
    void press_key(int key);
    // One tick of the channel-entry timer: ends an entry, steps dual watch.
    void tick();
    // Press-to-talk held or released; the engine lights "Tx" the same way.
    void set_press_to_talk(bool held);
    void set_transmitting(bool on);
    // Knob clicks: the volume goes off (with dual watch, U.S. mode and low
    // power) or up again; the squelch opens or closes.
    void toggle_volume();
    void toggle_squelch();
    // The engine changed the channel, or the window is about to show it:
    // a shown channel other than 16 becomes the working channel.
    void show_led();
    // At paint: a channel of 0 or of 100 and more becomes 1, unless an entry
    // is still under way (a lone 0 waits to become the previous channel).
    void normalise_channel();

    int channel() const { return channel_; }
    int working_channel() const { return working_channel_; }
    int previous_channel() const { return previous_channel_; }
    int volume() const { return volume_; }
    int squelch() const { return squelch_; }
    // The squelch is open and the volume up: the radio hisses.
    bool noise() const { return squelch_ > 0 && volume_ > 0; }
    bool shift_pending() const { return shift_pending_; }
    bool dual_watch() const { return dual_watch_; }
    bool low_power() const { return low_power_; }
    bool us_mode() const { return us_mode_; }
    bool transmitting() const { return transmitting_; }
    bool entry_under_way() const { return ticks_since_digit_ < kEntryEndTick; }

private:
    static constexpr int kEntryEndTick = 9;     // the entry is checked on this tick
    static constexpr int kTicksCounted = 10;
    static constexpr int kSecondDigitTicks = 7; // a digit within this many ticks is the units
    static constexpr int kWatchPhases = 8;      // 7 ticks on the working channel, 1 on 16

    void end_entry();
    void step_dual_watch();
    void changed();

    std::uint8_t& channel_;
    int working_channel_;
    int previous_channel_ = 1;
    int volume_, squelch_;
    bool shift_pending_ = false;
    bool dual_watch_ = false;
    bool low_power_ = false;
    bool us_mode_ = false;
    bool transmitting_ = false;
    int ticks_since_digit_ = kTicksCounted;
    int watch_phase_ = 0;
    std::function<void()> changed_;
};

}  // namespace navlo::skua
