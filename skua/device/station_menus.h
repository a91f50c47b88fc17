// The menus around what the station hears and how it is set up: the lists
// of received calls and received distress calls with their answers,
// acknowledgements and relays, the own identification, the configuration
// with its tests, clock and automatic acknowledgement, the small screens of
// keys 1, 3, 5 and 6, and the directory (key 9).
//
// Like the call menus each ends on the key code that ended it: SOS, RESET,
// a received call and closing unwind back to the device loop.
//   menu_received.cpp          received calls, their details, answering them
//   menu_received_distress.cpp received distress calls, acknowledgement and relay
//   menu_configuration.cpp     configuration, tests, clock, own identification
//   menu_small_screens.cpp     alarm, dimmer, contrast and tone screens
//   menu_directory.cpp         the MMSI, telephone and group directories
//   station_menus.cpp          the dispatch table and what the menus share
#pragma once

#include "call_menus.h"
#include "call_pager.h"

#include <vector>

namespace navlo::skua {

// The access code of the protected configuration: a simulated feature of
// the device that the manual documents, not a protection.
inline constexpr int kAccessCodeKey = 5;

// How one directory shows and edits its entries (menu_directory.cpp).
struct DirectoryForm;

class StationMenus {
public:
    explicit StationMenus(SkuaDevice& dev) : dev_(dev), menus_(dev) {}

    void received_calls();      // NEXT, or a received ordinary call
    void received_distress();   // 7, or a received distress call
    void own_identification();  // 8
    void configuration();       // 2
    void alarm_selection();     // 1
    void dimmer();              // 3
    void contrast();            // 5
    void tone_setting();        // 6
    void directory();           // 9

private:
    // ---- menu_received.cpp ----
    // Answers entry `i` without a key when the station's setting says so;
    // true when an answer went out.
    bool auto_acknowledge(int i);
    // CALL on a received call: a reply, or the compose menu.
    void reply(int i);
    void received_details(int i);
    // Sends the current call from the send screen; true when it went out, and
    // then the entry equal to `entry` in `list` gets `flag` set.
    bool send_marking(std::span<SkuaCall> list, const SkuaCall& entry, std::uint8_t SkuaCall::*flag);

    // ---- menu_received_distress.cpp ----
    void distress_reply(int i);
    void acknowledgement_dialogue(int i);
    void send_relay(const SkuaCall& alert);
    void send_distress_acknowledgement(const SkuaCall& alert);
    void distress_details(int i);

    // ---- menu_configuration.cpp ----
    void selftest();
    void display_test();
    void keyboard_test();
    void date_and_time();
    void auto_acknowledgement();
    void protected_configuration();
    // Shows both lines until ENT (or a key that unwinds).
    std::uint8_t until_ent(const QString& line1, const QString& line2);

    // ---- menu_directory.cpp ----
    void browse_directory(const DirectoryForm& form);
    // The name entry of directory entries; false when a key unwound.
    bool enter_name(QString& name);

    // ---- shared ----
    // Pages cycled by NEXT; returns the key, other than NEXT, that ended it
    // (one of `ends` or a key that unwinds).
    std::uint8_t page_through(const std::vector<PagerScreen>& pages, std::initializer_list<std::uint8_t> ends);
    // The display for `seconds`, or less when a key unwinds: 0 or that key.
    std::uint8_t hold(int seconds);
    // Both lines until ENT, SOS or RESET; `on_key` sees every other key.
    void small_screen(const QString& line1, const QString& line2, const std::function<void(std::uint8_t)>& on_key = {});
    void tone();
    void quiet();   // the alarm off, the display steady
    DeviceState& state() { return dev_.state(); }

    SkuaDevice& dev_;
    CallMenus menus_;
};

// The answer to a received call: `c` is a new call of this station, the
// kind fixes type, subtype and what it carries over from `received`.
enum class AnswerKind { Able, Unable, Polling, Position };
void make_answer(SkuaCall& c, const SkuaCall& received, AnswerKind kind, const Position& own_position);

// The relay and the distress acknowledgement of a received alert, into the new call `c`.
void make_relay(SkuaCall& c, const SkuaCall& alert, bool selective, const QString& own_mmsi);
void make_distress_acknowledgement(SkuaCall& c, const SkuaCall& alert);
// The ship an alert is about: its distress MMSI, or its sender when that was not given.
QString ship_in_distress(const SkuaCall& alert);

// Fills the dispatch table with the menus above.
void install_station_menus(SkuaDevice& dev);

}  // namespace navlo::skua
