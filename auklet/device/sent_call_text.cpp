/*
 * Turns a sent call into plain-text lines: a local timestamp, a blank line, the own MMSI, the
 * addressee and the call type, then lines that depend on the format. The helpers each build one
 * labelled line. An empty addressee prints as "All Ships", and a position prints only when it has
 * both a time and a position.
 */
#include "sent_call_text.h"

namespace navlo::auklet {

namespace {
// Pads with zeros to the width; wider numbers are kept whole.
QString padded(int n, int width) { return QString::number(n).rightJustified(width, '0'); }

QString to_or_all_ships(const QString& to) { return to.isEmpty() ? QStringLiteral("All Ships") : to; }

QString call_type_line(const AukletCallRecord& c) {
    QString type;
    // A distress-format acknowledgement from the ship in distress itself (self_id equal to
    // distress_id) is worded as a cancel.
    if (c.ack == 0) type = call_type_text(c.format);
    else if (c.format == kDistressAlert && c.self_id == c.distress_id) type = QStringLiteral("Distress Cancel");
    else if (c.format == kDistressAckRelay) type = QStringLiteral("Distress acknowledge");
    else type = call_type_text(c.format) + QStringLiteral(" acknowledge");
    return QStringLiteral("Call-Type ........: ") + type;
}

QString priority_line(const AukletCallRecord& c) { return QStringLiteral("Priority ...........: ") + category_text(c.category); }

QString channel_line(const AukletCallRecord& c) {
    return QStringLiteral("Channel ..........: ") +
           (c.channel == 0 ? QStringLiteral("No information") : padded(c.channel % 100, 2));
}

// dd°mm.ffff' and N/S, or ddd° for the longitude.
QString angle(int ddmm, int fraction, int degree_digits, const QString& side) {
    // For example, ddmm 5412, fraction 345, two degree digits and side "N" give "54°12.0345'N".
    return padded(ddmm / 100, degree_digits) + QStringLiteral("°") + padded(ddmm % 100, 2) + '.' + padded(fraction, 4) +
           '\'' + side;
}

QStringList position_lines(const AukletPosition& p) {
    QStringList lines;
    lines << QStringLiteral("Position time .....: ") +
                 (p.has_time() ? padded(p.hour, 2) + ':' + padded(p.minute, 2) : QStringLiteral("No information"));
    // Without a time, a single "No information" line replaces both coordinates, even when a
    // position is present.
    if (!p.has_time() || !p.has_position()) {
        lines << QStringLiteral("Position ..........: No information");
        return lines;
    }
    lines << QStringLiteral("Position Lat ......: ") + angle(p.lat, p.lat_fraction, 2, p.ns)
          << QStringLiteral("         Lon ......: ") + angle(p.lon, p.lon_fraction, 3, p.ew);
    return lines;
}
}  // namespace

QStringList sent_call_lines(const AukletCallRecord& c, const QDateTime& sent) {
    QStringList lines;
    lines << QLatin1Char(' ') + sent.toString(QStringLiteral("dd.MM.yy   HH:mm:ss")) << QStringLiteral(" ")
          << QStringLiteral("MMSI .............: ") + c.self_id
          << QStringLiteral("To MMSI ..........: ") + to_or_all_ships(c.to) << call_type_line(c);
    const QString nature = QStringLiteral("Nature ...........: ") + nature_text(c.nature);
    switch (c.format) {
    case kDistressAlert:
        lines << nature << position_lines(c.pos);
        break;
    case kIndividual:
    case kGroup:
        lines << QStringLiteral("MMSI .............: ") + to_or_all_ships(c.to) << priority_line(c) << channel_line(c);
        if (c.ack != 0) {
            lines << QStringLiteral("Comply ...........: ") + comply_text(c.comply);
            if (c.comply == 0) lines << QStringLiteral("Reason ...........: ") + reason_text(c.reason);
        }
        break;
    case kAllShips:
        lines << priority_line(c) << channel_line(c);
        break;
    case 5:
        lines << QStringLiteral("MMSI .............: ") + to_or_all_ships(c.to);
        if (c.ack != 0) lines << position_lines(c.pos);
        break;
    case kDistressAckRelay:
        // The distressed ship's MMSI line is left out when it is empty.
        if (!c.distress_id.isEmpty()) lines << QStringLiteral("MMSI ship in distr: ") + c.distress_id;
        lines << nature << position_lines(c.pos);
        break;
    default:
        break;
    }
    return lines;
}

}  // namespace navlo::auklet
