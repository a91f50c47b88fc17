// The DSC calls menu and composing a call: addressee ("TS"), category
// ("PR"), channel ("CH") and the summary ("SC") from which CALL sends.
#include "menu_screens.h"

#include "auklet_settings.h"
#include "call_info.h"
#include "call_reception.h"
#include "channels.h"
#include "display_primitives.h"
#include "kv_device.h"

#include <algorithm>

namespace navlo::auklet {

namespace {
// Functions of "M0A" + digit.
enum Function { kRelay = 0, kIndividualCall, kIndividualAck, kGroupCall, kAllShipsCall, kDistressCall,
                // Each value is the digit appended to "M0A" when its item opens, so the enumerator
                // order fixes the menu addresses: kIndividualCall is "M0A1", kGroupCall "M0A3",
                // kTestAck "M0A9".
                kReceivedLog, kTransmittedLog, kTestCall, kTestAck };

struct CallsItem {
    const char* label;
    Function function;
};

// Codes 3 and 6 are the two variants whose list texts name DISTRESS RELAY.
bool relay_variant(int code) { return code == 3 || code == 6; }

// Where composing goes after the addressee, by variant code: a category step or straight to the channel.
bool category_after_list(int format, int code) {
    if (format == kGroup) return relay_variant(code);
    return code == 2 || code == 3 || code == 5 || code == 6;
}
// Used after a typed number: for a group, every variant other than 2, 3, 5 and 6 asks for a
// category, so groups get the opposite of the list rule there; any other format always asks.
bool category_after_manual(int format, int code) {
    if (format == kGroup) return !(code == 2 || code == 3 || code == 5 || code == 6);
    return true;
}

QString call_title(int format) {
    switch (format) {
    case kIndividual: return QStringLiteral("INDIVIDUAL CALL");
    case kGroup: return QStringLiteral("GROUP CALL");
    case kAllShips: return QStringLiteral("ALL SHIPS CALL");
    // Every format without its own case, test included, reads "TEST CALL".
    default: return QStringLiteral("TEST CALL");
    }
}

// An individual MMSI of nine digits; a single leading "0" is a group, "00" a coast station.
bool valid_individual(const QString& t) {
    // Needs exactly nine digits. "012345678" is refused because it is a group number, while
    // "001234567" and "123456789" pass.
    if (t.size() != 9 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) return false;
    return t[0] != '0' || t[1] == '0';
}
bool valid_group(const QString& t) {
    // Unlike valid_individual, this accepts any number starting with "0", including "00".
    return t.size() == 9 && t[0] == '0' && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

// These helpers skip entries without a name or without an MMSI in the same way. So named_at(t, n)
// is the entry behind list item n + 1 of the addressee list, and it returns null past the last
// one.
int named_count(const AddressTable& t) {
    return int(std::count_if(t.begin(), t.end(), [](const AddressEntry& e) { return !e.name.isEmpty() && !e.mmsi.isEmpty(); }));
}
const AddressEntry* named_at(const AddressTable& t, int n) {
    for (const AddressEntry& e : t)
        if (!e.name.isEmpty() && !e.mmsi.isEmpty() && n-- == 0) return &e;
    return nullptr;
}
}  // namespace

// The received individual calls (or test calls) to this station not yet answered by an acknowledgement.
std::vector<int> MenuScreens::answerable(int format) const {
    std::vector<int> rows;
    const CallLog& log = d_.station_.logs().received;
    for (int i = 0; i < kLogEntries; ++i) {
        const AukletCallRecord& c = log[i].call;
        // A non-empty sender marks a used log slot. Only non-acknowledgement calls addressed
        // exactly to the own MMSI are counted.
        if (!c.self_id.isEmpty() && c.format == format && c.ack == 0 && c.to == d_.station_.own_mmsi()) rows.push_back(i);
    }
    return rows;
}

void MenuScreens::calls_menu() {
    const int code = d_.station_.variant();
    std::vector<CallsItem> items;
    // The items are rebuilt on every call, so their positions shift with the variant and the log;
    // the remembered selection is a position in this list, not a function.
    if (relay_variant(code)) items.push_back({"Distress Relay>", kRelay});
    items.push_back({"Individual Call>", kIndividualCall});
    if (!answerable(kIndividual).empty()) items.push_back({"Individual ACK>", kIndividualAck});
    for (const CallsItem& i : {CallsItem{"Group Call>", kGroupCall}, CallsItem{"All Ships Call>", kAllShipsCall},
                               CallsItem{"Distress Call>", kDistressCall}, CallsItem{"Received Call Log>", kReceivedLog},
                               CallsItem{"Transmitted Call Log>", kTransmittedLog}, CallsItem{"Test Call>", kTestCall}})
        items.push_back(i);
    if (!answerable(kTest).empty()) items.push_back({"Test ACK>", kTestAck});
    QStringList labels;
    for (const CallsItem& i : items) labels << QString::fromLatin1(i.label);
    const ListMenu m{QStringLiteral("DSC CALLS"), labels, 1};
    ListState& s = remembered_[m.title];
    switch (step_list(m, s)) {
    // The chosen function's digit ends the mask, for example "M0A3" for Group Call.
    case ListKey::Open: return mask().set(QStringLiteral("M0A") + QString::number(items[s.selected].function));
    case ListKey::Back: return mask().set(QStringLiteral("M"));
    case ListKey::Exit: return mask().clear();
    default: return show_list(m, s);
    }
}

// The list state of the composing step shown, fresh whenever another step is shown.
ListState& MenuScreens::step_state() {
    // Any change of the mask text since the last call replaces the state with a fresh ListState,
    // so every return to a step, including coming back with BACK, starts it anew.
    if (list_mask_ != mask().text()) {
        list_ = {};
        list_mask_ = mask().text();
    }
    return list_;
}

void MenuScreens::compose_start() {
    proposing_ = false;
    AukletCallRecord& c = d_.outgoing_;
    // The record is reset on every start, so nothing from an earlier call carries over; the sender
    // is always the own MMSI.
    c = {};
    c.self_id = d_.station_.own_mmsi();
    c.comply = 1;   // the receiving station's ACPT chooses between accepting and "FAILED" by it
    c.category = 1;
    // The default channel 108 counts as intership and shows as "CH 08".
    c.channel = 108;
    // The last mask character is the digit calls_menu appended, for example '1' from "M0A1".
    const QChar function = mask().text().back();
    if (function == QChar('1')) c.format = kIndividual;
    if (function == QChar('3')) c.format = kGroup;
    if (function == QChar('8')) {
        c.format = kTest;
        c.category = 2;
        c.channel = 0;
    }
    // All-ships calls skip the addressee step and leave to empty, which the summary reads as all
    // ships.
    if (function == QChar('4')) {
        c.format = kAllShips;
        c.category = 2;   // Safety preset
        c.channel = 16;
        return mask().append(QStringLiteral("|PR"));
    }
    mask().append(QStringLiteral("|TS"));
}

void MenuScreens::compose_next(bool category_step) {
    // Test calls skip both the category and the channel step.
    if (d_.outgoing_.format == kTest) return mask().append(QStringLiteral("|SC"));
    mask().append(category_step ? QStringLiteral("|PR") : QStringLiteral("|CH"));
}

void MenuScreens::compose_to_station() {
    AukletCallRecord& c = d_.outgoing_;
    const bool group = c.format == kGroup;
    const AddressTable& table = group ? d_.station_.book().groups : d_.station_.book().individuals;
    QStringList items{QStringLiteral("Manual Input")};
    // Item 0 is "Manual Input", so list item k is named entry k - 1.
    for (int i = 0; i < named_count(table); ++i) items << named_at(table, i)->name;
    ListMenu m{call_title(c.format), items, 1};
    // Called only for its side effect of resetting list_ when the mask has changed.
    step_state();
    switch (step_list(m, list_)) {
    case ListKey::Open: {
        const int code = d_.station_.variant();
        if (list_.selected > 0) {
            c.to = named_at(table, list_.selected - 1)->mmsi;
            return compose_next(category_after_list(c.format, code));
        }
        Entry e{group ? ValueEntry::make(entry_mode::kMmsi, m.title, QStringLiteral("GRP ID:"), QStringLiteral("0--------"),
                                         QStringLiteral(" 99999999"))
                      : ValueEntry::make(entry_mode::kMmsi, m.title, QStringLiteral("IND ID:"), QStringLiteral("---------"),
                                         QStringLiteral("999999999"))};
        e.value.typing = true;
        e.accept = [this, group, code](const QString& t) {
            // Returns false and leaves the record untouched when the number fails the individual
            // or group check.
            if (!(group ? valid_group(t) : valid_individual(t))) return false;
            d_.outgoing_.to = t;
            mask().back();   // the entry's segment: the step follows the list
            compose_next(category_after_manual(d_.outgoing_.format, code));
            return true;
        };
        e.back_to = mask().text();
        const QString at = mask().text() + QStringLiteral("|IM");
        open_entry(at, e);
        return mask().set(at);
    }
    case ListKey::Back: return mask().back();
    case ListKey::Exit: return mask().clear();
    default: return show_list(m, list_);
    }
}

void MenuScreens::compose_category() {
    AukletCallRecord& c = d_.outgoing_;
    // All-ships calls offer only Safety and Urgency unless the variant has distress relay. first
    // is the category code of list item 0.
    const bool few = c.format == kAllShips && !relay_variant(d_.station_.variant());
    const int first = few ? 2 : 1;
    QStringList items;
    for (int k = first; k <= 3; ++k) items << category_text(k);
    ListMenu m{call_title(c.format), items, 1};
    // step_state runs only inside the condition, so the selection is preset from the current
    // category once per visit. For example, an all-ships call with category 2 and first 2 selects
    // item 0, and later key moves are kept.
    if (list_mask_ != mask().text()) step_state().selected = std::clamp(c.category - first, 0, int(items.size()) - 1);
    switch (step_list(m, list_)) {
    case ListKey::Open:
        c.category = first + list_.selected;
        return mask().append(QStringLiteral("|CH"));
    case ListKey::Back: return mask().back();
    case ListKey::Exit: return mask().clear();
    default: break;
    }
    // Drawn here instead of through show_list: rows start at y 18 and lie 16 pixels apart, and the
    // selected row is filled with its text in background ink.
    clear_picture();
    draw_title_bar(d_.canvas_, m.title);
    for (int i = 0; i < items.size(); ++i) {
        const int y = 18 + 16 * i;
        const bool selected = i == list_.selected;
        if (selected) d_.canvas_.fill(span(2, y, kDisplayWidth - 2, y + 16));
        d_.canvas_.text(6, y + 2, items[i], {Face::Sans, 10, false}, selected ? Ink::Background : Ink::Foreground);
    }
}

void MenuScreens::compose_channel() {
    AukletCallRecord& c = d_.outgoing_;
    // Any index below 1 is raised to 1, so stepping starts from the first table channel.
    int index = std::max(1, channels::index_of(c.channel));
    switch (key()) {
    // Indices run from 1 to kCount and wrap around. Up from kCount gives 1; down from 1 gives (1 +
    // kCount - 2) % kCount + 1 = kCount.
    case code::kUp: case code::kRight: use_key(); index = index % channels::kCount + 1; break;
    case code::kDown: case code::kLeft: use_key(); index = (index + channels::kCount - 2) % channels::kCount + 1; break;
    case code::kEnt: case code::kSoft1 + 3: use_key(); return mask().append(QStringLiteral("|SC"));
    case code::kSoft1 + 1: case code::kClear: use_key(); return mask().back();
    case code::kSoft1: use_key(); return mask().clear();
    default: break;
    }
    // Written back on every pass, so after BACK or EXIT the record keeps the channel last shown.
    c.channel = channels::number(index);
    clear_picture();
    draw_title_bar(d_.canvas_, call_title(c.format));
    // Indices past kScreenChannels are labelled as intership channels.
    d_.canvas_.text(10, 22, index > channels::kScreenChannels ? QStringLiteral("Intership CH") : QStringLiteral("ITU CH"), sans(8));
    d_.canvas_.text(10, 48, QStringLiteral("CHAN:"), sans(8));
    d_.canvas_.box(span(70, 38, 130, 70));
    d_.canvas_.text(80, 40, QString::number(c.channel % 100).rightJustified(2, '0'), sans(18));
    for (const auto& [tip, base] : {std::pair{42, 48}, std::pair{66, 60}}) {   // the up and down arrows
        d_.canvas_.line({136, base}, {140, tip});
        d_.canvas_.line({140, tip}, {144, base});
    }
    draw_fixed_soft_keys(d_.canvas_, 1);
}

QStringList MenuScreens::summary_lines(const AukletCallRecord& c) const {
    QStringList lines;
    // An individual acknowledgement shows the addressee, category, channel and the answer: a
    // proposed channel, able to comply, or unable with no reason given.
    if (c.format == kIndividual && c.ack != 0) {
        lines << QStringLiteral("To: ") + sender_name(d_.station_.book().individuals, c.to) << category_text(c.category)
              << QStringLiteral("CH ") + QString::number(c.channel % 100).rightJustified(2, '0') << QStringLiteral("Telephony");
        if (proposing_) lines << QStringLiteral("Propose New Channel");
        else if (c.comply != 0) lines << QStringLiteral("Able to Comply");
        else lines << QStringLiteral("Unable to Comply") << QStringLiteral("No Reason Given");
        return lines;
    }
    // An empty to reads as all ships whatever the format.
    if (c.format == kAllShips || c.to.isEmpty()) lines << QStringLiteral("To: All Ships");
    else lines << QStringLiteral("To: ") + (c.format == kGroup ? d_.group_name(c.to)
                                                                 : sender_name(d_.station_.book().individuals, c.to));
    lines << category_text(c.category);
    // Test calls show no channel lines; for other formats a channel 0 reads "No information".
    if (c.format != kTest)
        lines << (c.channel == 0 ? QStringLiteral("No information")
                                 : QStringLiteral("CH ") + QString::number(c.channel % 100).rightJustified(2, '0'))
              << QStringLiteral("Telephony");
    return lines;
}

void MenuScreens::compose_summary() {
    const AukletCallRecord& c = d_.outgoing_;
    switch (key()) {
    case code::kSoft1: use_key(); return mask().clear();
    case code::kSoft1 + 1: case code::kClear: use_key(); return mask().back();
    case code::kSoft1 + 3: use_key(); return mask().append(QStringLiteral("|SEND"));
    // summary_first_ is the first line shown, counted from 1.
    case code::kUp: use_key(); summary_first_ = std::max(1, summary_first_ - 1); break;
    case code::kDown: use_key(); summary_first_ = std::min(summary_first_ + 1, 4); break;
    default: break;
    }
    // Acknowledgements take their title from transmitted_title, so a test answer reads "TEST CALL"
    // and an individual one "INDIVIDUAL ACK".
    const QString title = c.ack != 0 ? transmitted_title(c.format, true) : call_title(c.format);
    const QStringList lines = summary_lines(c);
    // Clamped after the lines are built: with 5 lines the first line shown can be 1 or 2, and with
    // 4 or fewer it stays 1.
    summary_first_ = std::clamp(summary_first_, 1, std::max(1, int(lines.size()) - 3));
    clear_picture();
    draw_text_page(d_.canvas_, title, lines, summary_first_);
    std::vector<BandLabel> band{{QStringLiteral("EXIT")}, {QStringLiteral("BACK")}, {QString()}, {QStringLiteral("CALL")}};
    draw_band(d_.canvas_, band, 0);
}

// "Individual ACK>" and "Test ACK>": the received calls to this station that can be answered.
void MenuScreens::answer_list() {
    // Only Test ACK opens as "M0A9", the kTestAck digit.
    const bool test = mask().text() == QLatin1String("M0A9");
    const std::vector<int> rows = answerable(test ? kTest : kIndividual);
    const CallLog& log = d_.station_.logs().received;
    QStringList items;
    for (int i : rows) items << sender_name(d_.station_.book().individuals, log[i].call.self_id);
    // When nothing is left to answer, the step goes back to the calls menu.
    if (items.isEmpty()) return mask().set(QStringLiteral("M0"));
    const ListMenu m{test ? QStringLiteral("TEST ACK") : QStringLiteral("INDIVIDUAL ACK"), items, 1};
    step_state();
    switch (step_list(m, list_)) {
    case ListKey::Open: {
        const AukletCallRecord& call = log[rows[list_.selected]].call;
        d_.incoming_ = call;
        // An individual call goes on to the answer choice. A test call is answered directly with a
        // copy of itself, addressed back to its sender and with the ack flag set.
        if (!test) return mask().append(QStringLiteral("|RECEIVEACK"));
        AukletCallRecord& c = d_.outgoing_;
        c = call;
        c.to = call.self_id;
        c.self_id = d_.station_.own_mmsi();
        c.ack = 1;
        return mask().append(QStringLiteral("|SC"));
    }
    case ListKey::Back: return mask().set(QStringLiteral("M0"));
    case ListKey::Exit: return mask().clear();
    default: return show_list(m, list_);
    }
}

// The answer to a received individual call: able, unable (reason 1, "No reason given"), or another channel.
void MenuScreens::acknowledge_menu() {
    const ListMenu m{QStringLiteral("INDIVIDUAL ACK"),
                     menu_items(QStringLiteral("Able to Comply|Unable to Comply|Propose New Channel>")), 1};
    step_state();
    switch (step_list(m, list_)) {
    case ListKey::Open: {
        AukletCallRecord& c = d_.outgoing_;
        const AukletCallRecord& call = d_.incoming_;
        c = {};
        c.to = call.self_id;
        c.self_id = d_.station_.own_mmsi();
        c.format = kIndividual;
        c.category = 1;
        // The answer keeps the received call's channel unless a new one is proposed.
        c.channel = call.channel;
        c.ack = 1;
        // Item 1 sets comply 0 and reason 1 ("No reason given"); items 0 and 2 set comply 1 and
        // reason 0.
        c.comply = list_.selected == 1 ? 0 : 1;
        c.reason = list_.selected == 1 ? 1 : 0;
        proposing_ = list_.selected == 2;
        if (proposing_) {
            // A proposal starts from channel 108 before the new channel is chosen.
            c.channel = 108;
            return mask().append(QStringLiteral("|GETACKCHAN"));
        }
        return mask().append(QStringLiteral("|SC"));
    }
    case ListKey::Back: return mask().back();
    case ListKey::Exit: return mask().clear();
    default: return show_list(m, list_);
    }
}

void MenuScreens::info_open() {
    // The page reopens at its first line. The "2" is appended to the current segment, so
    // "RCVLOG-INFO" becomes "RCVLOG-INFO2".
    info_first_ = 1;
    mask().append(QStringLiteral("2"));
}

void MenuScreens::call_info_page() {
    const AukletLogEntry& entry = d_.info_entry_;
    const QStringList lines =
        call_info_lines(entry, sender_name(d_.station_.book().individuals, entry.call.self_id), own_position(d_.settings()));
    // DEL is offered only when the page was opened from the received call log.
    const bool in_log = mask().last() == QLatin1String("RCVLOG-INFO2");
    // ACK is offered only for an individual call that is not an acknowledgement and is not shown
    // from the transmitted log.
    const bool received_individual = entry.call.format == kIndividual && entry.call.ack == 0 &&
                                     !(in_log && log_kind_ == LogKind::Transmitted);
    switch (key()) {
    case code::kSoft1 + 2:
        // Without DEL on the band, the key is left unused and the page is simply redrawn.
        if (!in_log) break;
        use_key();
        return mask().append(QStringLiteral("|AREYOUSURE"));
    case code::kUp: use_key(); info_first_ = std::max(1, info_first_ - 1); break;
    // Stops scrolling once the last four lines are in view: with 6 lines the first line shown goes
    // no further than 3.
    case code::kDown: use_key(); info_first_ = std::min(info_first_ + 1, std::max(1, int(lines.size()) - 3)); break;
    case code::kSoft1: use_key(); return mask().clear();
    case code::kSoft1 + 1: case code::kClear: use_key(); return mask().back();
    case code::kSoft1 + 3:
        if (!received_individual) break;
        use_key();
        d_.incoming_ = entry.call;
        return mask().append(QStringLiteral("|RECEIVEACK"));
    default: break;
    }
    clear_picture();
    draw_text_page(d_.canvas_, QStringLiteral("RCVD CALL LOG"), lines, info_first_);
    std::vector<BandLabel> band{{QStringLiteral("EXIT")}, {QStringLiteral("BACK")}, {in_log ? QStringLiteral("DEL") : QString()},
                                {received_individual ? QStringLiteral("ACK") : QString()}};
    draw_band(d_.canvas_, band, 0);
}

}  // namespace navlo::auklet
