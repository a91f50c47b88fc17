/*
 * Models a VHF radio's channel, its keypad entry, dual watch and its volume and squelch knobs.
 * channel_ refers to a byte owned by the caller, so every change of channel is written straight
 * into it. press_key handles the keys and tick drives time: tick ends a digit entry after
 * kEntryEndTick ticks and steps dual watch between the working channel and 16. Every change goes
 * through changed, which first updates the working channel and then notifies the callback when one
 * is set.
 */
#include "radio_model.h"

namespace navlo::skua {

namespace {
constexpr int kDefaultDelayMs = 400, kShortestDelayMs = 50;
constexpr int kCallingChannel = 16;
}  // namespace

int channel_entry_delay_ms(std::optional<std::int64_t> stored) {
    // A missing value, or one outside 50 to 60000 ms, gives 400; for example, 30 gives 400.
    if (!stored || *stored < kShortestDelayMs || *stored > 60'000) return kDefaultDelayMs;
    return int(*stored);
}

RadioModel::RadioModel(std::uint8_t& channel, int volume, int squelch)
    : channel_(channel), working_channel_(channel), volume_(volume), squelch_(squelch) {}

void RadioModel::changed() {
    show_led();
    if (changed_) changed_();
}

void RadioModel::show_led() {
    // The working channel follows every channel except 16, so dual watch and press-to-talk return
    // to the last other channel.
    if (channel_ != kCallingChannel) working_channel_ = channel_;
}

void RadioModel::normalise_channel() {
    // While digits are still being entered the channel is left alone; otherwise 0 or any value of
    // 100 and above becomes 1.
    if (!entry_under_way() && (channel_ == 0 || channel_ >= 100)) channel_ = 1;
}

void RadioModel::press_key(int key) {
    // With the volume at 0 the radio ignores every key, and numbers outside 1 to kRadioKeyCount
    // are ignored as well.
    if (volume_ == 0 || key < 1 || key > kRadioKeyCount) return;
    if (shift_pending_) {
        shift_pending_ = false;
        // After shift, only 6, 8 and 9 toggle a setting; any other key just cancels the shift.
        // Toggling dual watch also restarts its cycle.
        switch (key) {
        case 6:
            dual_watch_ = !dual_watch_;
            watch_phase_ = 0;
            break;
        case 8: us_mode_ = !us_mode_; break;
        case 9: low_power_ = !low_power_; break;
        default: break;
        }
        changed();
        return;
    }
    if (key == kRadio16) {
        channel_ = kCallingChannel;
        dual_watch_ = false;
    } else if (key == kRadioShift) {
        shift_pending_ = true;
    } else {
        const int digit = key == kRadioDigit0 ? 0 : key;
        // Example: pressing 1 and then 2 within kSecondDigitTicks gives 12; pressing 2 after that
        // wait gives 2. Only the last digit is kept as tens, so 12 followed quickly by 3 gives 23.
        channel_ = std::uint8_t(ticks_since_digit_ > kSecondDigitTicks ? digit : (channel_ % 10) * 10 + digit);
        ticks_since_digit_ = 0;
    }
    changed();
}

void RadioModel::tick() {
    if (ticks_since_digit_ < kTicksCounted) {
        ++ticks_since_digit_;
        // The counter stops at kTicksCounted, so end_entry runs once for each entry.
        if (ticks_since_digit_ == kEntryEndTick) end_entry();
    }
    step_dual_watch();
}

// Channels 29..59 and 90 and above do not exist: their tens digit stays.
void RadioModel::end_entry() {
    int c = channel_;
    // Example: 35 becomes 3 and 95 becomes 9; a 0 left at this point brings back the previous
    // channel.
    if ((c >= 29 && c <= 59) || c >= 90) c /= 10;
    if (c == 0) c = previous_channel_;
    previous_channel_ = c;
    channel_ = std::uint8_t(c);
    if (c == kCallingChannel) dual_watch_ = false;
    changed();
}

// A call heard on 16 (the noise of an open squelch) holds the radio there.
void RadioModel::step_dual_watch() {
    // Dual watch pauses while transmitting, or while 16 is shown and noise() reports a signal
    // there.
    if (!dual_watch_ || transmitting_ || (channel_ == kCallingChannel && noise())) return;
    if (watch_phase_ == 0) {
        channel_ = std::uint8_t(working_channel_);
        changed();
    }
    if (watch_phase_ == kWatchPhases - 1) {
        channel_ = kCallingChannel;
        watch_phase_ = 0;
        changed();
        return;
    }
    ++watch_phase_;
}

void RadioModel::set_press_to_talk(bool held) {
    // Pressing to talk moves the radio to the working channel before it transmits.
    if (held) channel_ = std::uint8_t(working_channel_);
    set_transmitting(held);
}

void RadioModel::set_transmitting(bool on) {
    transmitting_ = on;
    changed();
}

void RadioModel::toggle_volume() {
    volume_ = volume_ > 0 ? 0 : kKnobUp;
    // Turning the volume down also switches off dual watch, US mode and low power.
    if (volume_ == 0) dual_watch_ = us_mode_ = low_power_ = false;
    changed();
}

void RadioModel::toggle_squelch() {
    squelch_ = squelch_ > 0 ? 0 : kKnobUp;
    changed();
}

}  // namespace navlo::skua
