// The skua controller as a program: one long device loop that shows the
// idle screen, takes key codes from its key queue, opens the menus and
// receives calls from the exchange file while it waits.
//
// The engine never touches windows: every wait goes through DeviceHost::pump(),
// input arrives through the "input" block (which only queues or sets the
// sticky flags), and the window paints what the "what the window shows"
// block reports. Its code is spread over files by topic:
//   skua_device.cpp   start-up, the device loop, clock, display, waits, reception
//   skua_editor.cpp   the field editor and directory recall
//   skua_entries.cpp  the address, channel and telephone number entries
//   skua_transmit.cpp sending a call, the telephone connection, the plain text
//   skua_inject.cpp   practice calls and answers made up by the program
// The menus live apart (call_menus.h) and fill the dispatch table at construction.
#pragma once

#include "device_state.h"
#include "skua_exchange.h"
#include "skua_keys.h"
#include "skua_outlets.h"
#include "skua_tables.h"
#include "state_file.h"

#include "device/device_host.h"
#include "device/key_buffer.h"
#include "device/text_display.h"
#include "device/text_output.h"

#include <QDateTime>
#include <array>
#include <bitset>
#include <deque>
#include <functional>
#include <optional>

namespace navlo::skua {

inline constexpr int kDisplayLines = 2;
inline constexpr int kDisplayColumns = 20;
inline constexpr int kReceivedPerPass = 1;   // exchange records read per pass of wait_key
inline constexpr int kPassWaitMs = 10;       // the longest sleep of one pass
inline constexpr int kAlarmBeeps = 20;       // beeps of one alarm

// Character 26 in line 1 is painted by the window as an arrow.
inline constexpr QChar kArrow{char16_t(26)};

// Line 1 of the idle screen.
inline const QString kOnWatch = QStringLiteral("   D S C on watch");

class SkuaDevice {
public:
    SkuaDevice(DeviceHost& host, SkuaOutlets& outlets, TextOutput& text, SkuaStartup startup);

    // Start-up, self-test and the device loop; returns once the program
    // closes, after the state file was saved.
    void run();
    bool running() const { return running_; }
    // "modem test", as at every start outside the test mode.
    void self_test();

    // ---- input (from the windows; nothing here acts on the device at once) ----
    void put_key(int code);       // 1..16: into the key queue, drawn pressed
    void release_key(int code);   // drawn released
    bool key_drawn_pressed(int code) const { return code >= 1 && code <= kKeyCount && pressed_[code]; }
    // Closing: every wait returns 255 from now on, the loop saves and returns.
    void request_quit() { closing_ = true; }
    bool closing() const { return closing_; }
    // A call made by the program (the practice menus) rather than heard on
    // the exchange: queued, and taken over at the next pump like a reception.
    void inject_received(const SkuaCall& call);
    // The practice menus (skua_inject.cpp): a made-up call of menu item
    // `kind` / `variant`, or an answer to the newest transmitted call; both
    // are taken in at the next pump like a reception.
    void inject_call(int kind, int variant);
    void inject_answer(int kind);
    // "able" and "unable" need a transmitted call to answer.
    bool can_answer() const { return state_.transmitted.front().category != 0; }
    // Opens the exchange file of the start-up record now, so that calls
    // appended from now on are heard also before run(); run() keeps it open.
    void open_exchange();
    // Work for the engine from the windows (options, practice menus): run in
    // order at the next pump, never inside the handler that asks for it.
    void post(std::function<void()> command) { commands_.push_back(std::move(command)); }
    // The practice menus "Rufe" and "Antworten": kind and variant as the menus number them.
    void request_inject_call(int kind, int variant) { post([this, kind, variant] { inject_call(kind, variant); }); }
    void request_inject_answer(int kind) { post([this, kind] { inject_answer(kind); }); }
    // The nature tables follow the controller version.
    void set_controller_version(std::uint8_t version) {
        state_.controller_version = version;
        natures_.set_controller_version(version);
    }

    // ---- the menus ----
    // The menu a key opens from the idle screen (254 opens RXC or NEXT's
    // list, SOS the distress procedure). A key without a menu returns to
    // the idle screen.
    using Menu = std::function<void()>;
    void set_menu(std::uint8_t key, Menu menu);

    // ---- what the window shows ----
    const TextDisplay& display() const { return display_; }
    // The whole display flashes; dark during the first 100 ms of every device second.
    bool blinking() const { return blinking_; }
    bool dark_phase() const { return dark_; }
    // The alarm sounds while the flag is up: kAlarmBeeps beeps, counted here.
    bool alarm() const { return alarm_; }
    int alarm_beeps() const { return alarm_beeps_; }
    void clear_alarm() { alarm_ = false; }
    void count_alarm_beep() { ++alarm_beeps_; }
    void set_alarm_beeps(int given) { alarm_beeps_ = given; }

    // ---- state ----
    DeviceState& state() { return state_; }
    const DeviceState& state() const { return state_; }
    const NatureTables& natures() const { return natures_; }
    // The current key code (254 while a received call waits for the loop, 255 when closing).
    std::uint8_t key() const { return key_; }
    void set_key(std::uint8_t code) { key_ = code; }
    // The last call taken in went to the received-distress list.
    bool received_distress() const { return received_distress_; }
    bool test_mode() const { return test_mode_; }
    SkuaExchange& exchange() { return exchange_; }
    // Tones and random numbers for the menus.
    DeviceHost& host() { return host_; }
    // What a student entered or received is kept at once, except in a run
    // started with "/RESET", which leaves the stored file alone until the end.
    void lists_changed();

    // ---- the device clock ----
    QDateTime clock() const;   // UTC as the device shows it
    std::int64_t clock_offset() const { return clock_offset_; }
    // Sets the simulated offset so that the device shows `utc` now, and stores it.
    void set_clock(const QDateTime& utc);

    // ---- the display ----
    void show(const QString& line1, const QString& line2);   // both lines, then refresh_display
    void set_line(int line, const QString& text) { display_.set_line(line, text); }
    QString line(int line) const { return display_.line(line); }
    // Draws what changed and tells the radio when its channel changed since the last refresh.
    void refresh_display();
    void set_blinking(bool on);

    // ---- waiting ----
    // Returns at once with SOS, RESET, 254 and 255 (they unwind the menus);
    // otherwise waits for a key, a received call, or, with keep-waiting off,
    // one pass; with a deadline armed, 0 once it is reached.
    std::uint8_t wait_key();
    void set_keep_waiting(bool on) { keep_waiting_ = on; }
    // The deadline is the start of the current device second + `seconds`.
    void arm_deadline(int seconds);
    void drop_deadline() { deadline_ms_.reset(); }
    std::uint8_t wait_confirm();            // ENT, RESET, SOS, 254, 255
    std::uint8_t wait_confirm_or_clear();   // ... and CLR
    std::uint8_t wait_reset();              // RESET, SOS, 254, 255
    std::uint8_t wait_select();             // NEXT, ENT, SOS, RESET, 254, 255
    // ENT, SOS, RESET, 254, 255, or 0 after `seconds`.
    std::uint8_t wait_timed(int seconds);
    // Until one of `ends`, a key that unwinds, or (0) the deadline armed.
    std::uint8_t wait_for(std::initializer_list<std::uint8_t> ends);
    bool deadline_reached() const;
    // Forgets the keys typed ahead.
    void flush_keys() { keys_.clear(); }
    // Until the clock's second has changed n times; keys stay queued; ends on closing.
    void wait_seconds(int n);

    // ---- sending (skua_transmit.cpp) ----
    // The call the menus compose and send.
    SkuaCall& current_call() { return call_; }
    // Sends the current call: asks for what is missing, handles the radio's
    // channel, shows and decodes it, appends it to the exchange and lists it
    // as transmitted, then waits for its answer as its kind wants. True when
    // the call went out; an incomplete call leaves key code 0, a key that
    // unwinds stays the key code.
    bool transmit_call();
    // Decodes the current call into the plain-text window and, with the
    // exchange active, appends it with the own MMSI as its sender. False
    // when that append failed.
    bool write_plain_text();

    // ---- entries shared by the menus (skua_entries.cpp) ----
    // Each shows its template, lets the user fill it in and, on ENT, stores
    // the result in `call`; returns the editor's key code.
    std::uint8_t enter_address(SkuaCall& call);          // "radio station MMSI #"
    std::uint8_t enter_group_address(SkuaCall& call);    // "group MMSI #"
    std::uint8_t enter_working_channel(SkuaCall& call);  // two digits
    std::uint8_t enter_telephone(SkuaCall& call);        // at most 12 characters kept
    std::uint8_t enter_distress_mmsi(SkuaCall& call);    // "ship in distress"

    // ---- the field editor (skua_editor.cpp) ----
    // Lets the user fill in the display lines where the masks allow (mode 1
    // starts on line 1, 2 on line 2, 3 in the final state). The result is in
    // the display lines; returns the key code (12 accepted, 10 from a "."
    // field, or SOS, RESET, 254, 255 abandoning).
    std::uint8_t edit_fields(int mode, const QString& mask1, const QString& mask2, bool ent_at_marked = false);

private:
    // ---- skua_device.cpp ----
    void start_up();
    void idle_until_key();
    void handle_key();
    void run_menu(std::uint8_t key);
    void pump(int max_wait_ms);
    void apply_commands();
    // Sets the current key code from the closing and reception flags; true when one is up.
    bool take_sticky();
    int pass_wait_ms() const;
    void blink();
    void poll_exchange();
    bool accepts(const SkuaCall& call) const;
    void take_over(const SkuaCall& call);

    // ---- skua_transmit.cpp ----
    bool complete_call();
    void tune_for_sending();
    void send_light(int seconds);
    void continue_after_sending(bool& ended_by_call);
    void telephone_connection();
    void set_radio_channel(int channel);

    // ---- skua_editor.cpp ----
    friend class FieldEditor;

    DeviceHost& host_;
    SkuaOutlets& outlets_;
    TextOutput& text_;
    SkuaStartup startup_;
    StateFile state_file_;
    SkuaExchange exchange_;
    DeviceState state_;
    NatureTables natures_;

    TextDisplay display_{kDisplayLines, kDisplayColumns};
    KeyBuffer keys_;
    std::bitset<kKeyCount + 1> pressed_;
    std::deque<SkuaCall> injected_;
    std::deque<std::function<void()>> commands_;
    std::array<Menu, 256> menus_;
    SkuaCall call_;

    std::uint8_t key_ = kNoKey;
    bool closing_ = false;         // sticky 255
    bool call_pending_ = false;    // sticky 254 until the loop takes the call over
    bool received_distress_ = false;
    bool running_ = false;
    bool test_mode_ = false;
    bool reset_run_ = false;

    bool keep_waiting_ = false;
    std::optional<std::int64_t> deadline_ms_;   // monotonic
    bool blinking_ = false;
    bool dark_ = false;
    int last_radio_channel_ = -1;

    bool alarm_ = false;
    int alarm_beeps_ = 0;
    std::int64_t clock_offset_ = 0;
};

}  // namespace navlo::skua
