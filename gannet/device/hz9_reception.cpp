// Received calls: the reception screens, alarms, replies and the received-call lists.
#include "device/basetools.h"
#include "device/code_tables.h"
#include "device/display_chars.h"
#include "distance_bearing.h"
#include "hz9_device.h"

#include <algorithm>
#include <vector>

namespace navlo::gannet {

namespace {
// Title line shared by the received-call menu, the list screens and the detail screen.
const QString kDscTitle = QStringLiteral("     --DSC Menu--");

// For example, with_pointer(" <CLR", "Exit>") yields " <CLR", then the pointer character, then
// "Exit>", as the footers here use it.
QString with_pointer(const char* before, const char* after) {
    return QString::fromLatin1(before) + kPointerChar + QString::fromLatin1(after);
}

// The name of a received other call in its list, by type and reply flag.
QString list_name(const CallRecord& c) {
    // Any nonzero reply value counts as a reply.
    const bool reply = c.reply != 0;
    switch (c.type) {
    case 2: return reply ? QStringLiteral("Individual ACK") : QStringLiteral("Individual call");
    case 3: return reply ? QStringLiteral("Group Replay") : QStringLiteral("Group call");
    case 4: return reply ? QStringLiteral("All ships Reply") : QStringLiteral("All ships call");
    case 5: return reply ? QStringLiteral("Position Reply") : QStringLiteral("Position Request");
    case 6: return reply ? QStringLiteral("Area Reply") : QStringLiteral("Area call");
    case 7: return reply ? QStringLiteral("Distress ACK") : QStringLiteral("Distress relay");
    // A type 8 call that is not a reply gets no name here, and call_detail_lines then falls back
    // to call_type_name.
    case 8: return reply ? QStringLiteral("Position Reply") : QString();
    case 9: return reply ? QStringLiteral("Position Reply") : QStringLiteral("Position Report");
    case 10: return reply ? QStringLiteral("Polling Reply") : QStringLiteral("Polling Request");
    case 11: return QStringLiteral("Polling Reply");
    default: return QString();
    }
}

// The blank form keeps the same five columns as "hh:nn", so list entries without a time stay
// aligned.
QString hh_nn(const PositionBlock& p) {
    return p.has_time() ? int_to_str0z(p.hour, 2) + ':' + int_to_str0z(p.minute, 2) : QStringLiteral("  :  ");
}

QString channel_text(int channel) {
    // Channel 0 means the call carries no channel; a channel of 16 shows as "CH16".
    return channel ? QStringLiteral("CH") + int_to_str0z(channel, 2) : QStringLiteral("No CH data");
}

// Removes an entry; the later ones move up and the last slot becomes free.
void remove_at(CallList& list, int index) {
    // This shifts slots index+1..end down by one and leaves the last slot moved from, so it is
    // reset to an empty record. Removing index 2 puts old slot 3 into slot 2, and so on. The index
    // must be a valid slot.
    std::move(list.begin() + index + 1, list.end(), list.begin() + index);
    list.back() = CallRecord{};
}

// Keys that end browsing altogether, rather than going back one screen: 0, the distress key, the
// menu key and 15.
bool leaves_browsing(std::uint8_t key) { return key == 0 || key == kDistressKey || key == kMenu || key == 15; }
}  // namespace

// ---- reception ---------------------------------------------------------------

void Hz9Device::receive_call() {
    reset_display();
    // The call is stored before it is shown, so it stays in its list even if the presentation is
    // cut short.
    const CallRecord call = channel_.take_call();
    const bool repetition = store_received(call);
    present_call(call, repetition);
}

bool Hz9Device::store_received(const CallRecord& call) {
    CallRecord stored = call;
    // Every stored copy starts unviewed, which makes an other call blink in its list until it is
    // opened.
    stored.set_viewed(false);
    bool repetition = false;
    if (call.type == 1) {
        // A distress call is a repetition when a distress entry from the same sender is already
        // stored. The test runs before the push so the new call cannot match itself, and an empty
        // sender id never counts.
        repetition = !call.self_id.isEmpty() &&
                     std::any_of(lists_.distress.begin(), lists_.distress.end(),
                                 [&](const CallRecord& c) { return c.self_id == call.self_id; });
        CallLists::push_front(lists_.distress, stored);
    } else {
        CallLists::push_front(lists_.other, stored);
    }
    lists_.changed();
    return repetition;
}

void Hz9Device::present_call(const CallRecord& call, bool repetition) {
    reset_display();
    set_line(4, QStringLiteral("Received"));
    // Type 1 (distress) and type 7 (distress relay or acknowledgement) take the distress screen;
    // every other type takes receive_other.
    if (call.type == 1 || call.type == 7) receive_distress(call, repetition);
    else receive_other(call);
}

// A call that arrives while the own distress alert runs is not lost: it goes
// into its list at once (not yet viewed) and is announced after the alert.
void Hz9Device::hold_back(const CallRecord& call) {
    const bool repetition = store_received(call);
    // The repetition is judged against the list as it stood when the call arrived, and it is kept
    // with the call for the later announcement.
    held_back_.push_back({call, repetition});
}

void Hz9Device::announce_held_back() {
    // Callers must only call this while held_back_ has an entry; calls are announced in arrival
    // order.
    const HeldBackCall h = held_back_.front();
    held_back_.pop_front();
    present_call(h.call, h.repetition);
}

void Hz9Device::receive_distress(const CallRecord& call, bool repetition) {
    // A type 7 call without the reply flag is a relay.
    const bool ack = call.type == 7 && call.reply != 0;
    set_line(5, call.type == 1 ? QStringLiteral("Distress") : ack ? QStringLiteral("DistressACK") : QStringLiteral("DistressRLY"));
    set_line(6, mmsi_anzeige(call.self_id));
    set_line(7, with_pointer(" <CLR", ""));
    set_line(8, QStringLiteral(" Beep Off>") + display_.line(8).mid(10));

    // The channel is changed before the alarm starts; channel 0 leaves the set unchanged.
    if (call.channel) change_channel(call.channel);
    zeige_display();

    // A result of 0 means the wait was interrupted, so the follow-up screen is skipped.
    if (alarm_until_key(true, repetition) == 0) return;
    set_line(7, QString());
    set_line(8, with_pointer(" <CLR", "Exit"));
    if (ack) {
        if (call.self_id != call.distress_mmsi) {
            set_line(7, '>' + own_mmsi());
        } else {   // the vessel in distress cancelled its own alert
            set_line(7, QStringLiteral(" CANCELLED"));
            set_line(8, with_pointer(" <CLR", "Exit>"));
        }
    }
    zeige_display();
    wait_key({kClr});
}

void Hz9Device::receive_other(const CallRecord& call) {
    enum class Action { None, Acknowledge, Channel, Info, PositionRequest, PositionReport, Polling };
    const bool reply = call.reply != 0;
    QString l5;
    QString l7 = with_pointer("<CLR", "Exit>");
    QString l8 = with_pointer("<ENT", "Reply>");
    const QString exit_only = with_pointer(" <CLR", "Exit>");
    Action action = Action::None;
    // When wait is false, no key loop runs after the screen; only the closing click follows.
    bool wait = true;
    switch (call.type) {
    case 2:
        if (reply) {
            l5 = QStringLiteral("INDV ACK");
            l7.clear();
            l8 = exit_only;
            wait = false;
        } else {
            l5 = QStringLiteral("Individual");
            action = Action::Acknowledge;
        }
        break;
    case 3:
    case 4:
        l5 = call.type == 3 ? QStringLiteral("Group") : QStringLiteral("All Ships");
        l7 = exit_only;
        l8 = with_pointer(" <ENT", "OK>");
        action = Action::Channel;
        break;
    case 5:
    case 8:
    case 9:
        // A type 8 call is always shown as a position reply, whatever its reply flag.
        if (reply || call.type == 8) {
            l5 = QStringLiteral("POS Reply");
            l8 = with_pointer("<ENT", "Info>");
            action = Action::Info;
        } else if (call.type == 5) {
            l5 = QStringLiteral("POS Request");
            action = Action::PositionRequest;
        } else {
            l5 = QStringLiteral("POS Report");
            action = Action::PositionReport;
        }
        break;
    case 10:
        if (!reply) {
            l5 = QStringLiteral("POLL REQ");
            action = Action::Polling;
            break;
        }
        // A type 10 reply is shown like a type 11 polling reply.
        [[fallthrough]];
    case 11:
        l5 = QStringLiteral("POLL Reply");
        l7.clear();
        l8 = exit_only;
        break;
    default:
        l5 = call_type_name(call.type);
        l7.clear();
        l8 = exit_only;
        break;
    }
    // The lambda captures l7 and l8 by reference, so a redraw after l8 changes shows the new
    // footer.
    auto show_reception = [&] {
        set_line(4, QStringLiteral("Received"));
        set_line(5, l5);
        set_line(6, mmsi_anzeige(call.self_id));
        set_line(7, l7);
        set_line(8, l8);
    };
    show_reception();

    // An individual acknowledgement that can comply and names a channel switches to that channel
    // at once.
    if (call.type == 2 && reply && call.comply == 1 && call.channel) change_channel(call.channel);

    const int t = call.type;
    // These calls sound the alarm: category 3 or above, any reply, and types 2 to 5 and 9 to 11.
    // For example, a type 6 area call of category 1 without reply is shown silently.
    if (call.category >= 3 || reply || (t >= 2 && t <= 5) || (t >= 9 && t <= 11)) {
        set_line(7, with_pointer(" <CLR", ""));
        set_line(8, QStringLiteral(" Beep Off> "));
        zeige_display();
        // The alarm footer is shown only while the alarm sounds; once a key stops it, the
        // reception footers are restored.
        if (alarm_until_key(false, false) == 0) return;
        set_line(7, l7);
        set_line(8, l8);
    }
    zeige_display();

    bool report_answered = false;
    while (wait) {
        const std::uint8_t key = get_key();
        if (key == 0) return;
        // CLR and the distress key leave the loop and still get the closing click. Other keys are
        // ignored unless ENT is pressed on a call with an action.
        if (key == kClr || key == kDistressKey) break;
        if (key != kEnt || action == Action::None) continue;
        wait = false;
        switch (action) {
        case Action::None: break;
        case Action::Acknowledge:
            // CLR on "Select Action" goes back to this reception screen.
            if (compose_individual_ack(index_of_received(call)) || current_key_ != kClr || interrupted()) break;
            reset_display();
            show_reception();
            zeige_display();
            wait = true;
            break;
        case Action::Channel:
            if (call.channel) change_channel(call.channel);
            break;
        case Action::Info:
            show_position_screen(call, call.type == 5 ? QStringLiteral("    Position Reply") : QStringLiteral("   Position Reply"));
            break;
        case Action::PositionRequest: {
            set_line(7, QStringLiteral("to stop the call"));
            set_line(8, QStringLiteral("push [CLR]"));
            zeige_display();
            PositionBlock own;
            known_own_position(own);
            // The return of known_own_position is not checked here, so the reply carries the block
            // as built, with or without a position.
            prepare_reply(call, 8, own);
            send_call(true);
            break;
        }
        case Action::PositionReport:
            if (report_answered) {
                show_position_screen(call, QStringLiteral("   Position Report"));
                break;
            }
            // A position report is answered with a type 9 reply that sends the reported position
            // back.
            prepare_reply(call, 9, call.pos);
            report_answered = send_call(true);
            if (interrupted()) return;
            // Answered: ENT now shows the reported position; not sent: ENT may try again.
            if (report_answered) l8 = with_pointer("<ENT", "Info>");
            reset_display();
            show_reception();
            zeige_display();
            wait = true;
            break;
        case Action::Polling: {
            reset_display();
            set_line(2, QStringLiteral("   Polling Reply"));
            zeige_display();
            PositionBlock own;
            known_own_position(own);
            prepare_reply(call, 10, own);
            send_call(false);
            break;
        }
        }
    }
    // An interrupted wait ends without the click.
    if (interrupted()) return;
    if (other_click()) {
        if (sound_card()) {
            sbeep(QStringLiteral("Beep5"));
        } else {
            tone(800, 15);
            wait_ms(50);
            tone(800, 15);
        }
    }
}

void Hz9Device::prepare_reply(const CallRecord& call, int type, const PositionBlock& pos) {
    // Clearing first leaves every field not set below at its default. The reply goes back to the
    // caller's id, from the own MMSI, as category 1 on channel 16.
    outgoing_ = CallRecord{};
    outgoing_.address = call.self_id;
    outgoing_.self_id = own_mmsi();
    outgoing_.type = std::uint8_t(type);
    outgoing_.reply = 1;
    outgoing_.category = 1;
    outgoing_.channel = 16;
    outgoing_.pos = pos;
}

bool Hz9Device::known_own_position(PositionBlock& pos) {
    // pos is always overwritten: with the builder's position when a GPS is on, otherwise with the
    // stored own position.
    pos = gps() ? position_builder() : own_pos_;
    return pos.has_position();
}

// A distress alarm ends only on CLR or the distress key, the alarm of other
// calls on any key. The key is taken from the buffer: it only silences.
std::uint8_t Hz9Device::alarm_until_key(bool distress, bool repetition) {
    // Every exit path stops the alarm player and stores the key in current_key_.
    const bool audible = other_click();
    const bool card = sound_card();
    // A repeated distress call plays Beep10 once on a sound card and then stays silent there.
    // Without a sound card, the tone branch below does not check this, so tones still sound.
    const bool once = distress && repetition;
    if (audible && card && once) host_.play_sound(kAlarmPlayer, QStringLiteral("Beep10.wav"));
    int plays = 0;
    std::int64_t round = 0;
    std::uint8_t key = 0;
    for (;;) {
        if (interrupted()) {
            key = 0;
            break;
        }
        if (keypressed()) {
            key = readkey();
            // During a distress alarm other keys are read and discarded, so they neither end the
            // alarm nor stay in the buffer.
            if (!distress || key == kClr || key == kDistressKey) break;
            continue;
        }
        if (audible && card && !once && !host_.sound_playing(kAlarmPlayer)) {
            // The first sound a few times, then the long one looping on the
            // player itself until a key: the alarm never falls silent on its own.
            ++plays;
            const bool first = plays <= (distress ? 10 : 2);
            const QString file = distress ? (first ? QStringLiteral("Beep11.wav") : QStringLiteral("beep11l.wav"))
                                          : (first ? QStringLiteral("Beep9.wav") : QStringLiteral("Beep9l.wav"));
            host_.play_sound(kAlarmPlayer, file, !first);
        } else if (audible && !card && round % (distress ? 10 : 200) == 0) {
            if (distress) {
                tone(800, 15);
                wait_ms(20);
                tone(300, 15);
            } else {
                tone(2000, 30);
                wait_ms(20);
                tone(2000, 30);
            }
        }
        ++round;
        wait_ms(20);
    }
    host_.stop_sound(kAlarmPlayer);
    current_key_ = key;
    return key;
}

// ---- position screen -----------------------------------------------------------

void Hz9Device::show_position_screen(const CallRecord& call, const QString& title) {
    reset_display();
    set_line(1, title);
    set_line(2, mmsi_anzeige(call.self_id));
    if (!call.pos.has_position()) {
        set_line(3, QStringLiteral("No Position Data"));
    } else {
        set_line(3, QStringLiteral("LAT: ") + lat_text(call.pos.lat, call.pos.ns));
        set_line(4, QStringLiteral("LON:") + lon_text(call.pos.lon, call.pos.ew));
        PositionBlock own;
        // Distance and bearing appear only for types 8 and 9 when the own position is known. The
        // bearing line is left out when distance_bearing gives none.
        if ((call.type == 8 || call.type == 9) && known_own_position(own)) {
            const DistanceBearing db = distance_bearing(own, call.pos);
            set_line(5, QStringLiteral("DIS:") + QString::number(db.distance_nm, 'f', 1) + QStringLiteral("nm"));
            // QChar(0xB0) is the degree sign.
            if (db.bearing) set_line(6, QStringLiteral("ANG:") + QString::number(*db.bearing, 'f', 1) + QChar(0xB0));
        }
    }
    set_line(8, with_pointer("      <CLR", "Exit>"));
    zeige_display();
    wait_key({kClr, kDistressKey});
}

// ---- received-call lists -----------------------------------------------------------

void Hz9Device::browse_received_calls() {
    for (;;) {
        reset_display();
        set_line(1, kDscTitle);
        set_line(2, QStringLiteral("Select Message"));
        QString selected;
        // Any key other than ENT on this menu leaves browsing.
        if (do_menu(3, 4, selected, menu_received_, QStringLiteral("Distress#Other")) != kEnt) return;
        // Any selection other than "Distress" opens the other-call list.
        const bool distress = trim_blanks(selected) == QLatin1String("Distress");
        // browse_list returns true to come back to this menu, and false to leave browsing.
        if (!browse_list(distress ? lists_.distress : lists_.other, distress)) return;
    }
}

bool Hz9Device::browse_list(CallList& list, bool distress) {
    for (;;) {
        std::vector<int> index;
        QStringList options;
        QVector<bool> blinking;
        // The three vectors run in parallel. Empty slots are skipped, so menu item k maps to list
        // slot index[k-1]. Only unviewed other calls blink.
        for (int i = 0; i < kListSize; ++i) {
            const CallRecord& c = list[std::size_t(i)];
            if (c.is_empty_slot()) continue;
            index.push_back(i);
            options << (distress ? hh_nn(c.pos) + ' ' + station_name(c.self_id) : list_name(c));
            blinking << (!distress && !c.viewed());
        }
        reset_display();
        set_line(1, kDscTitle);
        set_line(2, distress ? QStringLiteral("Select a message") : QStringLiteral("Select Message"));
        if (index.empty()) {
            set_line(3, QStringLiteral(" No message"));
            set_line(8, with_pointer("     <CLR", "Exit>"));
            zeige_display();
            for (;;) {
                const std::uint8_t key = get_key();
                // The leaving keys are checked first. Of the rest, only CLR and ENT return to the
                // type menu, and other keys are ignored.
                if (leaves_browsing(key)) return false;
                if (key == kClr || key == kEnt) return true;
            }
        }
        QString selected;
        const int key = do_menu(3, 8, selected, menu_received_list_, options.join('#'), blinking);
        if (key == kClr) return true;
        if (key != kEnt) return false;
        const int item = menu_received_list_.first_item + menu_received_list_.cursor_line - 3;
        show_call_detail(list, index[std::size_t(std::clamp(item, 1, int(index.size())) - 1)]);
        // A detail screen closed by a leaving key ends browsing too.
        if (leaves_browsing(current_key_)) return false;
    }
}

// Lines 2..7 show the details, 19 and 20 scroll them. CLR held for a second
// (as the footer says) or the letter key deletes the call.
void Hz9Device::show_call_detail(CallList& list, int index) {
    // The reference points into the list; after remove_at, the slot holds a different call, so the
    // method returns at once.
    CallRecord& call = list[std::size_t(index)];
    if (!call.viewed()) {
        call.set_viewed(true);
        // The list is marked changed only when the viewed flag actually flips.
        lists_.changed();
    }
    const QStringList lines = call_detail_lines(call);
    constexpr int kRows = 6;
    int first = 0;
    reset_display();
    for (;;) {
        set_line(1, kDscTitle);
        // QStringList::value gives an empty string past the end, so a detail of four lines leaves
        // rows 6 and 7 blank.
        for (int i = 0; i < kRows; ++i) set_line(2 + i, lines.value(first + i));
        set_line(8, QStringLiteral("<CLR") + kPointerChar + QStringLiteral("Exit/CLR 1s") + kPointerChar + QStringLiteral("Del>"));
        zeige_display();
        const std::uint8_t key = get_key();
        if (key == kUp) {
            if (first > 0) --first;
        } else if (key == kDown) {
            // Scrolling stops with the last line on row 7. With eight lines, first runs from 0 to
            // 2.
            if (first + kRows < lines.size()) ++first;
        } else if ((key == kClr && hold_count(HoldKey::Clr) >= 1) || key == kLetterA) {
            remove_at(list, index);
            lists_.changed();
            return;
        } else if (key == kClr || leaves_browsing(key)) {
            return;
        }
    }
}

int Hz9Device::index_of_received(const CallRecord& call) const {
    // The two records are compared by their Gannet116 encoding with the viewed flag cleared on
    // both, so opening the stored copy does not stop the match. The lowest matching slot is
    // returned, or -1.
    CallRecord wanted = call;
    wanted.set_viewed(false);
    const QByteArray bytes = encode_call(wanted, RecordFormat::Gannet116);
    for (int i = 0; i < kListSize; ++i) {
        CallRecord c = lists_.other[std::size_t(i)];
        c.set_viewed(false);
        if (!c.is_empty_slot() && encode_call(c, RecordFormat::Gannet116) == bytes) return i;
    }
    return -1;
}

// The first character of mmsi_anzeige's text is dropped.
QString Hz9Device::station_name(const QString& mmsi) const { return mmsi_anzeige(mmsi).mid(1); }

QStringList Hz9Device::call_detail_lines(const CallRecord& c) const {
    QStringList l;
    const QString name = c.type == 1 ? call_type_name(1) : list_name(c);
    // Calls that list_name cannot name, such as a type 8 call without reply or a type outside
    // 2..11, use call_type_name.
    l << (name.isEmpty() ? call_type_name(c.type) : name);
    l << QStringLiteral("From: ") + station_name(c.self_id);
    auto voice = [&] {
        l << QStringLiteral("F3E/G3E simplex") << channel_text(c.channel);
    };
    auto position = [&] {
        if (!c.pos.has_position()) {
            l << QStringLiteral("No information");
            return;
        }
        l << lat_text(c.pos.lat, c.pos.ns) << lon_text(c.pos.lon, c.pos.ew);
        if (c.pos.has_time()) l << QStringLiteral("UTC ") + hh_nn(c.pos);
    };
    const bool reply = c.reply != 0;
    switch (c.type) {
    case 1:
        l << nature_name(c.nature);
        position();
        break;
    case 7:
        // The distress id line gets a leading blank, set off from the "From:" line.
        l << QStringLiteral("Distress ID") << ' ' + station_name(c.distress_mmsi) << nature_name(c.nature);
        position();
        break;
    case 2:
        if (reply) {
            l << (c.comply == 1 ? QStringLiteral("Able to comply") : QStringLiteral("Unable to comply"));
            if (c.comply == 1) voice();
            else l << reason_name(c.reason);
        } else {
            l << category_name(c.category);
            voice();
        }
        break;
    case 3:
        l << QStringLiteral("Group: ") + group_anzeige(c.address) << category_name(c.category);
        voice();
        break;
    case 4:
        l << category_name(c.category);
        voice();
        break;
    case 5:
    case 10:
        // A type 5 or type 10 call that is not a reply shows only the name and sender lines.
        if (reply) position();
        break;
    case 8:
    case 9:
    case 11: position(); break;
    default: break;
    }
    return l;
}

}  // namespace navlo::gannet
