// The menus around the current call: composing and sending (CALL), the
// distress procedure (SOS), the transmitted and saved calls (key 0) and the
// own position (key 4), with what they share: the selections, the call
// pager, the call memories and the position entry.
//
// Every menu writes the display, waits through the engine and leaves the
// key code that ended it: SOS, RESET, a received call and closing unwind
// every menu on the way back to the device loop.
//   menu_compose.cpp    composing, the type of call, the area entry, the send screen
//   menu_selections.cpp nature, priority, communication type and information
//   menu_pager.cpp      the call pager, showing and editing
//   menu_memories.cpp   transmitted and saved calls, the call memories
//   menu_distress.cpp   the distress procedure and its automatic repetition
//   menu_position.cpp   the own position and the position entry
#pragma once

#include "list_entries.h"
#include "skua_device.h"

namespace navlo::skua {

class CallMenus {
public:
    explicit CallMenus(SkuaDevice& dev) : dev_(dev) {}

    void compose();                  // CALL
    void distress();                 // SOS
    void transmitted_and_saved();    // 0
    void own_position();             // 4

    // ---- shared with the other menus ----
    // The send screen of the current call, until it is sent or the user leaves.
    void send_screen();
    // The nine pages of `call`; with `editable` CLR edits the page shown.
    void pager(SkuaCall& call, bool editable);
    // Saves the current call into memory `n`, asking before it replaces one.
    void save_to_memory(int n);
    // Shows `pos` for acceptance; CLR enters a new one. Returns the last key.
    std::uint8_t edit_position(Position& pos);
    // The own position as the device knows it (with GPS never missing).
    Position own_position_now() const;

    // The selections; each returns its last key, the choice goes into `call`.
    std::uint8_t select_nature(SkuaCall& call, int count);
    std::uint8_t select_priority(SkuaCall& call);
    std::uint8_t select_communication_type(SkuaCall& call);
    std::uint8_t select_information(SkuaCall& call);

    // ---- helpers the other menus use too ----
    // The current call starts afresh (a routine dialphone call unless told
    // otherwise) with nothing given yet and the station's frequencies.
    void new_call(std::uint8_t category = 1, std::uint8_t type = 1);
    // One choice out of `values` with NEXT, accepted with ENT.
    struct Choice {
        std::uint8_t key;
        int value;
    };
    Choice choose(const QString& title, const std::vector<int>& values, int start,
                  const std::function<QString(int)>& name);
    // Any key, a received call or closing (the keep-waiting flag on).
    std::uint8_t any_key();
    // Shows both lines, then any_key().
    std::uint8_t ask(const QString& line1, const QString& line2);
    // Shows both lines for `seconds`.
    void notice(const QString& line1, const QString& line2, int seconds);

private:
    // ---- menu_compose.cpp ----
    // True when a call was composed; false when a key unwound or the user went back.
    bool type_of_call();
    bool special_call(SkuaCall& c);
    bool relay(SkuaCall& c, bool selective);
    std::uint8_t area_entry(SkuaCall& c);
    // Sends the current call; an alert that went out is repeated until RESET.
    bool send();

    // ---- menu_memories.cpp ----
    enum class Browse { Show, Repeat };
    // The transmitted list; with Repeat, ENT or CALL loads an entry as the current call.
    bool transmitted_list(Browse mode);
    bool repeat_blocked(const SkuaCall& entry) const;
    // The memory browser from memory `n`; returns the memory left with ENT
    // (or CALL when `call_loads`), -1 when left otherwise.
    int memory_browser(int n, bool call_loads);
    void save_call_screen();

    // ---- menu_distress.cpp ----
    void distress_alert();
    // True when the alert went out.
    bool new_version_procedure();
    void old_version_procedure();
    std::uint8_t edit_nature_and_position();
    void auto_repeat();
    void tone();   // at the pitch and length of the volume setting

    // ---- menu_position.cpp ----
    std::uint8_t position_entry(Position& pos);

    SkuaCall& call() { return dev_.current_call(); }
    DeviceState& state() { return dev_.state(); }
    const DeviceState& state() const { return dev_.state(); }
    bool new_version() const { return dev_.state().controller_version == kNewVersion; }

    SkuaDevice& dev_;
};

// A group address that is no group MMSI becomes not entered.
void check_group_address(SkuaCall& call);

// Fills the dispatch table with the menus above.
void install_call_menus(SkuaDevice& dev);

}  // namespace navlo::skua
