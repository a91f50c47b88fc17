// The call logs on the radio: the received-call log menu, the lists of the
// three logs, and deleting an entry from its information page.
#include "menu_screens.h"

#include "call_info.h"
#include "display_primitives.h"
#include "kv_device.h"

#include <algorithm>

namespace navlo::auklet {

namespace {
// A log counts as unread when any non-empty entry (one with a sender id) has read 0; this picks
// the U or R envelope of the log menu items.
bool has_unread(const CallLog& log) {
    return std::any_of(log.begin(), log.end(), [](const AukletLogEntry& e) { return !e.call.self_id.isEmpty() && e.read == 0; });
}

// Received logs: an entry without sender is empty; the transmitted log: without "to" and sender.
bool empty_entry(const AukletLogEntry& e, LogKind kind) {
    // In the received logs only the sender decides; a transmitted entry is empty only when both
    // its sender and its "to" are empty.
    return e.call.self_id.isEmpty() && (kind != LogKind::Transmitted || e.call.to.isEmpty());
}

QString row_text(const AukletLogEntry& e, LogKind kind) {
    const AukletCallRecord& c = e.call;
    // A distress alert with a nonzero ack is shown as a cancel. Received rows begin with U or R
    // for the envelope style 3; transmitted rows carry no letter, as style 6 draws no envelopes.
    const QString cancel = c.format == kDistressAlert && c.ack != 0 ? QStringLiteral(" Cancel") : QString();
    const QString time = log_time_text(e.time) + ' ';
    switch (kind) {
    case LogKind::Distress: return (e.read == 0 ? "U" : "R") + time + QStringLiteral("Distress") + cancel;
    case LogKind::Received:
        return (e.read == 0 ? "U" : "R") + time + call_type_text(c.format) +
               (c.ack != 0 ? QStringLiteral(" ACK") : QStringLiteral(" Call")) + cancel;
    case LogKind::Transmitted: return time + call_type_text(c.format);
    }
    return {};
}
}  // namespace

// Any kind other than Distress or Received gives the transmitted log.
CallLog& MenuScreens::log_of(LogKind kind) {
    CallLogs& logs = d_.station_.logs();
    return kind == LogKind::Distress ? logs.distress : kind == LogKind::Received ? logs.received : logs.transmitted;
}

void MenuScreens::received_log_menu() {
    const CallLogs& logs = d_.station_.logs();
    const ListMenu m{QStringLiteral("RCVD CALL LOG"),
                     {(has_unread(logs.distress) ? "U" : "R") + QStringLiteral("Distress>"),
                      (has_unread(logs.received) ? "U" : "R") + QStringLiteral("Others>")},
                     2};
    ListState& s = remembered_[m.title];
    // The same menu is reached as "RCVDLOG" from the channel screen or as "M0A6" from the calls
    // menu, and BACK returns to whichever it came from.
    const bool from_channel_screen = mask().text() == QLatin1String("RCVDLOG");
    switch (step_list(m, s)) {
    // The selected index is appended, giving M0A60/M0A61 or RCVDLOG0/RCVDLOG1, which route to
    // log_list; index 0 is the distress log.
    case ListKey::Open: return mask().append(QString::number(s.selected));
    case ListKey::Back: return from_channel_screen ? mask().clear() : mask().set(QStringLiteral("M0"));
    case ListKey::Exit: return mask().clear();
    default: return show_list(m, s);
    }
}

void MenuScreens::log_list() {
    const QString path = mask().text();
    // The path names the log: "M0A7" is the transmitted log, a path ending in 0 the distress log,
    // any other the received log.
    const LogKind kind = path == QLatin1String("M0A7") ? LogKind::Transmitted
                         : path.endsWith('0')          ? LogKind::Distress
                                                       : LogKind::Received;
    CallLog& log = log_of(kind);
    std::vector<int> rows;
    QStringList items;
    // rows maps each shown item back to its slot in the log, since empty slots are skipped.
    for (int i = 0; i < kLogEntries; ++i)
        if (!empty_entry(log[i], kind)) {
            rows.push_back(i);
            items << row_text(log[i], kind);
        }
    // BACK from a received log drops the trailing digit to return to its log menu; the transmitted
    // log returns to "M0".
    const auto back = [&] { return kind == LogKind::Transmitted ? mask().set(QStringLiteral("M0")) : mask().set(path.chopped(1)); };
    const QString title = kind == LogKind::Transmitted ? QStringLiteral("TX CALL LOG") : QStringLiteral("RCVD CALL LOG");
    // With nothing to show only EXIT and BACK act; other keys are left unused and the No Message
    // page is drawn again.
    if (rows.empty()) {
        switch (key()) {
        case code::kSoft1: use_key(); return mask().clear();
        case code::kSoft1 + 1: case code::kClear: use_key(); return back();
        default: break;
        }
        clear_picture();
        draw_title_bar(d_.canvas_, title);
        d_.canvas_.centred_text(kDisplayWidth / 2, 40, QStringLiteral("No Message"), sans(10));
        std::vector<BandLabel> band{{QStringLiteral("EXIT")}, {QStringLiteral("BACK")}, {QString()}, {QString()}};
        draw_band(d_.canvas_, band, 0);
        return;
    }
    const ListMenu m{title, items, kind == LogKind::Transmitted ? 6 : 3};
    // The scroll state is kept per path, so each log remembers its own selection.
    ListState& s = remembered_[path];
    switch (step_list(m, s)) {
    case ListKey::Open: {
        log_kind_ = kind;
        log_index_ = rows[s.selected];
        AukletLogEntry& entry = log[log_index_];
        // Opening an unread received or distress entry marks it read and saves that log at once;
        // the entry is then stored in info_entry_ for the information page.
        if (kind != LogKind::Transmitted && entry.read == 0) {
            entry.read = 1;   // the envelope goes out
            d_.station_.save_log(kind);
        }
        d_.info_entry_ = entry;
        return mask().append(QStringLiteral("|RCVLOG-INFO"));
    }
    case ListKey::Back: return back();
    case ListKey::Exit: return mask().clear();
    default: return show_list(m, s, "EXIT|BACK||ENT");
    }
}

// Relies on log_kind_ and log_index_ set by log_list when the entry was opened.
void MenuScreens::delete_confirm() {
    switch (key()) {
    // Soft keys 1 and 2 both confirm the delete; soft keys 3, 4 and CLEAR cancel with a single
    // back.
    case code::kSoft1: case code::kSoft1 + 1: {
        use_key();
        CallLog& log = log_of(log_kind_);
        // Every later entry moves up one slot and a cleared entry fills the last, so the log keeps
        // its size and its order.
        std::move(log.begin() + log_index_ + 1, log.end(), log.begin() + log_index_);
        log.back() = AukletLogEntry::cleared();
        d_.station_.save_log(log_kind_);
        mask().back();
        return mask().back();   // the list, without the deleted entry
    }
    case code::kSoft1 + 2: case code::kSoft1 + 3: case code::kClear: use_key(); return mask().back();
    default: break;
    }
    clear_picture();
    draw_title_bar(d_.canvas_, QStringLiteral("RCVD CALL LOG"));
    d_.canvas_.centred_text(kDisplayWidth / 2, 40, QStringLiteral("ARE YOU SURE?"), sans(10));
    draw_two_cell_band(d_.canvas_, QStringLiteral("OK"), QStringLiteral("CANCEL"));
}

}  // namespace navlo::auklet
