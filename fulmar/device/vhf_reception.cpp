// What the controller does with received calls, and its own distress alert:
// the reception screens with their alarms, the individual acknowledgement,
// the distress setting and the alert with its repetition.
#include "vhf_engine.h"

#include "screen_texts.h"

#include "device/basetools.h"
#include "device/code_tables.h"
#include "device/waits.h"

#include <algorithm>

namespace navlo::fulmar {

namespace {
const QString kReasons = QStringLiteral(
    "No reason given#Congestion#Busy#Queue indication#Station barred#No operator#Operator unavailable#"
    "Equipment disable#Channel unable#Mode unable");

// The time is not range-checked here, so callers first test has_time().
QString hhmm(const PositionBlock& p) { return int_to_str0z(p.hour, 2) + ':' + int_to_str0z(p.minute, 2); }

// An individual call to this station that can be acknowledged.
bool acknowledgeable(const CallRecord& c, const QString& own) {
    // Only a call, not a reply, from a known sender and addressed to the own MMSI qualifies.
    return c.type == 2 && c.reply == 0 && !c.self_id.isEmpty() && c.address == own;
}

// Without an own MMSI, no received call counts as the acknowledgement of the own alert.
bool own_distress_acknowledgement(const CallRecord& c, const QString& own) {
    return c.type == 7 && c.reply != 0 && !own.isEmpty() && c.distress_mmsi == own;
}
}  // namespace

// ---- reception ----------------------------------------------------------------------------

int VhfEngine::receive_call() {
    ++screen_runs_[int(Screen::Reception)];
    const CallRecord c = channel_.take_call();
    const QString from = QStringLiteral("From: ") + mmsi_anzeige(c.self_id);
    // The 2005 version moves channel changes to ENT and adds the alarm for calls of category 3 and
    // up.
    const bool version_2005 = settings_.flag(QStringLiteral("Controller"), QStringLiteral("2005"));
    reset_display();
    switch (c.type) {
    case 1:
        show_lines(1, {QStringLiteral("-RCV Distress -"), QString(), QStringLiteral("Distress ID: "),
                       QStringLiteral("      ") + mmsi_anzeige(c.self_id), QStringLiteral("Distress time&pos"),
                       c.pos.has_time() ? QStringLiteral(" Time: UTC  ") + hhmm(c.pos) : QStringLiteral(" Time: No information")});
        if (c.pos.has_position())
            show_lines(7, {QStringLiteral(" Pos : Lat ") + vhf_lat_text(c.pos.lat, c.pos.ns),
                           QStringLiteral("       Lon ") + vhf_lon_text(c.pos.lon, c.pos.ew)});
        else
            set_line(7, QStringLiteral(" Pos : No information"));
        break;
    case 7:
        show_lines(1, {c.reply ? QStringLiteral("-RCV Distress ACK-") : variant_.relay_title, QString(), from,
                       QStringLiteral("Distress ID:"), QStringLiteral("      ") + mmsi_anzeige(c.distress_mmsi)});
        set_line(8, kAlarmStopHelp);
        break;
    case 2:
        set_line(1, c.reply ? QStringLiteral("-RCV Individual ACK-") : QStringLiteral("-RCV Individual call-"));
        if (c.reply) {
            set_line(4, c.comply ? QStringLiteral("Able to comply") : QStringLiteral("Unable to comply"));
            if (!c.comply) set_line(5, reason_name(c.reason));
        }
        break;
    case 3:
        set_line(1, QStringLiteral("-RCV Group call-"));
        set_line(4, QStringLiteral("Group: ") + group_anzeige(c.address));
        break;
    case 4:
        set_line(1, QStringLiteral("-RCV All ships call-"));
        set_line(4, QStringLiteral("Category: ") + category_name(c.category));
        break;
    case 5:
        set_line(1, c.reply ? QStringLiteral("-RCV Pos reply-") : QStringLiteral("-RCV Pos request-"));
        if (!c.reply) set_line(6, QStringLiteral("To reply, push ENT"));
        else if (c.pos.has_position())
            show_lines(5, {QStringLiteral(" Pos : Lat ") + vhf_lat_text(c.pos.lat, c.pos.ns),
                           QStringLiteral("      Lon ") + vhf_lon_text(c.pos.lon, c.pos.ew)});
        else
            set_line(5, QStringLiteral(" Pos : No information"));
        break;
    default:   // a kind the controller has no screen for (or a hostile code)
        set_line(1, QStringLiteral("-RCV ") + call_type_name(c.type) + '-');
        break;
    }
    if (c.type != 1 && c.type != 7) {
        set_line(3, from);
        set_line(8, kCallExitHelp);
    }
    // The call is stored before the signal, newest first; relays and distress acknowledgements go
    // to the other list.
    CallLists::push_front(c.type == 1 ? lists_.distress : lists_.other, c);
    lists_.changed();
    zeige_display();
    reception_signal();   // the screen first, the signal with it

    // Distress and relays switch the radio at once and sound the alarm until CLR.
    if (c.type == 1 || c.type == 7) {
        radio_.change_channel(c.channel);
        distress_alarm_until_clr();
        // A distress alert, or an alarm ended by leaving the screen, returns here; a relay stopped
        // by CLR then waits for a second CLR under the exit help.
        if (current_key_ != kClr || c.type == 1) return screen_left() ? current_key_ : 0;
        set_line(8, kExitHelp);
        zeige_display();
        wait_for_clr();
        return screen_left() ? current_key_ : 0;
    }

    // The working channel: at once, or on ENT with the 2005 version.
    const bool channel_call = c.type == 3 || c.type == 4 || (c.type == 2 && c.reply && c.comply);
    const bool individual = c.type == 2 && !c.reply;   // ENT acknowledges it
    const bool position_request = c.type == 5 && !c.reply;
    bool channel_on_ent = false;
    // Group, all-ships and able-to-comply acknowledgements switch at once; with the 2005 version
    // only ENT switches.
    if (channel_call && !version_2005) radio_.change_channel(c.channel);
    else if (channel_call) channel_on_ent = true;
    QString help = kCallExitHelp;
    if (channel_on_ent || individual) help = kOkHelp;
    // Under the 2005 version, an alarm that ends by leaving the screen returns without showing the
    // help.
    if (version_2005 && c.category >= 3) {
        set_line(8, kAlarmStopHelp);
        zeige_display();
        distress_alarm_until_clr();
        if (current_key_ != kClr) return screen_left() ? current_key_ : 0;
    }
    set_line(8, help);
    zeige_display();
    for (;;) {
        const int key = get_key();
        // Leaving the screen passes back only DISTRESS or CALL, so the caller can open that
        // screen; any other key gives 0.
        if (screen_left()) return current_key_ == kDistressKey || current_key_ == kCall ? current_key_ : 0;
        if (key == kClr) return 0;
        // ENT does nothing for a call with no pending action, such as a group call without the
        // 2005 version, and the loop keeps waiting.
        if (key != kEnt) continue;
        if (individual) {
            individual_ack(&c);
            return screen_left() ? current_key_ : 0;
        }
        if (position_request) {
            send_position_reply(c);
            return screen_left() ? current_key_ : 0;
        }
        if (channel_on_ent) {
            radio_.change_channel(c.channel);
            return 0;
        }
    }
}

// "Beep5", or two 800 Hz tones of 15 ms 50 ms apart; only with the tones of sending and receiving on.
void VhfEngine::reception_signal() {
    // Without OtherClick, the reception makes no sound at all.
    if (!settings_.flag(QStringLiteral("Computer"), QStringLiteral("OtherClick"))) return;
    if (settings_.flag(QStringLiteral("Computer"), QStringLiteral("SoundCard"))) {
        sbeep(QStringLiteral("Beep5"));
        return;
    }
    tone(host_, 800, 15);
    // A pause of 35 ms after a tone of 15 ms starts the second tone 50 ms after the first.
    wait_ms(host_, 35);
    tone(host_, 800, 15);
}

void VhfEngine::distress_alarm_until_clr() {
    for (;;) {
        // Every key but CLR is swallowed while the alarm sounds.
        const int key = get_key_width_alarm();
        if (key == kClr || screen_left()) return;
    }
}

// Returns whether send_call sent the reply, and only a sent reply gives the reception signal.
bool VhfEngine::send_position_reply(const CallRecord& request) {
    CallRecord reply;
    reply.self_id = own_mmsi();
    reply.address = request.self_id;
    reply.type = 5;
    reply.reply = 1;
    reply.category = 1;
    reply.channel = 16;
    reply.pos = own_position_;   // kept current by the idle screen when a GPS is connected
    reply.set_distress_mark(true);
    show_lines(7, {QStringLiteral("to stop the call"), QStringLiteral("push [CLR]")});
    zeige_display();
    const bool sent = send_call(reply);
    if (sent) reception_signal();
    return sent;
}

// ---- individual acknowledgement -----------------------------------------------------------------

bool VhfEngine::individual_ack(const CallRecord* chosen) {
    const QString own = own_mmsi();
    std::vector<CallRecord> calls;   // the individual calls to this station, newest first
    // lists_.other is filled by push_front, so the calls stay newest first.
    for (const CallRecord& c : lists_.other)
        if (acknowledgeable(c, own)) calls.push_back(c);
    // With no call given and none to acknowledge, nothing is shown and false is returned.
    if (!chosen && calls.empty()) return false;

    CallRecord call = chosen ? *chosen : calls.front();
    // The steps form a small state machine: ENT goes forward, and any other key goes back one
    // step.
    enum Step { Address, Other, Comply, Channel, Reason, Send } step = chosen ? Comply : Address;
    // Records whether the Address or the Other screen was passed, so that going back from Comply
    // returns there.
    Step came_to_comply_from = Address;
    CallRecord ack;
    for (;;) {
        switch (step) {
        case Address: {
            reset_display();
            set_line(1, QStringLiteral(" <Select address ID>"));
            set_line(8, kOkHelp);
            QString items = mmsi_anzeige(calls.front().self_id);
            // "Other" is offered only when a second call exists.
            if (calls.size() > 1) items += QStringLiteral("#Other");
            ListMemory memory;
            const int item = list_select(3, 6, items, memory);
            if (current_key_ != kEnt || screen_left()) return false;
            if (item == 1) {
                call = calls.front();
                came_to_comply_from = Address;
                step = Comply;
            } else {
                step = Other;
            }
            break;
        }
        case Other: {
            // Every individual call but the one offered first.
            reset_display();
            set_line(1, QStringLiteral(" <Select address ID>"));
            set_line(8, kOkHelp);
            QStringList names;
            for (std::size_t i = 1; i < calls.size(); ++i) names << mmsi_anzeige(calls[i].self_id);
            ListMemory memory;
            const int item = list_select(3, 6, names.join('#'), memory);
            if (screen_left()) return false;
            if (current_key_ != kEnt) {
                step = Address;
                break;
            }
            // list_select numbers from 1 and calls[0] is left out, so item 1 picks calls[1].
            call = calls[std::size_t(item)];
            came_to_comply_from = Other;
            step = Comply;
            break;
        }
        case Comply: {
            reset_display();
            set_line(1, QStringLiteral(" <Select a comply>"));
            set_line(8, kOkHelp);
            const int item = list_select(3, 6, QStringLiteral("Able to comply#Unable to comply"), ListId::Comply);
            if (screen_left()) return false;
            if (current_key_ != kEnt) {
                // A call handed in, or an empty list, has no screen to go back to, so leaving
                // Comply ends without sending.
                if (chosen || calls.empty()) return false;
                step = came_to_comply_from;
                break;
            }
            // The acknowledgement is rebuilt on each pass, so nothing chosen before going back
            // remains in it.
            ack = CallRecord{};
            ack.self_id = own;
            ack.address = call.self_id;
            ack.type = call.type;
            ack.category = call.category;
            ack.channel = call.channel;
            ack.reply = 1;
            ack.reason = 0;
            ack.comply = item == 1 ? 1 : 0;
            step = item == 1 ? Channel : Reason;
            break;
        }
        case Channel: {
            std::uint8_t channel = call.channel;
            // select_traffic_channel changes channel in place; a false result means it was
            // cancelled, and the flow returns to Comply.
            if (!select_traffic_channel(channel)) {
                if (screen_left()) return false;
                step = Comply;
                break;
            }
            ack.channel = channel;
            // Another channel than proposed is a new call, not an acknowledgement.
            if (channel != call.channel) {
                ack.type = 2;
                ack.reply = 0;
            }
            step = Send;
            break;
        }
        case Reason: {
            reset_display();
            set_line(1, QStringLiteral(" <Select a reason>"));
            set_line(8, kOkHelp);
            const int item = list_select(3, 6, kReasons, ListId::Reason);
            if (screen_left()) return false;
            if (current_key_ != kEnt) {
                step = Comply;
                break;
            }
            // The reason code is the 1-based place in kReasons; for example, "Busy" gives 3.
            ack.reason = std::uint8_t(item);
            step = Send;
            break;
        }
        case Send:
            // If the send is not confirmed, the flow returns to the step before Send.
            if (tx_confirm()) return send_call(ack);
            if (screen_left()) return false;
            step = ack.comply ? Channel : Reason;
            break;
        }
    }
}

// ---- distress setting and alert --------------------------------------------------------------------

namespace {
QStringList hold_lines(int nature) {
    return {QStringLiteral("<Push and hold"), QStringLiteral("[DISTRESS] for 5 sec>"), QStringLiteral("Nature of distress"),
            QStringLiteral("      ") + vhf_nature_name(nature)};
}
}  // namespace

int VhfEngine::distress_setting() {
    reset_display();
    set_line(1, QStringLiteral(" <Select a nature>"));
    set_line(8, kOkHelp);
    QStringList natures;
    // Natures 1..12 are listed in order, so the chosen item equals the nature code.
    for (int n = 1; n <= 12; ++n) natures << vhf_nature_name(n);
    const int item = list_select(3, 6, natures.join('#'), ListId::Nature);
    // Returns the key that left the screen, or 0.
    if (current_key_ != kEnt || screen_left()) return screen_left() ? current_key_ : 0;
    distress_nature_ = item;
    // The nature is saved before the position input, so it is kept even if that input is
    // cancelled.
    settings_.set_int(QStringLiteral("Controller"), QStringLiteral("DIST_NAT"), distress_nature_);
    settings_.save();
    if (!input_position_time()) return screen_left() ? current_key_ : 0;
    reset_display();
    for (;;) {
        show_lines(1, hold_lines(distress_nature_));
        idle_screen();
        zeige_display();
        const int key = get_key();
        // DISTRESS and CALL are passed back for the caller to act on, and CLR gives 0; any other
        // key beeps and redraws the screen.
        if (key == kDistressKey || key == kCall || key == kClr || interrupted()) return key == kClr ? 0 : key;
        error_beep();
    }
}

int VhfEngine::distress_alert(int nature) {
    reset_display();
    show_lines(1, hold_lines(nature));
    idle_screen();
    zeige_display();
    // The hold screen is drawn first; only then is the alert refused in the inland plan.
    if (!radio_in_international_plan()) {
        error_beep();   // nothing can be sent in the inland plan
        return 0;
    }
    const bool key_tones = settings_.flag(QStringLiteral("Computer"), QStringLiteral("KeyClick"));
    const bool card = settings_.flag(QStringLiteral("Computer"), QStringLiteral("SoundCard"));
    // Runs the queued commands and reports a close or a power-off, so that the waits and tones
    // given it can end early.
    const auto stop = [this] {
        apply_commands();
        return state_.closing || !state_.power_on;
    };
    // With the sound card, Beep2 plays and the length given is not used.
    auto hold_tone = [&](int ms) {
        if (!key_tones) return;
        if (card) sbeep(QStringLiteral("Beep2"));
        else tone(host_, 1700, ms, stop);
    };
    hold_tone(30);
    if (key_tones && card) {
        wait_ms(host_, 40, stop);   // the radio's click a third into the tone
        radio_.key_klick();
    }
    // From here until finish(), the radio shows "Under DSC" and 70 instead of the channel.
    state_.distress_hold = true;
    radio_.set_line(4, QStringLiteral("Under DSC"));
    radio_.set_digits_override(70);
    radio_.zeige_vhf();

    // Six changes of the clock's seconds while DISTRESS is held.
    int changes = 0;
    // Changes of the wall-clock second are counted, not milliseconds: a hold that starts at x.3 s
    // reaches its sixth change after 5.7 s. The tone sounds at changes 2 to 6, five times.
    int second = host_.wall_clock().time().second();
    while (changes < 6 && key_held(ControllerKey::Distress) && !stop()) {
        host_.pump(50);
        const int now = host_.wall_clock().time().second();
        if (now == second) continue;
        second = now;
        if (++changes >= 2) hold_tone(15);
    }
    // Undoes everything the alert set and returns the key that ended it.
    auto finish = [this](int key) {
        state_.distress_hold = false;
        state_.waiting_ack = false;
        set_alarm(false);
        display_.clear_blinks();
        radio_.show_channel();
        return key;
    };
    if (changes < 6) return finish(0);   // released early: nothing is sent

    while (keypressed()) readkey();
    CallRecord alert;
    alert.self_id = own_mmsi();
    alert.type = 1;
    alert.category = 4;
    alert.channel = 16;
    alert.nature = std::uint8_t(nature);
    alert.pos = own_position_;
    alert.set_distress_mark(true);

    const bool version_2005 = settings_.flag(QStringLiteral("Controller"), QStringLiteral("2005"));
    bool acknowledged = false;
    bool ever_sent = false;
    for (;;) {
        // Transmit (again) and wait 210..269 s for the acknowledgement.
        const SendResult result = transmit(alert, false);
        if (result == SendResult::Cancelled) {
            if (!ever_sent || stop()) return finish(0);   // nothing went out: nothing to cancel
            break;                                        // CLR in a repetition: cancel the alert
        }
        ever_sent = true;
        // The timer counts changes of the clock's seconds, so it measures elapsed time the same
        // way as the hold.
        int timer = 210 + host_.random(60);
        reset_display();
        // A failed transmission still counts as sent and waits, and it is repeated like a
        // successful one.
        show_lines(1, {result == SendResult::Sent ? QStringLiteral("<Distress alert") : QStringLiteral(" <TX failed>"),
                       result == SendResult::Sent ? QStringLiteral("          Completed>") : QString(), QString(),
                       QStringLiteral(" Now waiting for"), QStringLiteral("    acknowledgement")});
        set_line(8, kExitHelp);
        display_.set_blink(4, true);
        display_.set_blink(5, true);
        zeige_display();
        state_.waiting_ack = true;
        radio_.show_channel();   // "under DSC" while the acknowledgement is awaited
        // The alarm sounds while waiting, except in the 2005 version.
        set_alarm(!version_2005);

        int key = 0;
        second = host_.wall_clock().time().second();
        // Each pass handles one received call or one key, then pumps 100 ms. When the timer runs
        // out, the outer loop transmits again.
        while (timer > 0 && !acknowledged) {
            if (stop()) return finish(0);
            // Every call received while waiting is stored; only the own acknowledgement gets a
            // screen.
            if (channel_.call_pending()) {
                const CallRecord c = channel_.take_call();
                CallLists::push_front(c.type == 1 ? lists_.distress : lists_.other, c);
                lists_.changed();
                if (own_distress_acknowledgement(c, alert.self_id)) {
                    acknowledged = true;
                    set_alarm(false);
                    state_.waiting_ack = false;
                    display_.clear_blinks();
                    reset_display();
                    show_lines(1, {QStringLiteral("-RCV Distress ACK-"), QString(), QStringLiteral("From: ") + mmsi_anzeige(c.self_id),
                                   QStringLiteral("Distress ID:"), QStringLiteral("      ") + mmsi_anzeige(alert.self_id)});
                    set_line(8, kAlarmStopHelp);
                    zeige_display();
                    // After the acknowledgement the radio goes to channel 16, which the alert
                    // named.
                    radio_.change_channel(16);
                    // The alarm runs first, until CLR or DISTRESS; the exit screen then waits for
                    // CLR, CALL or DISTRESS.
                    for (;;) {
                        const int k = get_key_width_alarm();
                        if (k == kClr || k == kDistressKey || stop()) break;
                    }
                    set_line(8, kExitHelp);
                    zeige_display();
                    for (;;) {
                        const int k = get_key();
                        if (k == kClr || k == kCall || k == kDistressKey || stop()) return finish(k == kClr ? 0 : k);
                    }
                }
                continue;   // any other call is kept in its list, without a screen
            }
            if (keypressed()) {
                key = readkey();
                // CLR leaves the waiting loop, and the break below then sends the self-cancel.
                if (key == kClr) break;
                if (key == kDistressKey || key == kCall) return finish(key);
            }
            host_.pump(100);
            const int now = host_.wall_clock().time().second();
            if (now != second) {
                second = now;
                --timer;
            }
        }
        // Any other way out of the waiting loop is an expired timer, which repeats the alert.
        if (key == kClr) break;
    }
    // CLR before any acknowledgement: the self-cancel, with the alert's other fields.
    CallRecord cancel = alert;
    // Type 7 as a reply with the own MMSI as the distress ID marks the alert as cancelled by its
    // sender.
    cancel.type = 7;
    cancel.reply = 1;
    cancel.distress_mmsi = alert.self_id;
    state_.waiting_ack = false;
    set_alarm(false);
    transmit(cancel, true);
    return finish(0);
}

}  // namespace navlo::fulmar
