// The received distress calls (key 7): the list blinks while the entry
// shown is not acknowledged; CALL acknowledges or relays an alert.
//
// A received relay counts as an alert that was relayed already: CALL opens
// the acknowledgement dialogue until it is acknowledged. A relay
// acknowledgement counts as an acknowledgement.
#include "station_menus.h"

#include "device/basetools.h"

namespace navlo::skua {

namespace {

using K = CallKind;

// The received_distress list holds this many entries; NEXT wraps the shown index back to 0 after
// the last one.
constexpr int kDistressEntries = 20;
constexpr int kNoticeSeconds = 3;
constexpr std::uint8_t kDistressChannel = 16;
// These subtype codes go into built relays and acknowledgements, and the relay-type choice in
// send_relay offers the first two as its values.
constexpr std::uint8_t kRelayAllSubtype = 7, kRelaySelectiveSubtype = 8, kAcknowledgementSubtype = 101;

// Relays count as alerts here, so CALL on a received relay still leads to the acknowledgement
// dialogue.
bool is_alert(K k) { return k == K::DistressAlert || k == K::RelayAll || k == K::RelaySelective; }
bool is_acknowledgement(K k) { return k == K::DistressAcknowledgement || k == K::RelayAcknowledgement; }

const QString kYesNo = QStringLiteral("YES: CALL    NO: ENT");

// Line 2 of the details' first page.
QString distress_type_text(const SkuaCall& c, const NatureTables& natures) {
    switch (call_kind(c).kind) {
    case K::DistressAcknowledgement: return QStringLiteral("distress ackn");
    case K::RelayAcknowledgement: return QStringLiteral("relay ackn");
    case K::RelayAll: return QStringLiteral("relay all  ") + c.distress_mmsi;
    case K::RelaySelective: return QStringLiteral("relay sel  ") + c.distress_mmsi;
    default: return QStringLiteral("distress ") + natures.short_name(c.nature);
    }
}

// The details of the alert that a relay or an acknowledgement passes on.
void take_alert(SkuaCall& c, const SkuaCall& alert) {
    // Relays and acknowledgements both carry category 5 and the distress channel, and they repeat
    // the alert's nature and position.
    c.category = 5;
    c.nature = alert.nature;
    c.position = alert.position;
    // This goes through ship_in_distress, so relaying a relay names the ship that is in distress
    // and not the station that relayed it.
    c.distress_mmsi = ship_in_distress(alert);
    c.working_channel = kDistressChannel;
}

}  // namespace

QString ship_in_distress(const SkuaCall& alert) {
    // A plain distress alert leaves distress_mmsi missing because its sender is the ship in
    // distress; a relay fills it in.
    return mmsi_missing(alert.distress_mmsi) ? alert.sender : alert.distress_mmsi;
}

void make_relay(SkuaCall& c, const SkuaCall& alert, bool selective, const QString& own_mmsi) {
    take_alert(c, alert);
    c.type = 4;
    c.subtype = selective ? kRelaySelectiveSubtype : kRelayAllSubtype;
    // A selective relay starts without an address; send_relay then asks for one before sending.
    c.address = selective ? kNotEntered : kAllShips;
    // The relay's sender is this station, while distress_mmsi still names the ship in distress.
    c.sender = own_mmsi;
}

// Unlike make_relay, this keeps the call's sender and copies the alert's communication type.
void make_distress_acknowledgement(SkuaCall& c, const SkuaCall& alert) {
    take_alert(c, alert);
    c.type = 6;
    c.subtype = kAcknowledgementSubtype;
    c.answer = 1;
    c.address = kAllShips;
    c.communication_type = alert.communication_type;
}

void StationMenus::received_distress() {
    int i = 0;
    // Both flags belong to the shown entry and are reset when NEXT moves to the next one.
    bool quieted = false;   // CLR or ENT on the entry shown
    bool cleared = false;   // CLR on an alert: line 2 tells what to do
    for (;;) {
        const SkuaCall& entry = state().received_distress[i];
        const K kind = call_kind(entry).kind;
        EntryLines lines = list_entry(ListKind::ReceivedDistress, i, entry, dev_.natures());
        if (cleared && entry.category != 0 && is_alert(kind)) lines.line2 = QStringLiteral("show:ENT   ackn:CALL");
        // The list blinks only while the shown entry is filled (category not 0), not yet handled
        // and not quieted by CLR or ENT.
        dev_.set_blinking(entry.category != 0 && !entry.handled && !quieted);
        const std::uint8_t k = menus_.ask(lines.line1, lines.line2);
        // The blinking is switched off on every way out of the list.
        if (unwinds(k)) return dev_.set_blinking(false);
        if (k == kNext) {
            // Example: from entry 19, NEXT shows entry 0.
            i = (i + 1) % kDistressEntries;
            quieted = cleared = false;
        }
        if (k == kClr || k == kEnt) {
            quiet();
            quieted = true;
            cleared = cleared || k == kClr;
        }
        // ENT on an empty entry only quiets the alarm.
        if (k == kEnt && entry.category != 0) distress_details(i);
        if (k == kCall && entry.category != 0) {
            dev_.set_blinking(false);
            // The reply dialogue runs without blinking; the next turn of the loop sets blinking
            // again from the entry's state.
            distress_reply(i);
        }
        // A key left by the details or the reply dialogue, such as SOS or RESET, also leaves the
        // list.
        if (unwinds(dev_.key())) return dev_.set_blinking(false);
    }
}

void StationMenus::distress_reply(int i) {
    const SkuaCall& entry = state().received_distress[i];
    const K kind = call_kind(entry).kind;
    if (is_acknowledgement(kind)) {
        menus_.compose();
        // After composing a reply to an acknowledgement, RESET is queued so the device goes back
        // to its idle screen, unless a key that unwinds is already pending.
        if (!unwinds(dev_.key())) dev_.set_key(kReset);   // back to the idle screen
        return;
    }
    if (!is_alert(kind)) return;
    // Only an alert that is both acknowledged and relayed gets this notice; an alert that is only
    // relayed still opens the acknowledgement dialogue.
    if (entry.handled && entry.relay) {
        menus_.notice(QStringLiteral("no reason to send an"), QStringLiteral("relay or ackn call"), kNoticeSeconds);
        if (!unwinds(dev_.key())) menus_.compose();
        return;
    }
    acknowledgement_dialogue(i);
}

void StationMenus::acknowledgement_dialogue(int i) {
    // This is a copy, so the alert passed to send_relay or send_distress_acknowledgement cannot
    // change while the dialogue runs.
    const SkuaCall alert = state().received_distress[i];
    dev_.show(QStringLiteral("ships ackn by phone"), QStringLiteral("CH16"));
    // Any key other than CALL ends the dialogue without sending anything.
    if (dev_.wait_for({kCall}) != kCall) return;
    dev_.show(QStringLiteral("transmit distress"), QStringLiteral("relay: 3     ackn: 4"));
    const std::uint8_t k = dev_.wait_for({3, 4});
    if (k == 3) send_relay(alert);
    else if (k == 4) send_distress_acknowledgement(alert);
}

void StationMenus::send_relay(const SkuaCall& alert) {
    dev_.show(QStringLiteral("send distress relay?"), kYesNo);
    // CALL means yes; ENT means no and returns without sending.
    if (dev_.wait_for({kCall, kEnt}) != kCall) return;
    const CallMenus::Choice ch =
        menus_.choose(QStringLiteral("type of call"), {kRelaySelectiveSubtype, kRelayAllSubtype}, kRelaySelectiveSubtype,
                      [](int s) { return s == kRelaySelectiveSubtype ? QStringLiteral("distress relay sel")
                                                                    : QStringLiteral("distress relay all"); });
    // Only ENT on a choice goes on; any other key drops the relay before a call is started.
    if (ch.key != kEnt) return;
    SkuaCall& c = dev_.current_call();
    menus_.new_call(5, 4);
    make_relay(c, alert, ch.value == kRelaySelectiveSubtype, state().own_mmsi);
    // If entering the address unwinds, nothing is sent and the alert is not marked as relayed.
    if (ch.value == kRelaySelectiveSubtype && unwinds(dev_.enter_address(c))) return;
    // The relay mark set here is what distress_reply checks, together with handled, before it
    // offers the dialogue again.
    send_marking(state().received_distress, alert, &SkuaCall::relay);
}

void StationMenus::send_distress_acknowledgement(const SkuaCall& alert) {
    dev_.show(QStringLiteral("send distress ackn?"), kYesNo);
    if (dev_.wait_for({kCall, kEnt}) != kCall) return;
    menus_.new_call(5, 6);
    make_distress_acknowledgement(dev_.current_call(), alert);
    // Marking the alert handled stops the list from blinking for it.
    send_marking(state().received_distress, alert, &SkuaCall::handled);
}

void StationMenus::distress_details(int i) {
    // This is a copy of the entry, so the pages show the entry as it was when ENT was pressed.
    const SkuaCall e = state().received_distress[i];
    const NatureTables& natures = dev_.natures();
    std::vector<PagerScreen> pages = {
        {QStringLiteral("type of call"), distress_type_text(e, natures)},
        {QStringLiteral("call received"), date_time_text(e.received)},
        {QStringLiteral("transmitter MMSI #"), e.sender},
    };
    // Blanks are trimmed before comparing. When distress_mmsi is missing, ship_in_distress returns
    // the sender, so this page is left out; it appears only when the ship in distress differs from
    // the transmitter, as in a relay.
    if (trim_blanks(ship_in_distress(e)) != trim_blanks(e.sender))
        pages.push_back({QStringLiteral("ship in distress"), e.distress_mmsi});
    pages.push_back({QStringLiteral("nature of distress"), natures.long_name(e.nature)});
    pages.push_back({QStringLiteral("distress position"), format_position(e.position)});
    pages.push_back({QStringLiteral("communication type"), communication_type_name(e.communication_type)});
    // The pages are browsed until ENT.
    page_through(pages, {kEnt});
}

}  // namespace navlo::skua
