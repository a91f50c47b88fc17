// The received-calls browser: the distress and the other list, one entry
// per received call, and the contents of a call, where A/a deletes it.
#include "vhf_engine.h"

#include "device/basetools.h"
#include "device/code_tables.h"

#include <algorithm>

namespace navlo::fulmar {

namespace {
const QString kSelectMessage = QStringLiteral(" <Select a message>");
const QString kExitHelp = QStringLiteral("     <CLR§Exit>");
constexpr int kContentsFirstLine = 3, kContentsLastLine = 6;

// List labels by call type, from type 2 (individual) to 7 (distress relay); acknowledgements have their own.
const char* const kCallLabels[] = {"Individual call", "Group call", "All ships call",
                                   "Position request", "Area call", "Distress relay"};
const char* const kReplyLabels[] = {"Individual ACK", "Group replay", "All ships reply",
                                    "Position reply", "Area reply", "Distress ACK"};
constexpr int kFirstLabelledType = 2;
// What follows the category on the first line of a call, types 2..4.
const char* const kCalledWhom[] = {" to Individual", " to Group", " to All Ships"};

// A record from the call memory is not trusted: a time or position out of range counts as none.
bool known_time(const PositionBlock& p) { return p.hour >= 0 && p.hour <= 23 && p.minute >= 0 && p.minute <= 59; }
bool known_position(const PositionBlock& p) {
    return p.lat >= 0 && p.lat <= 9000 && p.lon >= 0 && p.lon <= 18000;
}
QString hh_mm(const PositionBlock& p) { return int_to_str0z(p.hour, 2) + ':' + int_to_str0z(p.minute, 2); }

QString channel_line(const CallRecord& c) {
    return c.channel == 0 ? QStringLiteral("No CH data") : QStringLiteral("CH") + int_to_str0z(c.channel, 2);
}

// " Time: UTC  hh:mm" and the position on two lines, or the no-data texts given.
QStringList time_and_position(const PositionBlock& p, const QString& no_time, const QString& no_position) {
    QStringList lines{known_time(p) ? QStringLiteral(" Time: UTC  ") + hh_mm(p) : no_time};
    if (known_position(p))
        lines << QStringLiteral(" Pos : Lat ") + vhf_lat_text(p.lat, p.ns)
              << QStringLiteral("       Lon ") + vhf_lon_text(p.lon, p.ew);
    else
        lines << no_position;
    return lines;
}
}  // namespace

QString VhfEngine::received_label(const CallRecord& call) {
    return call.reply ? table_text(kReplyLabels, call.type, kFirstLabelledType, QStringLiteral("Unknown"))
                      : table_text(kCallLabels, call.type, kFirstLabelledType, QStringLiteral("Unknown"));
}

QStringList VhfEngine::message_lines(const CallRecord& c) const {
    const QString from = QStringLiteral("From: ") + mmsi_anzeige(c.self_id);
    QStringList lines;
    if (c.type == 1 && !c.reply) {
        // A distress alert: the sender is the vessel in distress.
        lines << QStringLiteral("Distress ID:") << QStringLiteral("     ") + mmsi_anzeige(c.self_id)
              << vhf_nature_name(c.nature) << QStringLiteral("Distress time&pos")
              << time_and_position(c.pos, QStringLiteral(" Time: No information"), QStringLiteral(" Pos : No information"));
    } else if (c.type == 7) {
        lines << received_label(c) << from << QStringLiteral("Distress ID:")
              << QStringLiteral("      ") + mmsi_anzeige(c.distress_mmsi);
        if (!c.reply)
            lines << QStringLiteral("To all ships") << vhf_nature_name(c.nature) << QStringLiteral("Distress time&pos")
                  << time_and_position(c.pos, QStringLiteral(" No time data"), QStringLiteral(" No position data"));
    } else if (c.reply && c.type == 2) {
        lines << received_label(c) << from << QStringLiteral("F3E/G3E simplex") << channel_line(c);
        // "Unable to comply" and its reason do not fit one line together.
        if (c.comply) lines << QStringLiteral("Able to comply");
        else lines << QStringLiteral("Unable to comply") << reason_name(c.reason);
    } else if (c.reply && c.type == 5) {
        lines << received_label(c) << from
              << (known_time(c.pos) ? QStringLiteral("Time: UTC  ") + hh_mm(c.pos) : QStringLiteral("No time data"));
        if (known_position(c.pos))
            lines << QStringLiteral("Pos : Lat ") + vhf_lat_text(c.pos.lat, c.pos.ns)
                  << QStringLiteral("      Lon ") + vhf_lon_text(c.pos.lon, c.pos.ew);
        else
            lines << QStringLiteral("No position data");
        lines << QStringLiteral(" ");
    } else if (!c.reply && c.type >= 2 && c.type <= 4) {
        lines << category_name(c.category) + QString::fromLatin1(kCalledWhom[c.type - 2]) << from;
        if (c.type == 3) lines << QStringLiteral("Group: ") + group_anzeige(c.address);
        lines << QStringLiteral("F3E/G3E simplex") << channel_line(c) << QStringLiteral("No information");
    } else {
        // Position requests, area calls, the other replies and unknown types: what and from whom.
        lines << received_label(c) << from;
    }
    return lines.mid(0, kListSize);
}

void VhfEngine::received_calls() {
    for (;;) {
        reset_display();
        set_line(1, kSelectMessage);
        const int item = list_select(3, 4, QStringLiteral("Distress message#Other message"), ListId::ReceivedCalls);
        if (current_key_ != kEnt || screen_left()) return;
        message_list(item == 1 ? lists_.distress : lists_.other, item == 1);
        if (screen_left()) return;
    }
}

void VhfEngine::message_list(CallList& list, bool distress) {
    ListMemory memory;
    for (;;) {
        // A slot may be empty in a damaged call memory: only filled slots are offered, under their place.
        QStringList items;
        std::vector<int> filled;
        for (int i = 0; i < kListSize; ++i) {
            const CallRecord& c = list[std::size_t(i)];
            if (c.is_empty_slot()) continue;
            const QString what = distress ? QStringLiteral("Distress    ") +
                                                 (known_time(c.pos) ? hh_mm(c.pos) : QStringLiteral("--:--"))
                                           : received_label(c);
            items << int_to_str0z(i + 1, 2) + ':' + what;
            filled.push_back(i);
        }
        reset_display();
        if (filled.empty()) {
            set_line(1, QStringLiteral(" No message"));
            set_line(8, kExitHelp);
            zeige_display();
            while (get_key() != kClr && !screen_left()) {
            }
            return;
        }
        set_line(1, kSelectMessage);
        const int item = list_select(3, 8, items.join('#'), memory);
        if (current_key_ != kEnt || screen_left()) return;
        message_contents(list, filled[std::size_t(item - 1)]);
        if (screen_left()) return;
    }
}

void VhfEngine::message_contents(CallList& list, int slot) {
    const QStringList lines = message_lines(list[std::size_t(slot)]);
    const int visible = kContentsLastLine - kContentsFirstLine + 1;
    const int last_top = std::max(0, int(lines.size()) - visible);
    int top = 0;
    reset_display();
    set_line(1, QStringLiteral(" <Message contents>"));
    set_line(8, QStringLiteral("  <A/a§Data clear>"));
    for (;;) {
        for (int l = 0; l < visible; ++l) set_line(kContentsFirstLine + l, lines.value(top + l));
        zeige_display();
        const int key = get_key();
        if (screen_left() || key == kClr) return;
        if (key == kUp) top = std::max(0, top - 1);
        else if (key == kDown) top = std::min(last_top, top + 1);
        else if (key == kLetterA) {
            // The later calls move up; the last slot becomes free.
            std::move(list.begin() + slot + 1, list.end(), list.begin() + slot);
            list.back() = CallRecord{};
            lists_.changed();
            return;
        }
    }
}

}  // namespace navlo::fulmar
