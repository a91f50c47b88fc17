// The HZ9 radio as a program: a device engine that runs one long loop,
// takes key codes from its key buffer, drives the 8-line display and the
// channel indication, composes and sends DSC calls and receives them.
//
// The engine never touches windows: it waits through DeviceHost::pump(),
// gets its input through the functions of the "input" block (which only
// queue or buffer), and the window paints what the "what the window shows"
// block reports. Its code is spread over several files by topic:
//   hz9_device.cpp     main loop, keys and holds, waits, power, fast timer
//   hz9_channels.cpp   channel functions and the main channel screen
//   hz9_menus.cpp      menu engine, value entry, DSC and set-up menus, address book
//   hz9_calls.cpp      composing and sending calls, acknowledgement wait, distress alert
//   hz9_reception.cpp  received calls, alarms, received-call lists
#pragma once

#include "device/address_book.h"
#include "device/call_lists.h"
#include "device/device_host.h"
#include "device/exchange.h"
#include "device/key_buffer.h"
#include "device/settings.h"
#include "device/text_display.h"
#include "device/text_output.h"
#include "position_builder.h"

#include <QString>
#include <array>
#include <deque>

namespace navlo::gannet {

// Key codes of the HZ9 (digits 1..9 are their own codes).
enum KeyCode : std::uint8_t {
    kDigit0 = 10, kLetterA = 11, kBackspace = 12, kDistressKey = 13, kClr = 14, kEnt = 16,
    kLeft = 17, kRight = 18, kUp = 19, kDown = 20, kMenu = 21, kKeyH = 22, kKeyL = 23,
    kKeyC = 24, kKeyA = 25, kKeyS = 26, kF9 = 30,
};

// Keys whose effect depends on how long they are held.
enum class HoldKey { Ent, C, A, S, Clr };

// Keys with a pressed picture on the panel.
enum class PanelKey { Menu, Clr, H, L, S, C, A, Distress, Power };

// Where a menu reopens: its cursor line and first item shown.
struct MenuMemory {
    int cursor_line = 3;
    int first_item = 1;
    // The option the pointer was on when the menu was left: when the options
    // changed meanwhile (a list grew), the menu reopens on this option.
    QString item;
};

class Hz9Device {
public:
    Hz9Device(DeviceHost& host, Settings& settings, CallLists& lists, ExchangeChannel& channel, TextOutput& text);

    // Runs the device until the program closes; opens the exchange first
    // (in `exchange_dir`) unless it is open already, and closes it at the end.
    void run(const QString& exchange_dir);
    bool running() const { return running_; }
    void set_closing() { closing_ = true; }
    bool closing() const { return closing_; }

    // The fast timer's work, every 9 ms: blinking, hold timing, polling the
    // exchange, the distress waiting tick, receiver noise, scanning.
    void tick();

    // ---- input (from the window; nothing here acts on the device at once) ----
    void put_puffer(int code);                  // key click, then into the key buffer
    void hold_down(HoldKey key);                // starts the hold timing (once until released)
    void hold_up(HoldKey key);                  // ends it: the short-press code, if any
    bool hold_running(HoldKey key) const;
    void set_pressed(PanelKey key, bool down);  // pressed-key pictures
    bool pressed(PanelKey key) const;
    void release_all_pressed();
    void request_power_toggle();                // power switch or key P
    void request_mode_switch();                 // F6
    void key_up_down(int direction);            // +1 / -1: channel step on the main screen, else 19 / 20
    void channel_knob_turned(int value);        // channel knob position 1..36 after a mouse move
    void set_squelch(int value);                // 0..30; below 11 the squelch is open
    void set_volume(int value);                 // 0..30
    void set_black_white(bool on);
    void set_developer_mode(bool on) { developer_mode_ = on; }

    // ---- what the window shows ----
    const TextDisplay& display() const { return display_; }
    TextDisplay& display() { return display_; }
    bool device_on() const { return device_on_; }
    enum class Background { Off, Amber, Yellow, White };
    Background background() const;
    // The two-digit channel number: the channel, or -1 while hidden.
    int shown_channel_number() const;
    bool blink_first_half() const { return blink_first_half_; }
    int squelch() const { return squelch_; }
    int volume() const { return volume_; }
    int channel_knob() const { return channel_knob_; }
    bool dual_watch() const { return dual_watch_; }
    bool l_held() const { return pressed(PanelKey::L); }

    // ---- state the tests and the frame read ----
    int channel_mode() const { return channel_mode_; }
    int current_channel() const;
    int position() const { return position_; }
    bool scanning() const { return scanning_; }
    bool call_channel_programming() const { return call_programming_; }
    bool ch16_high() const { return ch16_high_; }
    bool high_low() const { return high_low_; }
    bool callon() const { return callon_; }
    bool busy() const { return squelch_ < 11; }
    bool gps_page_shown() const { return gps_page_shown_; }
    bool main_display() const { return main_display_; }
    bool distress_waiting() const { return distress_waiting_; }
    int call_channel(int mode) const { return call_ch_[mode]; }
    const PositionBlock& own_position() const { return own_pos_; }
    void set_own_position(const PositionBlock& p);
    const AddressTable& addresses() const { return adr_; }
    const AddressTable& groups() const { return grp_; }
    int hold_count(HoldKey key) const;
    const CallRecord& outgoing() const { return outgoing_; }
    // The oldest code waiting in the key buffer (0 when none); for tests of the input side.
    std::uint8_t take_waiting_key() { return keys_.take(); }

private:
    // ---- hz9_device.cpp: keys, waits, power, main loop, fast timer ----
    struct Hold {
        bool active = false;
        std::int64_t down_ms = 0;
        int count = 0;        // whole seconds held (updated while held, kept after release)
    };
    struct Command {
        enum Type { PowerToggle, ModeSwitch, ChannelStep, Squelch } type;
        int value = 0;
    };

    void load_state();
    void store_channel_state();
    void pump(int max_wait_ms);                 // host.pump, then queued commands
    void apply_commands();
    bool interrupted() const;                   // closing, off or a call pending
    bool stopped() const { return closing_ || !device_on_; }
    void wait_seconds(int n);
    void wait_ms(int n);
    void tone(int frequency_hz, int duration_ms);
    bool keypressed();
    std::uint8_t readkey();
    // Waits until a code is there, the device is switched off, a call is
    // received or the program closes; returns the code (0 when none).
    std::uint8_t get_key();
    void key_klick();
    void error_beep();
    void sbeep(const QString& name);            // program folder + name + ".wav" on the beep player
    void power_on_off();
    void power_on_startup();
    void tick_holds();
    void emit_code(std::uint8_t code);          // from the fast timer: into the buffer without click
    void noise_tick();
    void sync_clock_and_station();
    void main_loop_step();
    void handle_main_key(std::uint8_t code);

    bool key_click_on() const;
    bool other_click() const;
    bool sound_card() const;
    bool gps() const;
    QString own_mmsi() const;

    // ---- hz9_channels.cpp: channel functions and the main screen ----
    void change_channel(int channel);
    void show_main_display();
    void show_channel();
    void zeige_vhf(int channel);
    void set_w(int watts);
    void show_last_position();
    void show_gps_page();
    void umschaltung_int_atis();
    void key_c();
    void key_a();
    void key_s();
    void key_l();
    void scan_step();
    void stop_scan();
    bool tagged(int mode, int position) const { return tags_[mode][position]; }
    void set_busy_prefix();

    // Display helpers.
    void zeige_display();
    void reset_display();
    void ins_display(int line, const QString& text);
    void display_linie(int column, int count, int line);
    void del_cursor();
    void set_line(int line, const QString& text) { display_.set_line(line, text); }

    // ---- hz9_menus.cpp ----
    int do_menu(int first_line, int last_line, QString& selected, MenuMemory& memory, const QString& options,
                const QVector<bool>& blinking = {});
    // With `a_leaves_at_start`, A on the first column ends the entry (returns 25)
    // so that a caller can go back to a previous field.
    int get_wert(int mode, int line, int& cursor_column, int length, int first_column, bool a_leaves_at_start = false);
    // Waits until one of `keys` arrives; the key, or 0 when interrupted.
    std::uint8_t wait_key(std::initializer_list<std::uint8_t> keys);
    void dsc_menu();
    void reduced_menu();
    void setup_menu(bool reduced);
    void set_mode_menu();
    void add_address(bool group);
    void delete_address(bool group);
    void offset_time();
    void show_number_until_clr(const QString& number, const QString& footer);
    void choice_menu(const QString& title, const QString& options, const QString& section, const QString& key,
                     MenuMemory& memory);
    // Position and UTC time entry; false when left with CLR.
    bool position_input(PositionBlock& p);
    void distress_setting();
    void developer_test_screens();
    void sort_adress_tab();
    void sort_group_tab();
    void load_address_tables();
    void store_address_tables();
    void reset_controller();
public:
    QString mmsi_anzeige(const QString& mmsi) const;
    QString group_anzeige(const QString& group) const;
private:

    // ---- hz9_calls.cpp ----
    // Each ends with the Ready screen and the transmission; false when left.
    bool select_address(const QString& title);
    bool select_group();
    bool select_category();
    bool select_traffic_channel();
    int ready_screen();                         // the last key (16 = send)
    void compose_individual();
    void compose_group();
    void compose_all_ships();
    void compose_position_request();
    void compose_position_reply();
    void compose_position_report();
    void compose_pos_report_reply();
    void compose_polling_request();
    void compose_polling_reply();
    // From the DSC menu (`answer` < 0) or for the received call at index
    // `answer` of the received other calls; true when it was sent.
    bool compose_individual_ack(int answer = -1);
    // Sends `outgoing_`; false when it was not sent.
    bool send_call(bool with_display);
    void wait_for_ack();
    void distress_alert();
    void distress_wait();
    void distress_wait_tick();                  // from the fast timer
    PositionBlock position_builder();

    // ---- hz9_reception.cpp ----
    void receive_call();
    // Puts a received call into its list, not yet viewed; true for a
    // distress alert from a sender already in the distress list.
    bool store_received(const CallRecord& call);
    // The reception screens and alarm of a call already stored.
    void present_call(const CallRecord& call, bool repetition);
    void hold_back(const CallRecord& call);
    void announce_held_back();
    // Index of `call` in the received other calls (viewed mark aside), -1 when gone.
    int index_of_received(const CallRecord& call) const;
    // Plays an alarm until a key; the key that ended it.
    std::uint8_t alarm_until_key(bool distress, bool repetition);
    void show_position_screen(const CallRecord& call, const QString& title);
    void browse_received_calls();
    void show_call_detail(CallList& list, int index);

    // ---- further helpers and state of hz9_menus.cpp ----
    // The DSC menu's options as the received calls and the groups allow them.
    QStringList dsc_menu_options() const;
    // True when every menu is to be left for the main screen: the last screen
    // ended with the distress key or MENU, the device was interrupted, or a
    // screen asked for it (`leave_menus_`).
    bool menus_left() const;
    // Set by a screen after which the device goes straight back to the main
    // screen (e.g. a call sent, the acknowledgement wait over); the DSC menu
    // clears it before each of its items and leaves when it is set.
    bool leave_menus_ = false;
    // (end of hz9_menus.cpp block)

    // ---- further helpers and state of hz9_calls.cpp ----
    // Typed 9-digit MMSI, or the eight digits after " 0" of a group MMSI.
    bool enter_address(bool group, QString& address);
    // Lists the senders of the received other calls `wanted` accepts ("No
    // message" when none); the chosen call's index in lists_.other, or -1.
    int select_received(const std::function<bool(const CallRecord&)>& wanted, bool by_name, MenuMemory& memory);
    // Position entry on the block of the call being composed; the result
    // also becomes the own position.
    bool enter_call_position();
    PositionBlock call_position();              // the own position as calls carry it
    void set_distress_flash(bool yellow);
    void distress_acknowledged(const CallRecord& ack);
    void cancel_distress();
    bool tx_failed_ = false;                    // the last send_call could not write the call
    friend struct Hz9CallsProbe;                // the tests drive the compositions directly
    // (end of hz9_calls.cpp block)

    // ---- further helpers and state of hz9_reception.cpp ----
    void receive_distress(const CallRecord& call, bool repetition);
    void receive_other(const CallRecord& call);
    // Fills `outgoing_` with a reply of this station to `call`'s sender.
    void prepare_reply(const CallRecord& call, int type, const PositionBlock& pos);
    // The own position as the device shows it; false when none is known.
    bool known_own_position(PositionBlock& pos);
    // One of the received lists; false when the whole browsing ends (distress key, MENU, interruption).
    bool browse_list(CallList& list, bool distress);
    QStringList call_detail_lines(const CallRecord& call) const;
    QString station_name(const QString& mmsi) const;   // name from the address book, else the MMSI
    // (end of hz9_reception.cpp block)

    // ---- state ----
    DeviceHost& host_;
    Settings& settings_;
    CallLists& lists_;
    ExchangeChannel& channel_;
    TextOutput& text_;
    TextDisplay display_{8, 21};
    KeyBuffer keys_;
    std::deque<Command> commands_;
    std::uint8_t current_key_ = 0;

    bool running_ = false;
    bool closing_ = false;
    bool device_on_ = true;
    bool startup_pending_ = false;
    bool developer_mode_ = false;
    bool black_white_ = false;
    bool blink_first_half_ = true;
    // Cheap clock for the fast timer: the wall clock's milliseconds are
    // derived from the monotonic clock, resynchronised once a second, when
    // the station's identity for polling is refreshed as well.
    std::int64_t wall_offset_ms_ = 0;
    std::int64_t next_sync_ms_ = 0;
    Station station_;
    // The main screen's clock-dependent lines are rebuilt once a second, or
    // at once after anything that changed the screen.
    std::int64_t next_main_refresh_ms_ = 0;

    std::array<Hold, 5> holds_{};
    unsigned pressed_ = 0;                      // bit per PanelKey
    bool feedback_suppressed_ = false;
    bool clr_long_sent_ = false;
    bool set_mode_at_startup_ = false;

    // Channels.
    int channel_mode_ = 1;                      // 1 DSC, 2 INT, 3 ATIS
    int position_ = 1;
    std::array<int, 4> call_ch_{0, 6, 6, 6};    // by mode
    std::array<int, 4> dial_ch_{0, 6, 6, 6};
    bool high_low_ = true;
    bool ch16_high_ = true;
    bool dual_watch_ = false;
    bool callon_ = false;
    bool call_programming_ = false;
    bool scanning_ = false;
    std::int64_t last_scan_ms_ = 0;
    std::array<std::array<bool, 58>, 4> tags_{};
    int squelch_ = 15, volume_ = 15, channel_knob_ = 0;
    bool noise_playing_ = false;
    int vhf_number_ = -1;                       // channel number on show, -1 hidden
    bool main_display_ = false;
    bool in_menu_ = false;
    bool gps_page_requested_ = false;
    bool gps_page_shown_ = false;

    // Menus and tables.
    AddressTable adr_, grp_;
    MenuMemory menu_dsc_, menu_setup_, menu_reduced_, menu_set_mode_, menu_set_mode_item_, menu_address_,
        menu_group_, menu_category_, menu_nature_, menu_ack_, menu_action_, menu_received_, menu_received_list_,
        menu_delete_, menu_choice_;

    // Calls.
    CallRecord outgoing_;
    PositionBlock own_pos_;
    PositionBuilder builder_;
    bool distress_waiting_ = false;
    // Calls received during the own distress alert, to be announced after it.
    struct HeldBackCall {
        CallRecord call;
        bool repetition;
    };
    std::deque<HeldBackCall> held_back_;
    int repetition_timer_ = 0;                  // seconds to the next repetition of the alert
    std::int64_t distress_tick_ms_ = 0;
    bool distress_tone_high_ = false;
    bool distress_flash_yellow_ = false;
};

}  // namespace navlo::gannet
