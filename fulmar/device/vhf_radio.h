// The VHF radio beside the DSC controller: two channel plans, the channel
// with its number and four text lines, the keys and knobs of its front, and
// the call channel a long press of Call programs. It is part of the VHF-DSC
// engine: its input arrives through the engine's command queue, its timer
// work runs in the engine's tick(), and the controller drives it through
// the functions of the "controller" block (channel changes after calls, the
// lines written while a call is sent).
#pragma once

#include "device/text_display.h"

#include <array>
#include <cstdint>

namespace navlo::fulmar {

class VhfEngine;

enum class RadioKey { Power, Dual, ScanTag, Dial, Call, HiLo, Dimmer, Ch16 };
inline constexpr int kRadioKeys = 8;

// One input of the radio window.
struct RadioInput {
    enum Kind {
        Press,          // the left button went down on a key
        Release,        // ... and up again; value 1: over the key (a click)
        Latch,          // another button on Dial or HI/LO: latched or released
        Volume,         // a knob's new position (value)
        Squelch,
        ChannelKnob,
        Step,           // cursor up (value 1) or down (-1)
    } kind;
    RadioKey key = RadioKey::Power;
    int value = 0;

    // A knob's position or a step, which concern no key.
    static RadioInput of_value(Kind kind, int value) { return {kind, RadioKey::Power, value}; }
};

// What the two radios built on this model do differently.
struct RadioRules {
    int squelch_open_below;
    int volume_start, squelch_start, channel_knob_start;   // knob positions of a new radio
    bool volume_sets_output;   // false: VOL only moves its mark
    // A key acts when its button goes down (not on the click), and while the
    // device is off only POWER acts.
    bool keys_act_on_press;
};
inline constexpr RadioRules kFulmarRadio{40, 100, 100, 15, true, false};
inline constexpr RadioRules kPetrelRadio{11, 15, 15, 0, false, true};

// DIMMER: the green of the LCD colour rises by 10 while below 213, else it
// starts again at 153; red and blue stay.
std::uint32_t dimmed(std::uint32_t rgb);

class VhfRadio {
public:
    static constexpr int kLines = 4, kColumns = 12;
    static constexpr int kTimerMs = 100;
    // Fulmar's knob positions of a new radio.
    static constexpr int kVolumeStart = kFulmarRadio.volume_start, kSquelchStart = kFulmarRadio.squelch_start,
                         kChannelKnobStart = kFulmarRadio.channel_knob_start;

    // Reads the call channels and HI/LO and puts the radio on the
    // international call channel with "CALL" shown.
    explicit VhfRadio(VhfEngine& engine);

    void apply(const RadioInput& in);
    // The device was switched on or off.
    void power_switched(bool on);
    // The radio's own timer: call programming, scanning and the digits'
    // blinking every 100 ms, whether the device is on or off.
    void tick(std::int64_t now_ms);
    // "CALL_SEA", "CALL_ATIS" and "HILO", written when the program ends.
    void store_settings();

    // ---- used by the controller ----
    bool int_mode() const { return int_mode_; }
    // Selects a channel of the active plan (70 also in the international
    // plan, shown on the place of 69); any other number changes nothing.
    void change_channel(int channel);
    // The channel from the index: the number, lines 2..4 and the digits.
    void show_channel();
    void umschaltung_int_atis();
    void step(int direction);
    void key_klick();
    void set_line(int line, const QString& text) { display_.set_line(line, text); }
    QString line(int line) const { return display_.line(line); }
    // Overwrites the start of a line ("TX" over "BUSY").
    void insert(int line, const QString& text) { display_.insert(line, text, int(text.size())); }
    // The digits show this number instead of the channel (70 while a call
    // is sent) until show_channel(); -1: the channel.
    void set_digits_override(int number);
    // Draws lines and digits.
    void zeige_vhf();
    // Another station talks on this channel (petrel's voice link): line 1
    // begins with "BUSY" as with an open squelch, until it ends.
    void set_voice_busy(bool busy);
    bool voice_busy() const { return voice_busy_; }

    // ---- what the window shows ----
    const TextDisplay& display() const { return display_; }
    int number() const { return number_; }
    int shown_number() const { return digits_override_ >= 0 ? digits_override_ : number_; }
    // False in milliseconds 0..399 while the call channel is programmed.
    bool digits_shown() const { return !programming_ || digits_phase_on_; }
    bool shown_down(RadioKey k) const { return keys_[int(k)].down || keys_[int(k)].latched; }
    int volume() const { return volume_; }
    int squelch() const { return squelch_; }
    int channel_knob() const { return channel_knob_; }
    const RadioRules& rules() const { return rules_; }

    // ---- state ----
    int call_channel(bool international) const { return call_channel_[plan(international)]; }
    int last_dialled(bool international) const { return last_dialled_[plan(international)]; }
    bool high_low() const { return high_low_; }
    bool ch16_high() const { return ch16_high_; }
    bool dual_watch() const { return dual_; }
    bool scanning() const { return scanning_; }
    bool programming() const { return programming_; }
    bool call_tone_on() const { return call_phase_ == CallPhase::Tone; }

private:
    enum class CallPhase { Up, Held, Tone, Programmed };
    struct KeyShown {
        bool down = false;
        bool latched = false;
    };
    static int plan(bool international) { return international ? 0 : 1; }
    bool on() const;
    bool waiting_ack() const;
    bool held(RadioKey k) const { return shown_down(k); }
    void press(RadioKey k);
    void release(RadioKey k, bool inside);
    void click(RadioKey k);
    void latch(RadioKey k);
    void hi_lo();
    void dial();
    void call_pressed();
    void call_released();
    void call_timer(std::int64_t now_ms);
    void set_squelch(int position);
    void set_volume(int position);
    void turn_channel_knob(int position);
    void show_call_mark();
    void show_busy();
    void redraw();

    VhfEngine& engine_;
    const RadioRules& rules_;
    TextDisplay display_{kLines, kColumns};
    bool int_mode_ = true;
    int index_ = 1;
    int number_ = 1;
    std::array<int, 2> last_dialled_{6, 6};
    std::array<int, 2> call_channel_{6, 6};
    bool high_low_ = false;
    bool ch16_high_ = true;
    bool dual_ = false;
    bool scanning_ = false;
    bool programming_ = false;
    int digits_override_ = -1;
    std::array<KeyShown, kRadioKeys> keys_{};
    CallPhase call_phase_ = CallPhase::Up;
    std::int64_t call_down_ms_ = 0;
    std::int64_t next_timer_ms_ = -1;
    bool digits_phase_on_ = true;
    int volume_, squelch_, channel_knob_;
    bool click_file_ = false;
    bool voice_busy_ = false;
};

}  // namespace navlo::fulmar
