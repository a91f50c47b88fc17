// The received calls (NEXT): the list from the newest entry, the automatic
// acknowledgement of a new entry, answering an entry with CALL and the
// details of an entry.
#include "station_menus.h"

#include "injected_calls.h"

#include <algorithm>

namespace navlo::skua {

namespace {

using K = CallKind;

// NEXT wraps the received list after this many entries.
constexpr int kReceivedEntries = 20;
// Counted in calls of dev_.wait_key, not in seconds.
constexpr int kAutoPausePasses = 9;   // passes of the waiting routine before an automatic answer
constexpr int kNoticeSeconds = 3;

// Subtypes written by make_answer for an acknowledgement.
constexpr std::uint8_t kAble = 1, kUnable = 2;      // subtypes of an acknowledgement
constexpr std::uint8_t kPollingSubtype = 3, kPositionSubtype = 4;
constexpr std::uint8_t kDataCommunication = 3;

// Answers, and calls to many stations, are not answered.
bool allows_reply(const Kind& k) {
    // Acknowledgements and calls to several or unknown stations get no reply; any other kind gets
    // one only if it is not itself an acknowledgement.
    switch (k.kind) {
    case K::Able:
    case K::Unable:
    case K::AllShips:
    case K::Group:
    case K::GeographicArea:
    case K::MedicalTransport:
    case K::NeutralCraft:
    case K::Unknown: return false;
    default: return !k.ackn;
    }
}

// The short call name of the details: type 1..3, then the special calls.
QString short_name(const SkuaCall& c) {
    // An acknowledgement shows the type-2 name plus "ackn" and the answer. A type 4 call uses 4 +
    // subtype, so subtype 3 gives short_call_name(7); any other call goes by its type.
    const Kind k = call_kind(c);
    if (k.kind == K::Able || k.kind == K::Unable)
        return short_call_name(2) + QStringLiteral(" ackn ") + answer_name(k.kind == K::Able ? 1 : 2);
    const QString name = c.type == 4 ? short_call_name(4 + c.subtype) : short_call_name(c.type);
    return k.ackn ? name + QStringLiteral(" ackn ") : name;
}

QString two_digits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

// Builds an answer to received in c, addressed to its sender. Able or Unable gives type 5 with
// subtype 1 or 2; Polling or Position gives type 4 with subtype 3 or 4. own_position is used only
// for a position answer.
void make_answer(SkuaCall& c, const SkuaCall& received, AnswerKind kind, const Position& own_position) {
    c.category = received.category;
    c.answer = 1;
    c.address = received.sender;
    c.working_channel = received.working_channel;
    c.communication_type = received.communication_type;
    // The answer starts as unsent.
    c.transmitted = {};
    if (kind == AnswerKind::Able || kind == AnswerKind::Unable) {
        c.type = 5;
        c.subtype = kind == AnswerKind::Able ? kAble : kUnable;
        c.information = kind == AnswerKind::Able ? 1 : 0;   // "unable": the reason, none given yet
        return;
    }
    // Polling and position answers propose no channel.
    c.type = 4;
    // Replaces the channel copied from the received call above.
    c.working_channel = kNoChannel;
    if (kind == AnswerKind::Polling) {
        c.subtype = kPollingSubtype;
        c.communication_type = kDataCommunication;
    } else {
        c.subtype = kPositionSubtype;
        c.position = own_position;
    }
}

// Starts at index 0. A new entry that is not yet handled gets a pause first and may then be
// answered automatically.
void StationMenus::received_calls() {
    int i = 0;
    for (;;) {
        const SkuaCall& entry = state().received[i];
        const EntryLines lines = list_entry(ListKind::Received, i, entry, dev_.natures());
        dev_.show(lines.line1, lines.line2);
        std::uint8_t typed = kNoKey;   // a key typed during the pause counts afterwards
        if (entry.category != 0 && !entry.handled) {
            dev_.set_keep_waiting(false);
            // At most nine passes, ending at the first key typed.
            for (int pass = 0; pass < kAutoPausePasses && typed == kNoKey; ++pass) typed = dev_.wait_key();
            if (unwinds(typed)) return;
            const Kind kind = call_kind(entry);
            // After an automatic answer the same index is shown again, unless a key unwinds.
            if (auto_acknowledge(i)) {
                if (unwinds(dev_.key())) return;
                if (kind.kind != K::Selective) return;   // a polling or position answer ends the list
                continue;
            }
        }
        // A key typed during the pause is used instead of waiting again.
        const std::uint8_t k = typed != kNoKey ? typed : menus_.any_key();
        if (unwinds(k)) return;
        // With 20 entries, index 19 wraps to 0.
        if (k == kNext) i = (i + 1) % kReceivedEntries;
        if (k == kClr || k == kEnt || k == kCall) quiet();
        // Details open only for an entry that holds a call.
        if (k == kEnt && entry.category != 0) received_details(i);
        if (k == kCall) reply(i);
        if (unwinds(dev_.key())) return;
    }
}

// Returns true once an answer has been made and handed to transmit_call, whatever transmit_call
// returns.
bool StationMenus::auto_acknowledge(int i) {
    SkuaCall& entry = state().received[i];
    const K kind = call_kind(entry).kind;
    std::optional<AnswerKind> answer;
    // A selective call is answered only when it carries a working channel; polling and position
    // requests only when they are not acknowledgements.
    if (kind == K::Selective && has_working_channel(entry) && state().auto_ack_selective) answer = AnswerKind::Able;
    if (kind == K::Polling && !call_kind(entry).ackn && state().auto_ack_polling) answer = AnswerKind::Polling;
    if (kind == K::PositionRequest && !call_kind(entry).ackn && state().auto_ack_position)
        answer = AnswerKind::Position;
    if (!answer) return false;

    // Marked handled before sending, so the entry is not answered automatically again, however the
    // transmission goes.
    entry.handled = 1;
    dev_.lists_changed();
    menus_.new_call();
    make_answer(dev_.current_call(), entry, *answer, menus_.own_position_now());
    // The automatic answer proposes the channel by what it is.
    if (*answer == AnswerKind::Able) dev_.current_call().communication_type = communication_for(entry.working_channel);
    dev_.set_key(kNoKey);
    dev_.transmit_call();
    return true;
}

void StationMenus::reply(int i) {
    // Kept by value, so the received call is still at hand when the list shifts during sending;
    // send_marking finds it again.
    const SkuaCall entry = state().received[i];
    const Kind kind = call_kind(entry);
    // An empty entry, or one that gets no reply, opens a new call instead.
    if (entry.category == 0 || !allows_reply(kind)) return menus_.compose();
    if (entry.handled) {
        menus_.notice(QStringLiteral("no reason to send an"), QStringLiteral("acknowledge call"), kNoticeSeconds);
        if (!unwinds(dev_.key())) menus_.compose();
        return;
    }
    SkuaCall& c = dev_.current_call();
    menus_.new_call();
    if (kind.kind == K::Polling || kind.kind == K::PositionRequest) {
        make_answer(c, entry, kind.kind == K::Polling ? AnswerKind::Polling : AnswerKind::Position,
                    menus_.own_position_now());
    } else {
        dev_.show(QStringLiteral("able to comply    :0"), QStringLiteral("not able to comply:1"));
        // Digit 0 answers able, digit 1 unable.
        const std::uint8_t k = dev_.wait_for({kDigit0, 1});
        if (unwinds(k)) return;
        make_answer(c, entry, k == kDigit0 ? AnswerKind::Able : AnswerKind::Unable, {});
        // An unable answer needs a reason chosen with ENT; otherwise nothing is sent.
        if (k == 1 && menus_.select_information(c) != kEnt) return;
    }
    // The entry is marked handled only when the call was actually sent.
    send_marking(state().received, entry, &SkuaCall::handled);
}

// Returns false when the send screen left the current call unsent, meaning its first transmitted
// field is 0.
bool StationMenus::send_marking(std::span<SkuaCall> list, const SkuaCall& entry, std::uint8_t SkuaCall::*flag) {
    menus_.send_screen();
    if (dev_.current_call().transmitted[0] == 0) return false;
    // A call received meanwhile moved the list: the entry is looked for.
    const auto same = [&entry, flag](const SkuaCall& c) {
        SkuaCall a = c, b = entry;
        a.*flag = b.*flag = 0;
        return a == b;
    };
    // Only the first equal entry in the list gets the flag.
    for (SkuaCall& c : list)
        if (same(c)) {
            c.*flag = 1;
            dev_.lists_changed();
            break;
        }
    return true;
}

void StationMenus::received_details(int i) {
    const SkuaCall e = state().received[i];
    const K kind = call_kind(e).kind;
    std::vector<PagerScreen> pages = {
        {QStringLiteral("type of call"), short_name(e)},
        {QStringLiteral("call received"), date_time_text(e.received)},
        {QStringLiteral("transmitter MMSI #"), e.sender},
        {QStringLiteral("priority"), category_name(e.category)},
        {QStringLiteral("communication type"), communication_type_name(e.communication_type)},
    };
    // Polling calls get no additional info page, and an unable answer shows its reason there.
    if (kind != K::Polling)
        pages.push_back({QStringLiteral("additional info"),
                         kind == K::Unable ? reason_name(e.information) : information_name(e.information)});
    // Channel 6 shows as "CH06".
    if (has_working_channel(e)) pages.push_back({QStringLiteral("working channel"), "CH" + two_digits(e.working_channel)});
    // CALL on leaving the details replies to the same entry.
    if (page_through(pages, {kEnt, kCall}) == kCall) {
        quiet();
        reply(i);
    }
}

}  // namespace navlo::skua
