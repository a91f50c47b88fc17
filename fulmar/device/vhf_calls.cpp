// Composing the calls of the main menu, the confirmation with CALL and ENT
// together, and the transmission: the radio on channel 70 under DSC, the
// record appended to the exchange file, the sent list and the plain text.
#include "vhf_engine.h"

#include "screen_texts.h"

#include "device/call_printout.h"
#include "device/waits.h"

namespace navlo::fulmar {

namespace {

// A new call of this station: everything else cleared.
CallRecord new_call(const QString& own, int type) {
    CallRecord c;
    c.self_id = own;
    c.type = std::uint8_t(type);
    c.channel = 16;
    return c;
}
}  // namespace

// ---- composition ------------------------------------------------------------------------------

bool VhfEngine::compose_individual() {
    CallRecord c = new_call(own_mmsi(), 2);
    if (!choose_address(false, c.address) || !select_category(c.category)) return false;
    // A coast station gives the working channel itself unless the option asks for one.
    if (c.address.startsWith(QLatin1String("00")) && !option("CKF")) c.channel = 0;
    else if (!select_traffic_channel(c.channel)) return false;
    return tx_confirm() && send_call(c);
}

bool VhfEngine::compose_group() {
    CallRecord c = new_call(own_mmsi(), 3);
    if (!choose_address(true, c.address) || !select_category(c.category) || !select_traffic_channel(c.channel))
        return false;
    return tx_confirm() && send_call(c);
}

bool VhfEngine::compose_all_ships() {
    CallRecord c = new_call(own_mmsi(), 4);
    if (!select_category(c.category)) return false;
    if (settings_.flag(QStringLiteral("Controller"), QStringLiteral("2005")) && !select_traffic_channel(c.channel))
        return false;
    return tx_confirm() && send_call(c);
}

bool VhfEngine::compose_position_request() {
    CallRecord c = new_call(own_mmsi(), 5);
    c.category = 1;
    if (!choose_address(false, c.address)) return false;
    return tx_confirm() && send_call(c);
}

// ---- confirmation -------------------------------------------------------------------------------

bool VhfEngine::tx_confirm() {
    reset_display();
    show_lines(1, {QStringLiteral(" <Push [CALL] & [ENT]"), QStringLiteral("      simultaneously>")});
    show_lines(7, {QStringLiteral("To stop the call,"), QStringLiteral("push [CLR]")});
    zeige_display();
    for (;;) {
        const int key = get_key();
        if (interrupted() || key == kClr || key == kDistressKey) return false;
        // CALL here waits for ENT: a click on CALL, then one on ENT, sends.
        const bool together = key == kCallEnt || ((key == kEnt || key == kCall) && other_key_held()) ||
                              (key_held(ControllerKey::Call) && key_held(ControllerKey::Ent));
        if (!together) continue;
        for (ControllerKey k : {ControllerKey::Call, ControllerKey::Ent}) keys_shown_[int(k)] = {true, true};
        host_.display_changed();
        current_key_ = 0;   // the keys are used up: the menu is not opened afresh
        return true;
    }
}

// ---- transmission --------------------------------------------------------------------------------

bool VhfEngine::send_call(CallRecord call) { return transmit(std::move(call), true) == SendResult::Sent; }

VhfEngine::SendResult VhfEngine::transmit(CallRecord call, bool failure_screen) {
    if (!radio_in_international_plan()) {
        // Nothing can be sent in the inland plan: say so instead of ending as if it went out.
        error_beep();
        return SendResult::Cancelled;
    }
    const auto stop = [this] {
        apply_commands();
        return state_.closing || !state_.power_on;
    };
    if (settings_.flag(QStringLiteral("Computer"), QStringLiteral("OtherClick"))) {
        if (settings_.flag(QStringLiteral("Computer"), QStringLiteral("SoundCard"))) sbeep(QStringLiteral("Beep3"));
        else tone(host_, 1000, 100, stop);
    }
    wait_seconds(host_, 1, stop);
    for (ControllerKey k : {ControllerKey::Distress, ControllerKey::Call, ControllerKey::Ent}) keys_shown_[int(k)] = {};
    host_.display_changed();
    radio_show_transmitting();

    // Now and then the DSC channel is in use and the call has to wait.
    bool cancelled = stop();
    if (!cancelled && host_.random(30) == 4) {
        set_line(4, QStringLiteral("CH70 busy wait..."));
        show_lines(7, {QStringLiteral("To stop the call,"), QStringLiteral("push [CLR]")});
        zeige_display();
        wait_seconds(host_, 5 + host_.random(6), [&] {
            while (keypressed())
                if (readkey() == kClr) cancelled = true;
            return cancelled || stop();
        });
    }
    if (!cancelled && !stop()) wait_seconds(host_, 2, stop);
    if (cancelled || stop()) {
        radio_after_transmission(call, false);
        return SendResult::Cancelled;
    }
    radio_after_transmission(call, true);

    if (text_) text_->Clear();
    if (!channel_.append_call(call)) {
        // The error line stays in the plain-text window; nothing counts as sent.
        if (!failure_screen) return SendResult::Failed;
        reset_display();
        set_line(1, QStringLiteral(" <TX failed>"));
        set_line(4, QStringLiteral(" Call not sent"));
        set_line(8, kExitHelp);
        zeige_display();
        wait_for_clr();
        return SendResult::Failed;
    }
    CallLists::push_front(lists_.sent, call);
    lists_.changed();
    print_call(call);
    return SendResult::Sent;
}

bool VhfEngine::wait_for_clr() {
    for (;;) {
        const int key = get_key();
        if (key == kClr) return true;
        if (screen_left()) return false;
    }
}

void VhfEngine::print_call(const CallRecord& call) {
    if (!text_) return;
    for (const QString& line : call_printout(call, host_.wall_clock(), PrintoutStyle::Vhf)) text_->Add(line);
}

// ---- the radio's side -----------------------------------------------------------------------------

bool VhfEngine::radio_in_international_plan() const { return radio_.int_mode(); }

// "TX" over the start of line 1, "25W", "Under DSC" and 70 in the digits.
void VhfEngine::radio_show_transmitting() {
    tx_line1_start_ = radio_.line(1).left(2);
    radio_.insert(1, QStringLiteral("TX"));
    radio_.insert(2, QStringLiteral("25W"));
    radio_.set_line(4, QStringLiteral("Under DSC"));
    radio_.set_digits_override(70);
    radio_.zeige_vhf();
}

// After a call the radio goes to its working channel, except after an
// individual call of the 2005 version, an "unable" acknowledgement, and a
// cancelled call of the 2005 version, which keep the channel.
void VhfEngine::radio_after_transmission(const CallRecord& call, bool sent) {
    radio_.insert(1, tx_line1_start_);
    const bool version_2005 = settings_.flag(QStringLiteral("Controller"), QStringLiteral("2005"));
    bool go = !version_2005;
    if (sent && call.type != 2) go = true;
    else if (sent && call.reply) go = call.comply == 1;
    if (go) radio_.change_channel(call.channel);
    // Kept, or a channel the plan does not have (0 from a coast station): the channel as it was.
    if (!go || radio_.number() != call.channel) radio_.show_channel();
    if (radio_.number() == 70) radio_.set_line(4, QStringLiteral("DSC"));
    radio_.zeige_vhf();
}

}  // namespace navlo::fulmar
