/*
 * Builds the text lines of a logged call's information page, along with the range and bearing
 * lines. call_info_lines chooses a layout by format. Distress alerts show the nature, position and
 * time, then range and bearing from the own position. Test and all-ships calls show their
 * category, with the channel added for all ships. Every other format uses the individual layout.
 * The logging time always closes the list.
 */
#include "call_info.h"

#include "positions.h"

namespace navlo::auklet {

namespace {
// padded(5, 2) gives "05"; a number wider than width is not cut.
QString padded(int n, int width) { return QString::number(n).rightJustified(width, '0'); }

// One decimal with a comma as the separator: 12.34 gives "12,3".
QString one_decimal(double v) { return QString::number(v, 'f', 1).replace('.', ','); }

bool known(const AukletPosition& p) { return p.has_time() && p.has_position(); }
}  // namespace

QString log_time_text(const QString& hhmm) {
    // Only a four-character time other than "----" is split, so "0930" becomes "09:30", while
    // "930" or an empty text give "--:--".
    return hhmm.size() == 4 && hhmm != QLatin1String("----") ? hhmm.left(2) + ':' + hhmm.mid(2) : QStringLiteral("--:--");
}

QStringList range_bearing_lines(const AukletPosition& own, const AukletPosition& other) {
    // Both positions need a time and a latitude; otherwise range_bearing is not called at all.
    if (!known(own) || !known(other)) return {QStringLiteral("RNG: ---.-nm"), QStringLiteral("BRG: ---.-°")};
    const RangeBearing rb = range_bearing(own, other);
    return {QStringLiteral("RNG: ") + one_decimal(rb.range_nm) + QStringLiteral("nm"),
            QStringLiteral("BRG: ") + one_decimal(rb.bearing_deg) + QStringLiteral("°")};
}

QStringList call_info_lines(const AukletLogEntry& entry, const QString& name, const AukletPosition& own) {
    const AukletCallRecord& c = entry.call;
    const QString from = QStringLiteral("From: ") + name;
    // % 100 keeps the last two digits, so intership channel 108 reads "CH 08".
    const QString channel = QStringLiteral("CH ") + padded(c.channel % 100, 2);
    QStringList lines;
    switch (c.format) {
    case kDistressAlert: {
        lines << (c.ack != 0 ? QStringLiteral("Distress Cancel") : QStringLiteral("Distress")) << from << nature_text(c.nature);
        const AukletPosition& p = c.pos;
        // has_time alone chooses between the coordinate lines and the "No Position Data" lines.
        if (p.has_time()) {
            // lat is ddmm: 5412 with fraction 50 gives " 54°12.0050 " followed by the hemisphere
            // letter. Longitude uses three degree digits.
            lines << QStringLiteral(" ") + padded(p.lat / 100, 2) + QStringLiteral("°") + padded(p.lat % 100, 2) + '.' +
                         padded(p.lat_fraction, 4) + ' ' + p.ns
                  << padded(p.lon / 100, 3) + QStringLiteral("°") + padded(p.lon % 100, 2) + '.' + padded(p.lon_fraction, 4) +
                         ' ' + p.ew
                  << padded(p.hour, 2) + ':' + padded(p.minute, 2) + QStringLiteral(" UTC") << QStringLiteral("Telephony");
        } else {
            lines << QStringLiteral("No Position Data") << QStringLiteral("No Time Data") << QStringLiteral("Telephony");
        }
        lines << range_bearing_lines(own, p);
        break;
    }
    case kTest:
        lines << (c.ack != 0 ? QStringLiteral("Test ACK") : QStringLiteral("Test Call")) << from << category_text(c.category);
        break;
    case kAllShips:
        lines << QStringLiteral("All Ships Call") << from << category_text(c.category) << channel << QStringLiteral("Telephony");
        break;
    // Individual, group and any unlisted format share this layout. The able/unable line appears
    // only on acknowledgements.
    default:
        lines << QStringLiteral("Individual Call") << from << category_text(c.category) << channel << QStringLiteral("Telephony");
        if (c.ack != 0) lines << (c.comply != 0 ? QStringLiteral("Able to comply") : QStringLiteral("Unable to comply"));
        break;
    }
    lines << log_time_text(entry.time);
    return lines;
}

}  // namespace navlo::auklet
