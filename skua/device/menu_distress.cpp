// The distress procedure (SOS): the alert is made ready from the own
// position, sent when the user confirms it, and repeated automatically
// until the user ends the procedure.
//
// The SOS that sends is used up before the alert goes out: sending stops at
// a pending SOS, and the device loop starts the procedure again after one.
#include "call_menus.h"

namespace navlo::skua {

namespace {

constexpr int kDistressChannel = 16;
constexpr int kFrequencyIndexChosen = 2, kFrequencyIndexOther = 250;
constexpr int kNoticeSeconds = 2;     // "distress call" waits this long for ENT or RESET
constexpr int kToneGapSeconds = 1;    // between the two tones
constexpr int kConfirmSeconds = 15;   // for the SOS that sends
// The natures offered for an own alert (the last, EPIRB, is not).
constexpr int kOwnNaturesOld = 9, kOwnNaturesNew = 11;
// The alert goes out again after 3 minutes and 30..90 seconds.
constexpr int kRepeatBaseSeconds = 3 * 60 + 30;
constexpr int kRepeatSpreadSeconds = 60;

const QString kShowEdit = QStringLiteral("show:NEXT  edit:ENT");
const QString kSendDistress = QStringLiteral("send distress: SOS");

}  // namespace

void CallMenus::distress() {
    dev_.set_key(kNoKey);
    distress_alert();
    if (new_version()) new_version_procedure();
    else old_version_procedure();
}

void CallMenus::distress_alert() {
    new_call(5, 6);
    SkuaCall& c = call();
    c.subtype = 1;
    c.nature = 1;
    c.position = own_position_now();
    c.address = kAllShips;
    c.communication_type = 1;
    c.working_channel = kDistressChannel;
    c.information = 1;
    c.frequency_index = state().distress_frequency_choice == 1 ? kFrequencyIndexChosen : kFrequencyIndexOther;
}

void CallMenus::tone() { dev_.host().start_tone(state().tone_pitch, state().tone_length); }

bool CallMenus::new_version_procedure() {
    dev_.show(QStringLiteral("distress call"), kShowEdit);
    // Only ENT and RESET count in the first seconds; a second SOS is ignored.
    dev_.arm_deadline(kNoticeSeconds);
    std::uint8_t k;
    while ((k = dev_.wait_for({kEnt})) == kSos) dev_.set_key(kNoKey);
    dev_.drop_deadline();

    bool engaged = k == kEnt;   // the user took charge: no time limit from now on
    if (engaged) {
        if (unwinds(edit_nature_and_position())) return false;   // SOS there starts again
    } else if (k != kNoKey) {
        return false;
    } else {
        tone();
        dev_.wait_seconds(kToneGapSeconds);
        dev_.show(kSendDistress, kShowEdit);
        tone();
        dev_.flush_keys();
    }
    for (;;) {
        dev_.show(kSendDistress, kShowEdit);
        if (!engaged) dev_.arm_deadline(kConfirmSeconds);
        k = dev_.wait_for({kNext, kEnt});
        dev_.drop_deadline();
        if (k == kNoKey) {
            dev_.set_key(kReset);   // nobody confirmed: as if RESET
            return false;
        }
        engaged = true;
        if (k == kNext) {
            pager(call(), true);
            k = dev_.key();   // SOS leaving the pager sends
        } else if (k == kEnt && unwinds(edit_nature_and_position())) {
            return false;
        }
        if (k == kSos && send()) return true;
        if (unwinds(dev_.key())) return false;
    }
}

void CallMenus::old_version_procedure() {
    bool edited = false;
    for (;;) {
        const std::uint8_t k =
            ask(QStringLiteral("transmit SOS: CALL"), edited ? QStringLiteral("show:NEXT save: 0..9") : kShowEdit);
        if (unwinds(k)) return;
        if (k == kCall && send()) return;
        if (k == kNext) {
            pager(call(), true);
        } else if (k == kEnt && !edited) {
            edit_nature_and_position();
            edited = true;
        } else if (const int digit = digit_of(k); edited && digit >= 0) {
            save_to_memory(digit);
        }
        if (unwinds(dev_.key())) return;
    }
}

std::uint8_t CallMenus::edit_nature_and_position() {
    const std::uint8_t k = select_nature(call(), new_version() ? kOwnNaturesNew : kOwnNaturesOld);
    return k == kEnt ? edit_position(call().position) : k;
}

// One loop: each pass waits for its deadline or the repeat key, then sends again.
void CallMenus::auto_repeat() {
    const std::uint8_t repeat_key = new_version() ? kSos : kCall;
    for (;;) {
        state().radio_channel = kDistressChannel;
        dev_.show(QStringLiteral("waiting  autorepeat"),
                  new_version() ? QStringLiteral("repeat:SOS end:RESET") : QStringLiteral("rept:CALL  end:RESET"));
        dev_.arm_deadline(kRepeatBaseSeconds + dev_.host().random(kRepeatSpreadSeconds + 1));
        const std::uint8_t k = dev_.wait_for({repeat_key});
        dev_.drop_deadline();
        if (k != kNoKey && k != repeat_key) return;   // RESET ends, a call or closing interrupts
        dev_.set_key(kNoKey);
        if (!dev_.transmit_call() && unwinds(dev_.key())) return;
    }
}

}  // namespace navlo::skua
