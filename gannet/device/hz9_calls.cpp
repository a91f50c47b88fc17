// Composing and sending calls, the acknowledgement wait and the distress alert.
#include "channel_plan.h"
#include "device/basetools.h"
#include "device/call_printout.h"
#include "device/code_tables.h"
#include "hz9_device.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace navlo::gannet {

namespace {
// Settings section read for the distress nature (DIST_NAT).
const QString kCtl = QStringLiteral("Controller");
const QString kTitle = QStringLiteral("     --DSC Menu--");
const QString kOkFooter = QString::fromUtf8(" <CLR§Exit / ENT§OK>");
const QString kExitFooter = QString::fromUtf8("     <CLR§Exit>");
const QString kCancelAckFooter = QString::fromUtf8("  <CLR§Cancel ACK>");
const QString kWaitingForAck = QStringLiteral(" Now Waiting for ACK");
const QString kTxFailed = QStringLiteral("      TX Failed");
const char* const kNotSentLine = "** Dieser Ruf wurde NICHT gesendet: Die Austauschdatei konnte nicht beschrieben werden.";
// Characters per display line; centred() pads against this width.
constexpr int kWidth = 21;
// Counted as changes of the clock's seconds in wait_for_ack, not as timer ticks.
constexpr int kAckWaitSeconds = 300;

// A text of 11 characters after trimming gets (21 − 11) / 2 = 5 leading spaces; a text of 21 or
// more characters gets none.
QString centred(const QString& text) {
    const QString t = text.trimmed();
    return spaces(std::max(0, (kWidth - int(t.size())) / 2)) + t;
}

// Line 2 of the transmission screen.
QString tx_title(const CallRecord& c) {
    // A position reply uses the title of type 8; a position request has its own fixed title.
    if (c.type == 5) return c.reply ? centred(call_type_title(8)) : QStringLiteral("   Position Request");
    if (c.type == 9 && c.reply) return QStringLiteral("Position Report Reply");
    if (c.type == 10 && c.reply) return QStringLiteral("    Polling Reply");
    return centred(call_type_title(c.type));
}

// Line 2 of the Ready screen. A position request uses its short display
// title: its list name would not fit the line with " Ready".
QString ready_title(const CallRecord& c) {
    if (c.type == 5) return c.reply ? QStringLiteral("Position Reply Ready") : call_type_title(5) + QStringLiteral(" Ready");
    if (c.type == 9 && c.reply) return QStringLiteral(" POS REP Reply Ready");
    if (c.type == 10 && c.reply) return QStringLiteral(" Polling Reply Ready");
    return call_type_name(c.type) + QStringLiteral(" Ready");
}

// Only unreplied position and polling requests make the TX screen show the blinking wait for an
// acknowledgement.
bool is_request(const CallRecord& c) { return (c.type == 5 || c.type == 10) && c.reply == 0; }

// The option a menu was left on, counted from 0.
int chosen_index(const MenuMemory& m, int first_line) { return m.first_item - 1 + m.cursor_line - first_line; }

bool leaves_entry(std::uint8_t key) {
    // Key code 0 and these keys end an entry screen without accepting it; any other key is handled
    // by the screen itself or ignored.
    return key == 0 || key == kClr || key == kDistressKey || key == kMenu || key == 15;
}

// A composition is a row of steps. A step left with CLR goes back to the
// previous step the user saw; steps that filled their field by themselves
// (Auto) are passed over on the way back.
enum class Step { Next, Auto, Stop };
Step ask(bool ok) { return ok ? Step::Next : Step::Stop; }

// shown keeps the indices of the steps that returned Next. On Stop, when went_back() holds and
// such a step exists, the most recent one is run again and everything after it runs again too.
// With steps A (Next), B (Auto) and C (Stop after CLR), A runs again and then B. A Stop on the
// first shown step, or one not caused by going back, ends with false.
bool run_steps(std::initializer_list<std::function<Step()>> list, const std::function<bool()>& went_back) {
    // Copied into a vector so that the steps can be reached by index when going back.
    const std::vector<std::function<Step()>> steps(list);
    std::vector<std::size_t> shown;
    std::size_t i = 0;
    while (i < steps.size()) {
        switch (steps[i]()) {
        case Step::Next: shown.push_back(i++); break;
        case Step::Auto: ++i; break;
        case Step::Stop:
            if (!went_back() || shown.empty()) return false;
            i = shown.back();
            shown.pop_back();
            break;
        }
    }
    return true;
}

// Every new call starts on channel 16; callers overwrite the channel when needed.
CallRecord new_call(const QString& own, int type, int category, int reply) {
    CallRecord c;
    c.self_id = own;
    c.type = std::uint8_t(type);
    c.category = std::uint8_t(category);
    c.reply = std::uint8_t(reply);
    c.channel = 16;
    return c;
}

// The next (direction +1) or previous channel of the channel list after
// `channel`; `channel` itself at the ends.
int step_channel(int channel, int direction) {
    // Relies on channel_at() rising with the position. Upward, the first larger channel is
    // returned (28 gives 60); downward, the last smaller one (60 gives 28); at 88 upward or 1
    // downward the channel stays.
    int found = channel;
    for (int p = 1; p <= kPositions; ++p) {
        const int ch = channel_at(p);
        if (direction > 0 && ch > channel) return ch;
        if (direction < 0 && ch < channel) found = ch;
    }
    return found;
}
}  // namespace

// ---- common compose steps ----------------------------------------------------

bool Hz9Device::select_address(const QString& heading) {
    QStringList names, mmsis;
    for (const AddressEntry& e : adr_) {
        // At most 19 names, with empty entries passed over, so that the menu with its first option
        // holds 20 options.
        if (names.size() == 19) break;   // with "Manual Input" the menu's 20 options
        if (e.empty()) continue;
        names << e.name;
        mmsis << e.mmsi;
    }
    // Repeats only when manual input is left with CLR and a menu exists to go back to.
    for (;;) {
        int choice = 0;   // "Manual Input"
        if (!names.isEmpty()) {
            reset_display();
            set_line(1, kTitle);
            set_line(2, heading);
            set_line(8, kOkFooter);
            QString selected;
            // Anything but ENT in the menu ends the selection.
            if (do_menu(3, 6, selected, menu_address_, QStringLiteral("Manual Input#") + names.join('#')) != kEnt)
                return false;
            choice = chosen_index(menu_address_, 3);
        }
        if (choice > 0) {
            // Option 0 is manual input, so option n takes the n-th stored address.
            outgoing_.address = mmsis[choice - 1];
            return true;
        }
        // The manual input writes straight into outgoing_.address.
        if (enter_address(false, outgoing_.address)) return true;
        if (current_key_ != kClr || names.isEmpty()) return false;
    }
}

// The same flow as select_address, over the group list and with an 8-digit manual entry.
bool Hz9Device::select_group() {
    QStringList names, mmsis;
    for (const AddressEntry& e : grp_) {
        if (names.size() == 19) break;
        if (e.empty()) continue;
        names << e.name;
        mmsis << e.mmsi;
    }
    for (;;) {
        int choice = 0;   // "Manual entry"
        if (!names.isEmpty()) {
            reset_display();
            set_line(1, kTitle);
            set_line(2, QStringLiteral("Select Group"));
            set_line(8, kOkFooter);
            QString selected;
            if (do_menu(3, 6, selected, menu_group_, QStringLiteral("Manual entry#") + names.join('#')) != kEnt)
                return false;
            choice = chosen_index(menu_group_, 3);
        }
        if (choice > 0) {
            outgoing_.address = mmsis[choice - 1];
            return true;
        }
        if (enter_address(true, outgoing_.address)) return true;
        if (current_key_ != kClr || names.isEmpty()) return false;
    }
}

bool Hz9Device::enter_address(bool group, QString& address) {
    // Columns count from 1. An individual address fills columns 2..10; a group address fills 3..10
    // behind the fixed '0' shown in column 2.
    const int first = group ? 3 : 2;
    const int last = 10;
    reset_display();
    set_line(1, kTitle);
    set_line(2, QStringLiteral("Input Address"));
    set_line(3, group ? QStringLiteral("Input 8 digits") : QStringLiteral("Input 9 digits"));
    set_line(4, group ? QStringLiteral(" 0") : QString());
    display_linie(first - 1, last - first + 1, 4);
    set_line(8, kOkFooter);
    int col = first;
    bool accepted = false;
    display_.set_cursor_active(true);
    for (;;) {
        display_.set_cursor(4, col);
        zeige_display();
        host_.display_changed();
        const std::uint8_t key = get_key();
        // A key code n below kDigit0 writes the digit n and kDigit0 writes 0; the cursor moves on
        // but stops at the last column.
        if (key >= 1 && key <= kDigit0) {
            display_.set_char(4, col, key == kDigit0 ? QChar('0') : QChar('0' + key));
            if (col < last) ++col;
        } else if (key == kLeft || key == kKeyA || key == kBackspace) {
            if (col > first) --col;
        } else if (key == kRight || key == kKeyC) {
            if (col < last) ++col;
        } else if (key == kUp || key == kDown) {
            const QChar c = display_.char_at(4, col);
            // Up and down change the digit by one without wrapping (9 stays 9); a blank becomes 0.
            const int d = c.isDigit() ? std::clamp(c.digitValue() + (key == kUp ? 1 : -1), 0, 9) : 0;
            display_.set_char(4, col, QChar('0' + d));
        } else if (key == kEnt) {
            // ENT before the last column only moves the cursor on.
            if (col < last) {
                ++col;
                continue;
            }
            const QString digits = display_.line(4).mid(first - 1, last - first + 1);
            const qsizetype blank = digits.indexOf(' ');
            if (blank < 0) {
                // A group gets its leading '0' back, so both kinds of address have nine
                // characters.
                address = group ? '0' + digits : digits;
                accepted = true;
                break;
            }
            error_beep();
            // With "12345 789" the blank is at index 5, so the cursor goes to column first + 5 and
            // the entry goes on after the beep.
            col = first + int(blank);
        } else if (leaves_entry(key)) {
            break;
        }
    }
    // The cursor is switched off on every way out, whether accepted or not.
    display_.set_cursor_active(false);
    zeige_display();
    return accepted;
}

bool Hz9Device::select_category() {
    reset_display();
    set_line(1, kTitle);
    set_line(2, QStringLiteral("Select Category"));
    set_line(8, kOkFooter);
    QString selected;
    if (do_menu(3, 6, selected, menu_category_, QStringLiteral("Routine#Safety#Urgency#Distress")) != kEnt)
        return false;
    // The option order gives the categories 1 to 4: Routine, Safety, Urgency, Distress.
    outgoing_.category = std::uint8_t(chosen_index(menu_category_, 3) + 1);
    return true;
}

// Only a channel of the channel list can carry the voice traffic, and never
// the DSC channel 70.
bool Hz9Device::select_traffic_channel() {
    // Kept for CLR, which puts it back, and for Up and Down when the digits cannot be read.
    const int start = outgoing_.channel;
    reset_display();
    set_line(1, kTitle);
    set_line(2, QStringLiteral("Select Traffic CH"));
    set_line(3, ' ' + int_to_str0z(start, 2));
    display_linie(1, 2, 3);
    set_line(8, kOkFooter);
    int col = 2;
    bool accepted = false;
    auto shown = [this](bool& valid) {
        const QString t = display_.line(3).mid(1, 2);
        // Only two digits count as a channel; a typed 'A' or a blank makes the entry invalid.
        valid = t[0].isDigit() && t[1].isDigit();
        return valid ? t.toInt() : 0;
    };
    display_.set_cursor_active(true);
    for (;;) {
        display_.set_cursor(3, col);
        zeige_display();
        host_.display_changed();
        const std::uint8_t key = get_key();
        if ((key >= 1 && key <= kDigit0) || key == kLetterA) {
            const QChar c = key == kLetterA ? QChar('A') : key == kDigit0 ? QChar('0') : QChar('0' + key);
            display_.set_char(3, col, c);
            // After the second digit the cursor stays on column 3, and further digits overwrite
            // it.
            if (col < 3) ++col;
        } else if (key == kBackspace || key == kLeft) {
            // Backspace and Left jump back to the first digit.
            col = 2;
        } else if (key == kRight) {
            col = 3;
        } else if (key == kUp || key == kDown) {
            bool valid = false;
            const int ch = shown(valid);
            // From 28, Up shows 60; from an unreadable entry the step starts at the channel the
            // screen opened with.
            set_line(3, ' ' + int_to_str0z(step_channel(valid ? ch : start, key == kUp ? 1 : -1), 2));
        } else if (key == kEnt) {
            bool valid = false;
            const int ch = shown(valid);
            // Rejects unreadable entries, channel 70 and numbers outside the list such as 29..59;
            // the screen stays open after the beep.
            if (!valid || ch == 70 || position_of(ch) == 0) {
                error_beep();
                continue;
            }
            outgoing_.channel = std::uint8_t(ch);
            accepted = true;
            break;
        } else if (key == kClr) {
            // CLR restores the first channel and leaves outgoing_.channel unchanged.
            set_line(3, ' ' + int_to_str0z(start, 2));
            break;
        } else if (leaves_entry(key)) {
            break;
        }
    }
    display_.set_cursor_active(false);
    zeige_display();
    return accepted;
}

int Hz9Device::ready_screen() {
    reset_display();
    set_line(1, kTitle);
    set_line(2, ready_title(outgoing_));
    set_line(8, kOkFooter);
    zeige_display();
    for (;;) {
        const std::uint8_t key = get_key();
        // Returns the key, so callers can tell ENT from a key that leaves; all other keys are
        // ignored.
        if (key == kEnt || leaves_entry(key)) return key;
    }
}

int Hz9Device::select_received(const std::function<bool(const CallRecord&)>& wanted, bool by_name,
                               MenuMemory& memory) {
    QStringList options;
    std::vector<int> index;
    // Takes the received calls in list order, stopping at 20 options; index maps each option to
    // its list slot.
    for (int i = 0; i < kListSize && options.size() < 20; ++i) {
        const CallRecord& c = lists_.other[i];
        if (c.is_empty_slot() || !wanted(c)) continue;
        // By name shows the address-book form of the sender (from mmsi_anzeige); otherwise the
        // bare sender identity.
        options << (by_name ? mmsi_anzeige(c.self_id) : c.self_id);
        index.push_back(i);
    }
    reset_display();
    set_line(1, kTitle);
    set_line(2, QStringLiteral("Select Address"));
    // With no matching call, "No message" stays until key 0, distress, CLR or ENT, all of which
    // give −1.
    if (options.isEmpty()) {
        set_line(5, QStringLiteral("No message"));
        zeige_display();
        for (;;) {
            const std::uint8_t key = get_key();
            if (key == 0 || key == kDistressKey || key == kClr || key == kEnt) return -1;
        }
    }
    set_line(8, kOkFooter);
    QString selected;
    if (do_menu(3, 6, selected, memory, options.join('#')) != kEnt) return -1;
    return index[std::size_t(chosen_index(memory, 3))];
}

bool Hz9Device::enter_call_position() {
    // Works on a copy, so a cancelled input leaves the call's position untouched.
    PositionBlock p = outgoing_.pos;
    if (!position_input(p)) return false;
    outgoing_.pos = p;
    // An accepted position also becomes the device's own position.
    set_own_position(p);
    return true;
}

// With a GPS receiver the device reports the position it shows.
PositionBlock Hz9Device::call_position() { return gps() ? position_builder() : own_pos_; }

// ---- compose functions -----------------------------------------------------------

void Hz9Device::compose_individual() {
    outgoing_ = new_call(own_mmsi(), 2, 0, 0);
    const bool ready = run_steps(
        {
            [this] { return ask(select_address(QStringLiteral("Select Address"))); },
            [this] { return ask(select_category()); },
            [this] {
                // Going back over this step after CLR skips it. A channel 0 left from an earlier
                // "00" address is set back to 16 once another address is chosen.
                if (outgoing_.address.startsWith(QStringLiteral("00"))) {
                    outgoing_.channel = 0;   // a coast station assigns the channel
                    return Step::Auto;
                }
                if (outgoing_.channel == 0) outgoing_.channel = 16;
                return ask(select_traffic_channel());
            },
            [this] { return ask(ready_screen() == kEnt); },
        },
        [this] { return current_key_ == kClr; });
    // Only an individual call waits for an acknowledgement, and only after it went out.
    if (ready && send_call(true)) wait_for_ack();
}

void Hz9Device::compose_group() {
    outgoing_ = new_call(own_mmsi(), 3, 0, 0);
    const bool ready = run_steps(
        {
            [this] { return ask(select_group()); },
            [this] { return ask(select_category()); },
            [this] { return ask(select_traffic_channel()); },
            [this] { return ask(ready_screen() == kEnt); },
        },
        [this] { return current_key_ == kClr; });
    if (ready) send_call(true);
}

void Hz9Device::compose_all_ships() {
    outgoing_ = new_call(own_mmsi(), 4, 0, 0);
    const bool ready = run_steps(
        {
            [this] { return ask(select_category()); },
            [this] { return ask(select_traffic_channel()); },
            [this] { return ask(ready_screen() == kEnt); },
        },
        [this] { return current_key_ == kClr; });
    if (ready) send_call(true);
}

void Hz9Device::compose_position_request() {
    outgoing_ = new_call(own_mmsi(), 5, 1, 0);
    outgoing_.pos = call_position();
    const bool ready = run_steps(
        {
            [this] { return ask(select_address(QStringLiteral("Select Address"))); },
            [this] { return ask(ready_screen() == kEnt); },
        },
        [this] { return current_key_ == kClr; });
    // After a request is sent the menus are left at once.
    if (ready && send_call(true)) leave_menus_ = true;
}

void Hz9Device::compose_position_reply() {
    outgoing_ = new_call(own_mmsi(), 5, 1, 1);
    outgoing_.pos = call_position();
    const bool ready = run_steps(
        {
            [this] {
                // Only received position requests that are not replies can be answered.
                const int i = select_received([](const CallRecord& c) { return c.type == 5 && c.reply == 0; }, false,
                                              menu_address_);
                if (i >= 0) outgoing_.address = lists_.other[i].self_id;
                return ask(i >= 0);
            },
            [this] { return gps() ? Step::Auto : ask(enter_call_position()); },
            [this] { return ask(ready_screen() == kEnt); },
        },
        [this] { return current_key_ == kClr; });
    if (ready) send_call(true);
}

void Hz9Device::compose_position_report() {
    outgoing_ = new_call(own_mmsi(), 9, 1, 0);
    // The position is filled in first and then always offered for editing, with or without GPS.
    outgoing_.pos = call_position();
    const bool ready = run_steps(
        {
            [this] { return ask(select_address(QStringLiteral("Select Address"))); },
            [this] { return ask(enter_call_position()); },
            [this] { return ask(ready_screen() == kEnt); },
        },
        [this] { return current_key_ == kClr; });
    if (ready) send_call(true);
}

void Hz9Device::compose_pos_report_reply() {
    outgoing_ = new_call(own_mmsi(), 9, 1, 1);
    // This reply carries no position: pos keeps its default from new_call.
    const bool ready = run_steps(
        {
            [this] {
                const int i = select_received([](const CallRecord& c) { return c.type == 9 && c.reply == 0; }, false,
                                              menu_address_);
                if (i >= 0) outgoing_.address = lists_.other[i].self_id;
                return ask(i >= 0);
            },
            [this] { return ask(ready_screen() == kEnt); },
        },
        [this] { return current_key_ == kClr; });
    if (ready) send_call(true);
}

void Hz9Device::compose_polling_request() {
    outgoing_ = new_call(own_mmsi(), 10, 1, 0);
    // A polling request carries no position.
    const bool ready = run_steps(
        {
            [this] { return ask(select_address(QStringLiteral("Select Address"))); },
            [this] { return ask(ready_screen() == kEnt); },
        },
        [this] { return current_key_ == kClr; });
    if (ready && send_call(true)) leave_menus_ = true;
}

void Hz9Device::compose_polling_reply() {
    outgoing_ = new_call(own_mmsi(), 10, 1, 1);
    outgoing_.pos = call_position();
    const bool ready = run_steps(
        {
            [this] {
                const int i = select_received([](const CallRecord& c) { return c.type == 10 && c.reply == 0; },
                                              false, menu_address_);
                if (i >= 0) outgoing_.address = lists_.other[i].self_id;
                return ask(i >= 0);
            },
            [this] { return ask(ready_screen() == kEnt); },
        },
        [this] { return current_key_ == kClr; });
    if (ready) send_call(true);
}

// The acknowledgement answers exactly the call chosen in the list (or the
// call just received), with that call's type, category and channel.
bool Hz9Device::compose_individual_ack(int answer) {
    const QString own = own_mmsi();
    for (;;) {
        int index = answer;
        // Without a given slot, the user picks from received calls addressed to the own MMSI,
        // shown by name.
        if (answer < 0) {
            index = select_received([&own](const CallRecord& c) { return c.address == own; }, true, menu_ack_);
            if (index < 0) return false;
        } else if (answer >= kListSize || lists_.other[std::size_t(answer)].is_empty_slot()) {
            return false;
        }
        reset_display();
        set_line(1, kTitle);
        set_line(2, QStringLiteral("Select Action"));
        set_line(8, kOkFooter);
        QString selected;
        const int key = do_menu(3, 4, selected, menu_action_, QStringLiteral("Able to comply#Unable to comply"));
        if (key == kEnt) {
            const CallRecord& call = lists_.other[index];
            outgoing_ = new_call(own, call.type, call.category, 1);
            outgoing_.address = call.self_id;
            outgoing_.channel = call.channel;
            // "Able to comply" gives 1 and "Unable to comply" gives 0; reason is always 1.
            outgoing_.comply = chosen_index(menu_action_, 3) == 0 ? 1 : 0;
            outgoing_.reason = 1;
            return send_call(true);
        }
        // CLR in the action menu goes back to the call list only when the call was picked there; a
        // given slot ends the acknowledgement.
        if (key != kClr || answer >= 0) return false;
    }
}

// ---- transmission ------------------------------------------------------------

bool Hz9Device::send_call(bool with_display) {
    // Reset first, so callers see only this call's write failure.
    tx_failed_ = false;
    // In any other channel mode nothing is sent, and tx_failed_ stays false.
    if (channel_mode_ != 1 && channel_mode_ != 2) return false;
    if (with_display) {
        reset_display();
        if (other_click()) {
            if (sound_card()) sbeep(QStringLiteral("Beep3"));
            else tone(1000, 100);
        }
    }
    // Both are restored by back_to_remembered, whether the call goes out or not.
    const int back = current_channel();
    const bool back_callon = callon_;
    change_channel(70);
    set_w(25);
    zeige_vhf(70);
    auto title_screen = [&] {
        if (!with_display) return;
        reset_display();
        set_line(1, kTitle);
        set_line(2, tx_title(outgoing_));
    };
    title_screen();
    zeige_display();
    // One second on channel 70 before the call.
    wait_seconds(1);

    // Now and then the DSC channel is in use and the call has to wait.
    bool cancelled = false;
    // Only a call with a display can find the channel busy, when host_.random(30) returns 4; the
    // wait lasts host_.random(6) + 5 changes of the seconds.
    if (with_display && !stopped() && host_.random(30) == 4) {
        set_line(3, QStringLiteral("CH70 busy wait..."));
        set_line(5, QStringLiteral("To stop the call,"));
        set_line(6, QStringLiteral("push [CLR]"));
        zeige_display();
        const int seconds = host_.random(6) + 5;
        int last = host_.wall_clock().time().second();
        for (int changes = 0; changes < seconds && !cancelled && !stopped();) {
            // Sleeps until just past the next full second.
            pump(1001 - host_.wall_clock().time().msec());
            // Every waiting key is read; any CLR among them cancels and the others are dropped.
            while (keypressed())
                if (readkey() == kClr) cancelled = true;
            const int now = host_.wall_clock().time().second();
            if (now != last) ++changes, last = now;
        }
    }
    title_screen();
    zeige_display();
    // Channel 70 carries no voice: whatever happens, the radio returns to
    // the channel it was on and never keeps 70 for the next start.
    auto back_to_remembered = [&] {
        change_channel(back);
        callon_ = back_callon;
        store_channel_state();
        zeige_vhf(current_channel());
    };
    // A cancelled or stopped call returns false with tx_failed_ still false, which tells the
    // distress callers not to repeat it.
    if (cancelled || stopped()) {
        back_to_remembered();
        return false;
    }

    wait_seconds(2);
    back_to_remembered();
    if (stopped()) return false;   // switched off meanwhile: nothing went out
    // An individual call stays on the remembered channel unless it is a reply that can comply;
    // every other call changes to its traffic channel.
    const bool stays = outgoing_.type == 2 && !(outgoing_.reply == 1 && outgoing_.comply == 1);
    if (!stays) change_channel(outgoing_.channel);
    zeige_vhf(current_channel());

    text_.Clear();
    // A failed write shows the printout with the not-sent line and the TX Failed screen for 2
    // seconds, and returns false with tx_failed_ set.
    if (!channel_.append_call(outgoing_)) {
        // Below the error line the call as composed, marked as not sent; it
        // is not kept among the sent calls.
        tx_failed_ = true;
        for (const QString& line : call_printout(outgoing_, host_.wall_clock())) text_.Add(line);
        text_.Add(QString::fromUtf8(kNotSentLine));
        reset_display();
        set_line(1, kTitle);
        set_line(2, tx_title(outgoing_));
        set_line(3, kTxFailed);
        set_line(8, kExitFooter);
        zeige_display();
        wait_seconds(2);
        return false;
    }
    // Only a written call goes to the front of the sent list, followed by the change notice.
    CallLists::push_front(lists_.sent, outgoing_);
    lists_.changed();
    for (const QString& line : call_printout(outgoing_, host_.wall_clock())) text_.Add(line);

    if (with_display) {
        set_line(3, QStringLiteral("     TX Complete"));
        // A request shows the wait for the acknowledgement blinking for 2 seconds; the blink is
        // off again when the function returns.
        if (is_request(outgoing_)) {
            set_line(5, kWaitingForAck);
            display_.set_blink(5, true);
            set_line(8, kCancelAckFooter);
        } else {
            set_line(8, kExitFooter);
        }
        zeige_display();
        wait_seconds(2);
        display_.set_blink(5, false);
    } else {
        zeige_display();
    }
    return true;
}

void Hz9Device::wait_for_ack() {
    set_line(5, kWaitingForAck);
    display_.set_blink(5, true);
    set_line(8, kExitFooter);
    zeige_display();
    int last = host_.wall_clock().time().second();
    int changes = 0;
    // Ends on CLR, which also leaves the menus, on the distress key, which does not, when
    // interrupted, or after 300 changes of the seconds, which leaves the menus. Other keys are
    // read and dropped.
    while (!interrupted()) {
        if (keypressed()) {
            current_key_ = readkey();
            if (current_key_ == kClr) leave_menus_ = true;
            if (current_key_ == kClr || current_key_ == kDistressKey) break;
            continue;
        }
        pump(1001 - host_.wall_clock().time().msec());
        const int now = host_.wall_clock().time().second();
        if (now != last) ++changes, last = now;
        if (changes >= kAckWaitSeconds) {
            leave_menus_ = true;
            break;
        }
    }
    display_.set_blink(5, false);
}

// ---- distress alert ----------------------------------------------------------

void Hz9Device::set_distress_flash(bool yellow) {
    // In black-and-white mode the flash is never yellow; a repaint is requested only when the
    // state changes.
    if (black_white_) yellow = false;
    if (yellow == distress_flash_yellow_) return;
    distress_flash_yellow_ = yellow;
    host_.display_changed();
}

void Hz9Device::distress_alert() {
    stop_scan();
    main_display_ = false;
    reset_display();
    set_line(3, QStringLiteral("    Distress Call"));
    set_line(5, QStringLiteral("   Push for 5 sec."));
    zeige_display();
    // In channel mode 3 the screen is shown but no alert can be raised.
    if (channel_mode_ == 3) return;

    // Set for the whole hold and cleared after it, whether the key was held to the end or not.
    feedback_suppressed_ = true;
    if (other_click()) {
        if (sound_card()) {
            sbeep(QStringLiteral("Beep2"));
            wait_ms(100);   // the key's own click, a moment into the beep
            key_klick();
        } else {
            tone(1700, 30);
        }
    }
    // Six changes of the clock's seconds with the key held: about five seconds.
    int count = 6;
    int last = host_.wall_clock().time().second();
    bool held = true;
    while (count > 0) {
        if (!pressed(PanelKey::Distress) || stopped()) {
            held = false;
            break;
        }
        const int ms = host_.wall_clock().time().msec();
        // Yellow during the first 400 ms of each second.
        set_distress_flash(ms < 400);
        // Sleeps at most 50 ms and never past the next colour change: at 380 ms it sleeps 20 ms,
        // at 700 ms 50 ms.
        pump(std::min(50, ms < 400 ? 400 - ms : 1000 - ms));
        const int now = host_.wall_clock().time().second();
        if (now == last) continue;
        last = now;
        // Beeps when the count falls to 4, 3, 2 and 1, four times in all, and not on the last
        // change.
        if (--count > 0 && count <= 4 && other_click()) {
            if (sound_card()) sbeep(QStringLiteral("Beep2"));
            else tone(1700, 15);
        }
    }
    set_distress_flash(false);
    feedback_suppressed_ = false;
    // Letting go early or switching off sends nothing.
    if (!held) return;

    // Drops keys queued during the hold.
    keys_.clear();
    outgoing_ = new_call(own_mmsi(), 1, 4, 0);
    const int nature = settings_.integer(kCtl, "DIST_NAT");
    // A stored nature outside 1..12 is sent as 1.
    outgoing_.nature = std::uint8_t(nature >= 1 && nature <= 12 ? nature : 1);
    outgoing_.pos = call_position();
    outgoing_.set_distress_mark(true);
    // A call that could not be written is repeated like one without an
    // acknowledgement; one stopped with CLR or by switching off is not.
    if (!send_call(true) && !tx_failed_) return;
    distress_wait();
}

// Each round waits host_.random(60) + 210 changes of the seconds and then repeats the alert. The
// wait ends on the own distress acknowledgement, on CLR, which cancels the alert, or when the
// device is stopped.
void Hz9Device::distress_wait() {
    distress_waiting_ = true;
    distress_tick_ms_ = host_.now_ms();
    distress_tone_high_ = false;
    for (;;) {
        repetition_timer_ = host_.random(60) + 210;
        ch16_high_ = true;
        main_display_ = false;
        reset_display();
        set_line(2, QStringLiteral("   Distress Call"));
        set_line(3, tx_failed_ ? kTxFailed : QStringLiteral("    TX Complete"));
        set_line(5, QStringLiteral("Now Waiting for ACK"));
        set_line(8, kCancelAckFooter);
        zeige_display();
        // The wait screen stays 2 seconds before the main display replaces it.
        const std::int64_t main_screen_at = host_.now_ms() + 2000;
        int last = host_.wall_clock().time().second();
        while (repetition_timer_ > 0) {
            if (stopped()) {
                distress_waiting_ = false;
                return;
            }
            if (!main_display_ && host_.now_ms() >= main_screen_at) {
                reset_display();
                show_main_display();
            }
            if (channel_.call_pending()) {
                const CallRecord call = channel_.take_call();
                // Only a reply of type 7 naming the own MMSI as the distressed station counts as
                // the acknowledgement.
                if (call.type == 7 && call.reply == 1 && call.distress_mmsi == own_mmsi()) {
                    distress_acknowledged(call);
                    return;
                }
                // Any other call is passed to hold_back, and the channel is checked again before
                // the loop sleeps.
                hold_back(call);
                continue;
            }
            if (keypressed()) {
                current_key_ = readkey();
                if (current_key_ == kClr) {
                    cancel_distress();
                    return;
                }
                continue;
            }
            // Sleeps at most 100 ms so that calls and keys are noticed quickly.
            pump(std::min(100, 1001 - host_.wall_clock().time().msec()));
            const int now = host_.wall_clock().time().second();
            if (now == last) continue;
            last = now;
            --repetition_timer_;
            // The main display is refreshed once each second.
            if (main_display_) show_main_display();
        }
        main_display_ = false;
        // A repeat that is stopped leads to the next round, whose stopped() check ends the wait.
        if (!send_call(true) && !tx_failed_ && !stopped()) {
            cancel_distress();   // CLR on the busy channel: the alert is called off
            return;
        }
    }
}

void Hz9Device::distress_wait_tick() {
    const std::int64_t now = host_.now_ms();
    // Acts only every 400 ms or more, alternating between a 700 Hz and a 100 Hz tone of 40 ms.
    if (now - distress_tick_ms_ < 400) return;
    distress_tick_ms_ = now;
    if (other_click()) host_.start_tone(distress_tone_high_ ? 700 : 100, 40);
    // The high/low alternation goes on even while no tone is played.
    distress_tone_high_ = !distress_tone_high_;
}

void Hz9Device::distress_acknowledged(const CallRecord& ack) {
    distress_waiting_ = false;
    store_received(ack);
    reset_display();
    // After the acknowledgement the radio goes to channel 16.
    change_channel(16);
    show_main_display();
    set_line(5, QStringLiteral("DistressACK"));
    set_line(6, mmsi_anzeige(ack.self_id));
    set_line(7, QString::fromUtf8(" <CLR§"));
    set_line(8, QStringLiteral(" Beep Off> ") + display_.line(8).mid(11));
    zeige_display();

    // The alarm sounds until CLR or the distress key.
    for (int round = 0; !stopped(); ++round) {
        if (keypressed()) {
            current_key_ = readkey();
            if (current_key_ == kClr || current_key_ == kDistressKey) break;
        }
        // With a sound card the alarm sound is started once, looped, and runs until it is stopped
        // below; without one, two short tones are played every tenth round.
        if (other_click() && sound_card()) {
            if (!host_.sound_playing(kAlarmPlayer)) host_.play_sound(kAlarmPlayer, QStringLiteral("Beep6.wav"), true);
            wait_ms(20);
        } else if (other_click() && round % 10 == 0) {
            tone(800, 15);
            wait_ms(20);
            tone(300, 15);
        } else {
            wait_ms(20);
        }
    }
    host_.stop_sound(kAlarmPlayer);

    // Afterwards the own MMSI and the exit footer stay until key 0, CLR or the distress key.
    set_line(7, '>' + own_mmsi());
    set_line(8, QString::fromUtf8("<CLR§Exit>"));
    zeige_display();
    for (;;) {
        const std::uint8_t key = get_key();
        if (key == 0 || key == kClr || key == kDistressKey) break;
    }
}

// The silent self-cancellation: other stations show it as cancelled.
void Hz9Device::cancel_distress() {
    // The nature is taken before outgoing_ is replaced, so the cancellation repeats it.
    const std::uint8_t nature = outgoing_.nature;
    distress_waiting_ = false;
    outgoing_ = new_call(own_mmsi(), 7, 4, 1);
    outgoing_.distress_mmsi = own_mmsi();
    outgoing_.nature = nature;
    outgoing_.pos = call_position();
    outgoing_.set_distress_mark(true);
    // Sent without the display, and its result is not checked.
    send_call(false);
}

// With a GPS receiver the ship moves: the advanced position is kept as the
// own position, so it goes on from there instead of snapping back.
PositionBlock Hz9Device::position_builder() {
    // Advances from own_pos_ using the wall clock, the UTCSETTIME setting and the host's random
    // numbers.
    const PositionBlock p = builder_.build(own_pos_, host_.wall_clock(), settings_.integer("Controller", "UTCSETTIME"),
                                           [this](int n) { return host_.random(n); });
    if (gps()) set_own_position(p);
    return p;
}

}  // namespace navlo::gannet
