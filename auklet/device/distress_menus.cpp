// Composing distress traffic: the distress call (nature, position and the
// page that waits for the distress key) and the distress relay (addressee,
// the ship in distress from the distress log or typed in, nature, position
// and the page from which it is sent).
#include "menu_screens.h"

#include "auklet_settings.h"
#include "call_reception.h"
#include "device/basetools.h"
#include "display_primitives.h"
#include "kv_device.h"

#include <algorithm>

namespace navlo::auklet {

namespace {
// Natures are numbered 1..11; stored natures are clamped to this range before use.
constexpr int kNatures = 11;
const QString kCallTitle = QStringLiteral("DISTRESS CALL");
const QString kRelayTitle = QStringLiteral("DISTRESS RELAY");
const QString kToStationTitle = QStringLiteral("DISTRESS-RELAY");
const char* const kToStationRows[] = {"Individual", "All Ships"};

// Zero padded to two digits: 5 gives "05".
QString two_digits(int n) { return QString::number(n).rightJustified(2, '0'); }

// " 54°12'N", "  7°25'E", "12:05 UTC"; without a position or its time the two "No ... Data" lines.
QStringList position_lines(const AukletPosition& p) {
    // Either part missing gives the two fallback lines, so the list holds two or three lines.
    if (!p.has_time() || !p.has_position()) return {QStringLiteral("No Position Data"), QStringLiteral("No Time Data")};
    // The coded value holds degrees times 100 plus minutes; latitude degrees take two places,
    // longitude three.
    const auto coordinate = [](int coded, int places, const QString& side) {
        return QString::number(coded / 100).rightJustified(places, ' ') + QChar(0xB0) + two_digits(coded % 100) + '\'' + side;
    };
    return {coordinate(p.lat, 2, p.ns), coordinate(p.lon, 3, p.ew), two_digits(p.hour) + ':' + two_digits(p.minute) + " UTC"};
}

// The nature list and position page serve both the call and the relay; the mask prefix tells them
// apart.
bool relay_path(const MaskPath& m) { return m.starts_with(QStringLiteral("M0A0")); }

// Up to three lines from `first` in the box below the title, with a scroll bar when there are more.
void draw_boxed_lines(DisplayCanvas& c, const QStringList& lines, int first) {
    c.box(QRect(4, 35, kDisplayWidth - 8, kDisplayHeight - 58));
    for (int k = 0; k < 3 && first - 1 + k < lines.size(); ++k) c.text(8, 37 + 15 * k, lines[first - 1 + k], sans(8));
    const int n = int(lines.size());
    if (n <= 3) return;
    c.box(span(kDisplayWidth - 11, 35, kDisplayWidth - 7, 82));
    const int thumb = int(round_half_even(28.0 / n * 3));
    const int top = 38 + int(round_half_even((78.0 - thumb) / n * (first - 1)));
    c.fill(span(kDisplayWidth - 11, top, kDisplayWidth - 7, top + thumb));
}
}  // namespace

// ---- the distress call -----------------------------------------------------------

// "M0A5": the call starts from the own MMSI and position; the list of natures follows.
void MenuScreens::distress_call_start() {
    // The record is rebuilt only while list_mask_ differs from the mask text; otherwise the call
    // in progress is kept.
    if (list_mask_ != mask().text()) {
        AukletCallRecord& c = d_.outgoing_;
        c = {};
        // The own MMSI is both sender and ship in distress.
        c.self_id = c.distress_id = d_.station_.own_mmsi();
        c.format = kDistressAlert;
        c.category = 4;
        c.channel = 16;
        c.nature = d_.distress_nature_;
        c.pos = d_.position_;
    }
    nature_list();
}

// The natures, the previously chosen one selected; the position page follows.
void MenuScreens::nature_list() {
    const bool relay = relay_path(mask());
    QStringList items;
    for (int n = 1; n <= kNatures; ++n) items << nature_text(n);
    const ListMenu m{relay ? kRelayTitle : kCallTitle, items, 1};
    // The stored nature preselects its row, clamped so any stored value picks a valid row (rows
    // are 0-based, natures 1-based).
    if (list_mask_ != mask().text()) step_state().selected = std::clamp(d_.outgoing_.nature, 1, kNatures) - 1;
    switch (step_list(m, list_)) {
    case ListKey::Open:
        d_.outgoing_.nature = list_.selected + 1;
        if (relay) return mask().append(QStringLiteral("|DRPOSITION"));
        // With the GPS flag set the position page is skipped; a relay always shows its position
        // page.
        if (d_.station_.settings().flag(kController, "GPS")) return mask().append(QStringLiteral("|WAITFORDISTRESS"));
        return mask().append(QStringLiteral("|SHOWPOSITION"));
    // From a relay, Back steps back one page; from the call it goes to "M0".
    case ListKey::Back: return relay ? mask().back() : mask().set(QStringLiteral("M0"));
    case ListKey::Exit: return mask().clear();
    default: return show_list(m, list_);
    }
}

// "SHOWPOSITION" and "DRPOSITION": the call's position, CHG to edit it.
void MenuScreens::call_position_page() {
    const bool relay = relay_path(mask());
    switch (key()) {
    // Soft keys follow the band order EXIT, BACK, CHG, ENT; CHG opens the latitude entry.
    case code::kSoft1: use_key(); return mask().clear();
    case code::kSoft1 + 1: case code::kClear: use_key(); return mask().back();
    case code::kSoft1 + 2: use_key(); return mask().append(QStringLiteral("|CSLAT"));
    case code::kEnt: case code::kSoft1 + 3:
        use_key();
        return mask().append(relay ? QStringLiteral("|SHOWDRCALL") : QStringLiteral("|WAITFORDISTRESS"));
    default: break;
    }
    clear_picture();
    draw_title_bar(d_.canvas_, relay ? kRelayTitle : kCallTitle);
    const QStringList lines = position_lines(d_.outgoing_.pos);
    const int step = lines.size() == 2 ? 14 : 20;
    for (int i = 0; i < lines.size(); ++i) d_.canvas_.text(5, 20 + step * i, lines[i], sans(10));
    draw_band(d_.canvas_, {{QStringLiteral("EXIT")}, {QStringLiteral("BACK")}, {QStringLiteral("CHG")}, {QStringLiteral("ENT")}}, 0);
}

// The call's position becomes the own one and its nature the one the distress key sends.
void MenuScreens::wait_for_distress_start() {
    // Only here does the composed call replace the radio's position and the nature the distress
    // key sends.
    d_.position_ = d_.outgoing_.pos;
    d_.distress_nature_ = std::clamp(d_.outgoing_.nature, 1, kNatures);
    distress_first_ = 1;
    mask().append(QStringLiteral("2"));
}

void MenuScreens::wait_for_distress() {
    // MMSI, nature, two or three position lines and "Telephony": five or six lines, three shown at
    // a time, so last_first is the highest first line that still fills the box (6 lines give 4).
    QStringList lines{QStringLiteral("MMSI: ") + d_.station_.own_mmsi(), nature_text(d_.distress_nature_)};
    lines << position_lines(d_.position_) << QStringLiteral("Telephony");
    const int last_first = std::max(1, int(lines.size()) - 2);
    switch (key()) {
    case code::kUp: use_key(); distress_first_ = std::max(1, distress_first_ - 1); break;
    case code::kDown: use_key(); distress_first_ = std::min(last_first, distress_first_ + 1); break;
    case code::kSoft1: use_key(); return mask().clear();
    case code::kSoft1 + 1: case code::kClear: use_key(); return mask().back();
    default: break;
    }
    clear_picture();
    DisplayCanvas& c = d_.canvas_;
    draw_title_bar(c, kCallTitle);
    draw_fixed_soft_keys(c, 2);
    // The gap in this text is covered by the filled " Distress " label drawn at x 35.
    c.text(5, 20, QStringLiteral("Push                   for 3 sec"), sans(8));
    c.text(35, 20, QStringLiteral(" Distress "), sans(8), Ink::Background, true);
    draw_boxed_lines(c, lines, std::clamp(distress_first_, 1, last_first));
}

// ---- the distress relay ----------------------------------------------------------------

// "M0A0": a relay of the distress traffic on channel 16, to one station or to all.
void MenuScreens::relay_to_station() {
    // The same fresh-entry reset as the call; the distress ID stays empty until the relay list
    // fills it.
    if (list_mask_ != mask().text()) {
        AukletCallRecord& c = d_.outgoing_;
        c = {};
        c.self_id = d_.station_.own_mmsi();
        c.format = kDistressAckRelay;
        c.category = 4;   // distress traffic
        c.channel = 16;
    }
    ListState& s = step_state();
    switch (key()) {
    // Up and Down select the two rows directly, without wrapping.
    case code::kUp: use_key(); s.selected = 0; break;
    case code::kDown: use_key(); s.selected = 1; break;
    case code::kEnt: case code::kSoft1 + 3:
        use_key();
        // The chosen row's text becomes the next mask step.
        return mask().append('|' + QString::fromLatin1(kToStationRows[s.selected]));
    case code::kSoft1: use_key(); return mask().clear();
    case code::kSoft1 + 1: case code::kClear: use_key(); return mask().set(QStringLiteral("M0"));
    default: break;
    }
    clear_picture();
    DisplayCanvas& c = d_.canvas_;
    draw_title_bar(c, kToStationTitle, true, true);
    draw_fixed_soft_keys(c, 1);
    c.text(5, 20, QStringLiteral("To Station"), sans(8));
    c.box(QRect(4, 35, kDisplayWidth - 8, kDisplayHeight - 58));
    for (int row = 0; row < 2; ++row) {
        const int y = 37 + 15 * row;
        const bool selected = row == s.selected;
        const Ink ink = selected ? Ink::Background : Ink::Foreground;
        if (selected) c.fill(span(7, y, kDisplayWidth - 12, y + 15));
        c.text(8, y, QString::fromLatin1(kToStationRows[row]), sans(8), ink);
        // Only "Individual" carries an arrow, as it leads on to an MMSI entry.
        if (row == 0) c.symbol(Symbol::TriangleRight, 178, y, ink);
    }
}

// A coast station's MMSI: the "00" stays; with a digit missing the relay goes to all ships.
void MenuScreens::relay_individual() {
    // A value still holding '-' counts as not fully typed and leaves `to` empty, which the summary
    // shows as all ships.
    Entry e{ValueEntry::make(entry_mode::kMmsi, kToStationTitle, QStringLiteral("MMSI:"), QStringLiteral("00-------"),
                             QStringLiteral("  9999999"))};
    e.value.typing = true;
    e.accept = [this](const QString& t) {
        d_.outgoing_.to = t.contains('-') ? QString() : t;
        return true;
    };
    e.return_mask = QStringLiteral("|DRLIST");
    e.back_to = QStringLiteral("M0A0");
    // The entry opens under its own "|IM" step; accepting goes on to "|DRLIST", going back returns
    // to "M0A0".
    const QString at = mask().text() + QStringLiteral("|IM");
    open_entry(at, e);
    mask().set(at);
}

void MenuScreens::relay_all_ships() {
    // An empty `to` is the all-ships relay.
    d_.outgoing_.to.clear();
    mask().append(QStringLiteral("|DRLIST"));
}

// The ship in distress: typed in, or one of the distress log.
void MenuScreens::relay_list() {
    const CallLog& log = d_.station_.logs().distress;
    // rows maps list rows 1.. to log slots, skipping slots without a sender; row 0 is manual
    // input.
    std::vector<int> rows;
    QStringList items{QStringLiteral("Manual Input>")};
    for (int i = 0; i < kLogEntries; ++i) {
        if (log[i].call.self_id.isEmpty()) continue;
        rows.push_back(i);
        items << sender_name(d_.station_.book().individuals, log[i].call.self_id);
    }
    ListMenu m{kRelayTitle, items, 5};
    m.subtitle = QStringLiteral("Distress List");
    step_state();
    switch (step_list(m, list_)) {
    case ListKey::Open: {
        AukletCallRecord& c = d_.outgoing_;
        if (list_.selected > 0) {
            const AukletCallRecord& alert = log[rows[list_.selected - 1]].call;
            // An alert without its own distress ID names its sender as the ship in distress.
            c.distress_id = alert.distress_id.isEmpty() ? alert.self_id : alert.distress_id;
            c.nature = alert.nature;
            c.pos = alert.pos;
            // A logged position without a time has its coordinates zeroed.
            if (!c.pos.has_time()) c.pos.lat = c.pos.lon = 0;
            return mask().append(QStringLiteral("|NATURE"));
        }
        Entry e{ValueEntry::make(entry_mode::kWithNoId, kRelayTitle, QStringLiteral("DTRS ID:"), QStringLiteral("---------"),
                                 QStringLiteral("999999999"))};
        e.value.typing = true;
        e.accept = [this](const QString& t) {
            d_.outgoing_.distress_id = t.contains('-') ? QString() : t;   // "NO ID": the ship is unknown
            return true;
        };
        e.return_mask = QStringLiteral("|NATURE");
        // Going back from the ID entry returns to this list.
        e.back_to = mask().text();
        const QString at = mask().text() + QStringLiteral("|DRID");
        open_entry(at, e);
        return mask().set(at);
    }
    case ListKey::Back: return mask().set(QStringLiteral("M0A0"));
    case ListKey::Exit: return mask().clear();
    default: return show_list(m, list_);
    }
}

void MenuScreens::relay_summary() {
    const AukletCallRecord& c = d_.outgoing_;
    // Up to eight lines: the ID heading, ID or "UNKNOWN", addressee, nature, two or three position
    // lines and "Telephony".
    QStringList lines{QStringLiteral("Distress ID"), c.distress_id.isEmpty() ? QStringLiteral("  UNKNOWN") : c.distress_id,
                      c.to.isEmpty() ? QStringLiteral("To: All Ships") : QStringLiteral("To: ") + c.to, nature_text(c.nature)};
    lines << position_lines(c.pos) << QStringLiteral("Telephony");
    switch (key()) {
    case code::kSoft1: use_key(); return mask().clear();
    case code::kSoft1 + 1: case code::kClear: use_key(); return mask().back();
    case code::kSoft1 + 3: use_key(); return mask().append(QStringLiteral("|SEND"));
    case code::kUp: use_key(); summary_first_ = std::max(1, summary_first_ - 1); break;
    // Down is unbounded here; the clamp below keeps four lines in view, so eight lines allow first
    // up to 5.
    case code::kDown: use_key(); summary_first_ += 1; break;
    default: break;
    }
    summary_first_ = std::clamp(summary_first_, 1, std::max(1, int(lines.size()) - 3));
    clear_picture();
    draw_text_page(d_.canvas_, kRelayTitle, lines, summary_first_);
    // The third cell stays blank and soft key 3 is not handled; CALL (soft key 4) sends.
    draw_band(d_.canvas_, {{QStringLiteral("EXIT")}, {QStringLiteral("BACK")}, {QString()}, {QStringLiteral("CALL")}}, 0);
}

}  // namespace navlo::auklet
