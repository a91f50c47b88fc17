// The KV8/KV6 radio: its state, the channel model, and the device pass
// that runs every 10 ms and right after every key. The current screen is
// named by the mask path; screen handlers in one table test it and draw.
// A pass never waits: whatever lasts is a timed state checked on later
// passes. Input arrives as panel events (keys, knob, typed digits).
#pragma once

#include "device/device_host.h"
#include "device/key_buffer.h"
#include "display_list.h"
#include "display_primitives.h"
#include "mask_path.h"
#include "menu_screens.h"
#include "panel_layout.h"
#include "positions.h"
#include "sounds.h"
#include "station.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace navlo::auklet {

// Key codes in the key buffer.
namespace code {
inline constexpr int kNone = -1;            // a key already used in this pass
inline constexpr int kBlank = 32;           // no key
inline constexpr int kEnt = 13, kChannel16 = 16, kSoft1 = 21;
inline constexpr int kLeft = '%', kUp = '&', kRight = '\'', kDown = '(';
inline constexpr int kMenu = 'M', kClear = 'C';
}  // namespace code

// The code a key region sends; 0 for elements with their own logic.
int element_code(Element e);

// The knob's step for a pointer offset from its centre (x right, y down):
// the angle clockwise from the top, -pi..pi, times 7 plus 18.5, halves to even.
int knob_step(double dx, double dy);
// Where the knob mark sits for `step` in a knob control of `width` x `height`.
QPoint knob_mark_centre(int step, int width, int height);

class KvDevice {
public:
    static constexpr int kTickMs = 10;
    static constexpr int kReceiveMs = 1000;
    static constexpr int kMaxRepeats = 16;   // a pass always ends, even if two screens hand over for ever

    KvDevice(DeviceHost& host, Station& station);

    // The first activation of the device window; later calls change nothing.
    void activate();
    bool activated() const { return activated_; }
    // The 10 ms timer: one pass, and the receive step once a second.
    void tick();
    void pass();
    // The receive step of the calls (once per 1000 ms of device time).
    std::function<void()> on_receive;

    // ---- panel events -----------------------------------------------------
    void element_down(Element e);
    void element_up(Element e);
    // Offsets of the pointer from the knob's centre, in window pixels.
    void knob_down(double dx, double dy);
    void knob_move(double dx, double dy);
    void knob_up();
    // A digit typed on the keyboard: no key beep, no press time.
    void type_digit(char digit);
    // A key let go on the keyboard (not an auto-repeat).
    void keyboard_key_released() { key_released_ = true; }
    // F12: back to the channel screen.
    void escape();
    // The receiver noise of an open squelch at program start.
    void start_noise_if_open();

    // ---- state ------------------------------------------------------------
    bool power() const { return power_; }
    bool display_shown() const { return power_ && activated_; }
    const QString& mask_path() const { return mask_.text(); }
    int channel_index() const { return index_; }
    int channel_number() const { return number_; }
    bool on_call_channel() const { return on_call_channel_; }
    bool noise_running() const { return noise_running_; }
    bool scanning() const { return scanning_; }
    bool cover_shown() const { return cover_shown_; }
    bool soft_key_held(int i) const { return soft_held_[i]; }
    int knob_last_step() const { return knob_step_; }
    int page() const { return page_; }
    bool level_screen_shown() const { return level_.has_value(); }
    const DisplayList& display() const { return published_; }
    const TextLines& lines() const { return lines_; }
    std::int64_t display_changes() const { return display_changes_; }
    bool favourite(int index) const;
    // The current channel's name: "NAME" n, or the built-in one.
    QString channel_name() const;
    const AukletPosition& position() const { return position_; }
    // The call last taken over, its sender's display name, and whether its alarm runs.
    const AukletCallRecord& incoming() const { return incoming_; }
    const AukletLogEntry& info_entry() const { return info_entry_; }
    const QString& sender() const { return sender_; }
    bool alarm_on() const { return alarm_on_; }
    // Sends `call` from the current screen: the sending page, then the next screen.
    void send(const AukletCallRecord& call);
    const AukletCallRecord& outgoing() const { return outgoing_; }
    // The own distress: from the hold of the distress key to the end of its sequence.
    bool own_distress() const;
    // The nature the own alert reports (1..11) and when it is repeated next.
    int distress_nature() const { return distress_nature_; }
    std::int64_t next_repetition_ms() const { return distress_deadline_; }
    // A send is under way (its 3 s): keys are dropped and arriving calls wait.
    bool sending() const { return sending_until_ms_ > host_.now_ms(); }
    Settings& settings() { return station_.settings(); }

    // ---- for tests and the menus that come later ----------------------------
    void set_mask_path(const QString& s) { mask_.set(s); }
    void select_index(int index);

private:
    friend class MenuScreens;   // the menus are screens of the same pass

    // One handler of the screen table: it runs when `applies` says so.
    struct Screen {
        bool (*applies)(const KvDevice&);
        void (KvDevice::*run)();
    };
    static std::span<const Screen> screens();

    std::uint8_t take_key();
    void append_code(int code);
    bool play(Sound s) { return play_sound(host_, station_.settings(), s); }
    bool play_from_start(Sound s);
    void stop(Sound s) { stop_sound(host_, s); }
    void set_power(bool on);
    void knob_power_hold();
    void run_screens();
    void publish();
    int group() const { return station_.channel_group(); }
    bool kv8() const;
    std::int64_t since(std::int64_t t) const { return host_.now_ms() - t; }
    // Seconds since `t`, halves to even, as the timed screens count them.
    std::int64_t whole_seconds_since(std::int64_t t) const;

    // Channel model.
    void go_to_channel16();
    void go_to_call_channel();
    int call_channel_index() const;
    const char* call_channel_key() const;
    void step_channel(int step);
    void set_favourite(int index, bool on);
    bool high_power_shown() const;
    void set_noise(bool on);
    void channel16_hold();
    void scan_step();

    struct StartLine {
        int line;
        QString text;
        const char* bold;   // attribute line
    };
    // Lines of a start screen (and the version in line 7); the next start screen follows.
    void show_start_screen(std::initializer_list<StartLine> lines, const char* next);

    // Screens (the table's handlers).
    void start_screen1();
    void start_screen2();
    void start_screen3();
    void channel16_code();
    void channel_screen();
    void menu_key();
    void menu_screens() { menus_.run(); }
    void volume_screen();
    void squelch_screen();
    void mchannel_screen();
    void rx_screen();
    void pa_screen();
    void horn_screen();
    void horn_beep_screen();
    void aqua_screen();
    void chan_screen();
    void setstern_screen();
    void setstern_flag_screen();
    void setstern_play_screen();
    void setcallchannel1_screen();
    void setcallchannel2_screen();
    // Up/down on a 0..20 setting; true when the value changed.
    bool level_step(const char* setting);
    void show_level(const char* label, const char* setting, bool speaker);
    void leave_to_channel_screen();
    // "ENT replaces it by ...": the last segment becomes `segment`.
    void replace_last(const QString& segment);
    bool closes_after_idle();
    bool any_soft_key_held() const;
    bool key_is_up() const { return key_ == code::kUp || key_ == code::kRight; }
    bool key_is_down() const { return key_ == code::kDown || key_ == code::kLeft; }
    void use_key() { key_ = code::kNone; }
    void draw_function_frame(const char* title, int title_x, PictureId picture, const QRect& into, const char* band);

    // Received calls.
    void receive();
    void take_call(const AukletCallRecord& call);
    void stop_alarm_off_receive();
    QString elapsed_text(std::int64_t since_ms) const;
    QStringList alarm_lines() const;
    void receive_screen();
    void receive1_screen();
    void ack_able_screen();
    void ack_unable_screen();
    void receive_test_screen();
    void accepted_screen();
    void draw_channel_boxes(int channel);
    void draw_soft_key_band(const QString& band);
    bool exit_key();   // soft key 1 or CLEAR: the channel screen
    void begin_send();
    void send_screen();
    void wfa_screen();
    QString group_name(const QString& mmsi) const;

    // The own distress (distress_screens.cpp).
    AukletCallRecord own_alert(bool cancel) const;
    bool acknowledges_own_distress(const AukletCallRecord& call) const;
    void distress_hold_screen();
    void distress_wait_screen();
    void distress_pause_screen();
    void distress_cancel_screen();
    void distress_cancel2_screen();
    void draw_distress_page(const QString& title, std::initializer_list<QString> lines);

    void draw_channel_screen();
    void channel_soft_key(int key);
    std::vector<BandLabel> channel_band() const;

    DeviceHost& host_;
    Station& station_;

    bool activated_ = false;
    bool power_ = false;
    bool in_pass_ = false;
    KeyRing<256> keys_;     // 255 codes wait at most
    int key_ = code::kBlank;
    MaskPath mask_;
    std::int64_t press_ms_ = 0;   // press time of the last key
    bool key_released_ = true;    // the next key records a new press time
    std::int64_t ref_ms_ = 0;     // reference time of the timed screens (and the knob push)
    std::int64_t next_receive_ms_ = 0;

    // Knob.
    int knob_mode_ = 0;           // 0 idle, 1 turning, 2 pushed
    bool push_running_ = false;   // a push that may still toggle power
    int knob_step_ = 0;
    int push_count_ = 0;

    std::array<bool, 4> soft_held_{};
    int ch16_mode_ = 0;           // 0 idle, 1 pressed on the channel screen, 2 used
    std::int64_t ch16_press_ms_ = 0;
    bool cover_shown_ = false;
    std::int64_t distress_deadline_ = 0;   // the hold's end, then the alert's next repetition
    std::int64_t pause_start_ms_ = 0;
    int distress_nature_ = 1;
    int distress_band_ = 1;                  // the waiting page's left command, 1..4

    // Channel model.
    int index_ = 16, number_ = 16;
    bool on_call_channel_ = false;
    bool ch16_high_power_ = true;
    bool scanning_ = false;
    std::int64_t last_scan_ms_ = 0;
    bool noise_running_ = false;
    int page_ = 1;
    AukletPosition position_;
    std::int64_t setstern_press_ms_ = 0;
    bool setstern_beep_ = false;   // the long-press beep started (false: none plays, wait 5 s)
    bool callch_beep_ = false;
    bool noise_playing_ = false;   // the noise player started (a player that never started is not restarted)

    // Display.
    std::optional<LevelScreen> level_;
    TextLines lines_;
    DisplayCanvas canvas_;
    DisplayList published_;
    std::int64_t display_changes_ = 0;

    // Received calls.
    AukletCallRecord incoming_;
    AukletLogEntry info_entry_;   // what the information page shows
    std::int64_t received_ms_ = 0;
    QString sender_;
    bool alarm_on_ = false;
    std::int64_t sending_until_ms_ = 0;
    AukletCallRecord outgoing_;
    bool send_started_ = false;
    bool send_failed_ = false;
    std::int64_t last_send_ms_ = 0;

    MenuScreens menus_{*this};
};

}  // namespace navlo::auklet
