// The VHF-DSC engine that fulmar and petrel share: the controller's and the
// radio's device state, the call lists, the position record and the tables.
// It never touches windows: keys come in through the "controller input"
// block (which only fills the key buffer and the shown-down states), the
// radio's input through request_*() (queued, run at the engine's next pump);
// the windows paint what the display model holds; sounds go through the
// host's players and tones.
//
// The code is spread over files by topic:
//   vhf_engine.cpp      construction, device loop, power, commands, fast timer, sounds
//   vhf_controller.cpp  key input, key buffer, waits for keys, display, list selector, idle screen
//   vhf_menus.cpp       main menu, set-up, address book, offset time, position and time entry
//   vhf_editors.cpp     identity, name, working channel, category and address choice
//   vhf_calls.cpp       composing calls, the confirmation and the transmission
//   vhf_reception.cpp   received calls, the individual acknowledgement, the distress setting and alert
//   vhf_radio.cpp       the radio beside the controller (its own class, owned here)
#pragma once

#include "controller_keys.h"
#include "variant.h"
#include "vhf_radio.h"

#include "device/address_book.h"
#include "device/call_lists.h"
#include "device/device_host.h"
#include "device/exchange.h"
#include "device/key_buffer.h"
#include "device/settings.h"
#include "device/text_display.h"
#include "device/text_output.h"

#include <QStringList>
#include <array>
#include <deque>
#include <functional>

namespace navlo::fulmar {

// The device state the controller and the radio share.
struct VhfState {
    bool power_on = false;
    bool closing = false;
    bool distress_hold = false;   // DISTRESS is being held (no key tones then)
    bool waiting_ack = false;     // an own call or alert waits for its acknowledgement
    bool alarm_on = false;        // the alarm pulse of the fast timer
    bool squelch_open = false;    // the radio's squelch: receiver noise while on
    bool black_white = false;     // "S/W": white display instead of the LCD colour
    std::uint32_t lcd_rgb = 0;    // 0xRRGGBB of both displays: the variant's colour, changed by DIMMER
};

// Where a list opens again: the first item shown and the cursor line.
struct ListMemory {
    int scroll = 1;
    int cursor = 3;
};

// The lists that remember their place.
enum class ListId {
    MainMenu, SetupMenu, AddressIdMenu, Category, TrafficChannel, Comply, Reason, Nature, ReceivedCalls, AddressLists,
};
inline constexpr int kListMemories = 10;

// The screens the device loop starts; counted for the frame's diagnostics and the tests.
enum class Screen { DistressAlert, MainMenu, Reception };

class VhfEngine {
public:
    static constexpr int kLines = 8, kColumns = 21;

    VhfEngine(const Variant& variant, DeviceHost& host, Settings& settings, ExchangeChannel& channel);

    // Where transmitted calls are described ("Klartext-Ausgabe"); none in some tests.
    void set_text_output(TextOutput* text) { text_ = text; }

    // The device loop: runs until the program closes, then closes the exchange file.
    void run();
    bool running() const { return running_; }
    void set_closing() { state_.closing = true; }

    // The fast timer's work, every 9 ms: the radio's timer always; while the
    // device is on the blink phases, the exchange poll, the alarm pulse and
    // the receiver noise.
    void tick();

    // ---- controller input: only the key buffer and the shown-down states change ----
    // A mouse button went down on a key (left: shown pressed; other: latch toggled).
    void mouse_down(ControllerKey k, bool left_button);
    // The left button went up; `inside`: over the key it went down on (the click completed).
    void mouse_up(ControllerKey k, bool left_button, bool inside);
    // The TX bar ("CALL and ENT together"); does nothing unless the option is on.
    void tx_bar(bool down);
    // A new key press of the computer keyboard (auto-repeat already filtered out) and its release.
    void keyboard_down(ControllerKey k);
    void keyboard_up(ControllerKey k);
    void keyboard_call_ent();   // F9
    // A photographed front (petrel): a button went down on a key, and a
    // button went up anywhere on the photograph. DISTRESS, CLR, CALL and ENT
    // latch (their code comes when they latch) and a press on a latched one
    // releases it; the left button going up releases all four.
    void panel_press(ControllerKey k, bool left_button);
    void panel_release(bool left_button);
    bool shown_down(ControllerKey k) const { return keys_shown_[int(k)].down; }
    bool latched(ControllerKey k) const { return keys_shown_[int(k)].latched; }
    // Key tone, then the code into the key buffer (a full buffer drops it).
    void put_puffer(int code);

    // Told after the device was switched on or off (petrel's voice link ends a call).
    std::function<void(bool on)> on_power_switched;

    // ---- input from the radio window: queued, run at the next pump ----
    void request_power(bool on);
    void request_power_toggle();
    void request_radio(const RadioInput& in);
    // Runs what is queued now; the engine's waits are the other caller.
    void apply_commands();
    // "S/W" only changes what the windows paint.
    void set_black_white(bool on);
    // The colour both displays are painted in; both are drawn again.
    void set_lcd_rgb(std::uint32_t rgb);

    // ---- sounds ----
    void sbeep(const QString& name);   // name + ".wav" on the beep player
    void set_alarm(bool on);           // the alarm pulse of the fast timer
    void set_squelch_open(bool open);  // receiver noise from the fast timer while the device is on
    void key_click() { radio_.key_klick(); }   // the radio's key sound

    // ---- what the controller window shows ----
    const TextDisplay& display() const { return display_; }
    // Milliseconds 500..999 of the clock: blinking lines shown, the edit cursor a block.
    bool blink_second_half() const { return blink_second_half_; }
    // The current key of the screens and whether, when it arrived, the other
    // of CALL and ENT was shown down ("arrives while held").
    int current_key() const { return current_key_; }
    bool other_key_held() const { return other_key_held_; }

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
    const AddressTable& addresses() const { return addresses_; }
    const AddressTable& groups() const { return groups_; }
    // The group identities a received call is checked against.
    QStringList group_identities() const { return identities(groups_); }
    int distress_nature() const { return distress_nature_; }
    const ListMemory& list_memory(ListId id) const { return list_memory_[int(id)]; }
    int screen_runs(Screen s) const { return screen_runs_[int(s)]; }
    VhfRadio& radio() { return radio_; }
    const VhfRadio& radio() const { return radio_; }
    // What the frame stores at program end: position record, "DIST_NAT", the
    // tables and the radio's call channels and HI/LO.
    void store_state();

    // ---- the controller's functions the screens are built from ----
    bool keypressed();
    int readkey();
    // Waits until a code is there, the program closes, the device is switched
    // off or a call is pending; then takes the code if there is one.
    int get_key();
    // As get_key, with the distress alarm sounding while it waits.
    int get_key_width_alarm();
    void error_beep() { host_.message_beep(); }
    void zeige_display();
    void reset_display();
    void del_cursor();
    void display_linie(int column, int count, int line);
    void set_line(int line, const QString& text) { display_.set_line(line, text); }
    // Items separated by "#"; the chosen item number (scroll + cursor - first).
    // The memory keeps the place; the key that ended the list is current_key().
    int list_select(int first, int last, const QString& items, ListMemory& memory);
    int list_select(int first, int last, const QString& items, ListId id) {
        return list_select(first, last, items, list_memory_[int(id)]);
    }
    void reset_controller();
    void sort_adress_tab();
    void sort_group_tab();
    // The name among the first 20 entries, or the identity itself.
    QString mmsi_anzeige(const QString& mmsi) const;
    QString group_anzeige(const QString& group) const;
    // Lines 6..8 of the main screen: time and position. Returns the
    // milliseconds until the lines change next (at most 100).
    int idle_screen();

    // ---- screens (reached from the device loop) ----
    // Each ends on CLR, on DISTRESS or CALL (handed back), when the device is
    // switched off, when the program closes and when a call is pending.
    bool input_address(const QString& title, int digits, QString& value);   // 9 or 8 digits
    bool input_name(QString& name);
    bool select_traffic_channel(std::uint8_t& channel);
    bool select_category(std::uint8_t& category);
    bool choose_address(bool group, QString& address);
    bool input_position_time();
    void setup_menu();
    void address_menu();
    void offset_time();
    void level_screen(const QString& title, int& level);
    void mmsi_check();
    // Composes and sends a call of the main menu; true when it went out.
    bool compose_individual();
    bool compose_group();
    bool compose_all_ships();
    bool compose_position_request();
    // Waits for CALL and ENT together; true when the call is to be sent.
    bool tx_confirm();
    // Transmits `call`; true when it went out and was written to the exchange file.
    bool send_call(CallRecord call);
    int brightness() const { return brightness_; }
    int contrast() const { return contrast_; }

    // The received calls (vhf_received.cpp): the choice of list, the list's
    // entries, and the contents of one call, where A/a deletes it.
    void received_calls();
    void message_list(CallList& list, bool distress);
    void message_contents(CallList& list, int slot);
    // A call's entry in the other list ("Individual call", "Position reply", ...).
    static QString received_label(const CallRecord& call);
    // The contents of a received call, up to 20 lines.
    QStringList message_lines(const CallRecord& call) const;

private:
    struct Command {
        enum Type { Power, PowerToggle, Radio } type;
        int value = 0;
        RadioInput radio{RadioInput::Press};
    };
    struct KeyShown {
        bool down = false;
        bool latched = false;   // held by another mouse button: a group of its own
    };

    void switch_power(bool on);
    void loop_round();
    // The screens of the main loop; each returns DISTRESS or CALL when it ended on one of them.
    int start_screen(int key);
    int main_menu();
    int distress_alert(int nature);
    int receive_call();
    int distress_setting();
    bool individual_ack(const CallRecord* chosen);
    bool send_position_reply(const CallRecord& request);
    // How a transmission ended.
    enum class SendResult { Sent, Cancelled, Failed };
    SendResult transmit(CallRecord call, bool failure_screen);
    // Waits for CLR (or a key that ends the screen); true on CLR.
    bool wait_for_clr();
    void distress_alarm_until_clr();
    void reception_signal();

    // Screen helpers.
    bool screen_left() const;     // DISTRESS or CALL was the key, or the screen must end
    void show_lines(int first, const QStringList& lines);
    void edit_cursor(int line, int column);
    void end_editing();
    bool key_held(ControllerKey k) const;
    QString own_mmsi() const { return settings_.text("Controller", "MMSI"); }
    bool option(const char* key) const;   // KAL and CKF count only while "2005" is off
    QStringList main_menu_items() const;
    bool add_entry(bool group);
    void delete_entry(bool group);
    bool edit_position(PositionBlock& p);
    bool edit_time(PositionBlock& p);
    // The radio's side of a transmission.
    bool radio_in_international_plan() const;
    void radio_show_transmitting();
    void radio_after_transmission(const CallRecord& call, bool sent);
    void print_call(const CallRecord& call);
    void store_tables();

    void pump(int max_wait_ms);   // host pump, then queued commands
    void wait_idle(int ms);       // the device loop's wait between rounds
    bool interrupted() const { return state_.closing || !state_.power_on || channel_.call_pending(); }
    void show_pressed(ControllerKey k);
    void put_key(ControllerKey k);
    void release_key(ControllerKey k);
    void refresh_station();
    void alarm_tick(std::int64_t elapsed_ms);
    void noise_tick();
    void distress_alarm_step();
    bool flag(const char* section, const char* key) const { return settings_.flag(section, key); }

    const Variant& variant_;
    DeviceHost& host_;
    Settings& settings_;
    ExchangeChannel& channel_;
    VhfState state_;
    CallLists lists_;
    PositionBlock own_position_;
    AddressTable addresses_, groups_;
    int distress_nature_ = 1;
    std::deque<Command> commands_;
    bool running_ = false;

    // Controller.
    KeyBuffer keys_;
    std::array<KeyShown, kControllerKeys> keys_shown_{};
    int current_key_ = 0;
    bool other_key_held_ = false;
    TextDisplay display_{kLines, kColumns};
    bool blink_second_half_ = false;
    bool drawn_off_ = false;   // the silver display of a switched-off device is shown
    std::array<ListMemory, kListMemories> list_memory_{};
    std::array<int, 3> screen_runs_{};
    QStringList last_main_items_;   // the main menu's items when it was last open
    int brightness_ = 8, contrast_ = 3;
    TextOutput* text_ = nullptr;
    QString tx_line1_start_;   // what "TX" covers on the radio's line 1 while a call is sent

    // Fast timer.
    bool in_tick_ = false;
    std::int64_t last_tick_ms_ = -1;
    std::int64_t alarm_elapsed_ms_ = -1;   // -1: the alarm is off
    int alarm_pulses_ = 0;
    std::int64_t distress_alarm_next_ms_ = 0;
    std::int64_t second_tone_at_ms_ = -1;
    int wall_offset_ms_ = 0;   // milliseconds field of the wall clock minus the monotonic one
    Station station_;
    std::int64_t next_station_refresh_ms_ = 0;

    // Idle screen: the alternation of an old manual position.
    bool unknown_phase_ = false;
    QString parsed_text_;     // the position's date text last parsed, and its time
    QDateTime parsed_time_;
    std::int64_t phase_start_ms_ = -1;

    // Last: it reads the settings and draws through the host when it is made.
    VhfRadio radio_{*this};
};

}  // namespace navlo::fulmar
