/*
 * Turns a decoded call record into the text lines of its printout: a send-time line, a line
 * holding one space, the sender and the call type, then lines chosen by the call type. Both styles
 * share every label and the order of the lines. A PrintoutRules value, picked by rules_of, holds
 * the few points where they part: how positions and natures are written, how a position reply is
 * named and printed, and whether a relay always shows the distress identity. The addressee,
 * priority, channel and nature lines are built once, then appended by whichever case needs them.
 */
#include "call_printout.h"

#include "basetools.h"
#include "code_tables.h"

namespace navlo {

namespace {
// The choices in which the two printouts differ; everything else is shared.
struct PrintoutRules {
    // Formatters for a coded latitude or longitude with its hemisphere letter, and for a nature
    // code; the Gannet set writes thousandths of a minute, the VHF set whole minutes.
    QString (*lat)(std::int32_t, const QString&);
    QString (*lon)(std::int32_t, const QString&);
    QString (*nature)(int);
    const char* position_reply_type;    // call type of a position reply; nullptr: type name + " acknowledge"
    bool position_reply_has_position;   // a position reply prints the position it carries
    bool distress_mmsi_always;          // type 7 prints the distress identity even when it is empty
};

const PrintoutRules kGannetRules{.lat = lat_text,   // 116-byte record: thousandths of a minute
                                 .lon = lon_text,
                                 .nature = nature_name,
                                 .position_reply_type = "Position Reply",
                                 .position_reply_has_position = false,
                                 .distress_mmsi_always = false};
const PrintoutRules kVhfRules{.lat = vhf_lat_text,   // 100-byte record: whole minutes
                              .lon = vhf_lon_text,
                              .nature = vhf_nature_name,
                              .position_reply_type = nullptr,
                              .position_reply_has_position = true,
                              .distress_mmsi_always = true};

// Any style other than Vhf gets the Gannet rules.
const PrintoutRules& rules_of(PrintoutStyle style) {
    return style == PrintoutStyle::Vhf ? kVhfRules : kGannetRules;
}

QString label(const char* text) { return QString::fromLatin1(text); }

// The time line always comes first. A block with a position but no time still gets both coordinate
// lines, and hour -1 prints "No information" whatever minute holds.
void position_lines(QStringList& out, const PositionBlock& p, const PrintoutRules& rules) {
    out << label("Position time ....: ") +
               (p.has_time() ? int_to_str0z(p.hour, 2) + ':' + int_to_str0z(p.minute, 2) : label("No information"));
    if (!p.has_position()) {
        out << label("Position .........: No information");
        return;
    }
    out << label("Position Lat .....: ") + rules.lat(p.lat, p.ns);
    out << label("         Lon .....: ") + rules.lon(p.lon, p.ew);
}

// For a reply to a type 5 position request, the Gannet rules print "Position Reply", while the VHF
// rules fall through to "Position request acknowledge".
QString type_text(const CallRecord& c, const PrintoutRules& rules) {
    if (!c.reply) return call_type_name(c.type);
    if (c.type == 5 && rules.position_reply_type) return label(rules.position_reply_type);
    // The acknowledgement of a distress alert, not of the relay its type code names.
    if (c.type == 7) return call_type_name(1) + QStringLiteral(" acknowledge");
    return call_type_name(c.type) + QStringLiteral(" acknowledge");
}
}  // namespace

QStringList call_printout(const CallRecord& c, const QDateTime& sent_at, PrintoutStyle style) {
    const PrintoutRules& rules = rules_of(style);
    QStringList out;
    // The date is written as day.month.two-digit year, then three spaces and the time to the
    // second.
    out << ' ' + sent_at.toString(QStringLiteral("dd.MM.yy   HH:mm:ss"));
    out << QStringLiteral(" ");
    out << label("MMSI .............: ") + c.self_id;
    out << label("Call-Type ........: ") + type_text(c, rules);

    // An empty address is a call to all stations and prints as "All Ships"; types 2, 3, 5, 8, 9
    // and 10 use this line.
    const QString addressee =
        label("MMSI .............: ") + (c.address.isEmpty() ? QStringLiteral("All Ships") : c.address);
    const QString priority = label("Priority .........: ") + category_name(c.category);
    // Channel 0 is the record's no-information value, so it never prints as a number.
    const QString channel = label("Channel ..........: ") +
                            (c.channel == 0 ? QStringLiteral("No information") : QString::number(c.channel));
    const QString nature = label("Nature ...........: ") + rules.nature(c.nature);

    // Types 1 and 7 print nature and position with no addressee, and type 4 prints only priority
    // and channel.
    switch (c.type) {
    case 1:
        out << nature;
        position_lines(out, c.pos, rules);
        break;
    case 2:
    case 3:
        out << addressee << priority << channel;
        // Only a reply to an individual or group call states whether the station can comply, and a
        // reason follows only when it cannot.
        if (c.reply) {
            out << label("Comply ...........: ") + comply_name(c.comply ? 1 : 0);
            if (!c.comply) out << label("Reason ...........: ") + reason_name(c.reason);
        }
        break;
    case 4:
        out << priority << channel;
        break;
    case 5:
        out << addressee;
        // A position request itself prints just the addressee; its reply carries a position only
        // under the VHF rules.
        if (c.reply && rules.position_reply_has_position) position_lines(out, c.pos, rules);
        break;
    case 10:
        out << addressee;
        break;
    case 7:
        // Under the Gannet rules an empty distress identity drops the line; under the VHF rules
        // the line appears even with nothing after the label.
        if (rules.distress_mmsi_always || !c.distress_mmsi.isEmpty())
            out << label("MMSI ship in distr: ") + c.distress_mmsi;
        out << nature;
        position_lines(out, c.pos, rules);
        break;
    case 8:
    case 9:
        out << addressee;
        position_lines(out, c.pos, rules);
        break;
    default:   // 6, 11 and unknown codes: nothing more
        break;
    }
    return out;
}

}  // namespace navlo
