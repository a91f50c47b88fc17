#include "call_printout.h"

#include "basetools.h"
#include "code_tables.h"

namespace navlo {

namespace {
QString label(const char* text) { return QString::fromLatin1(text); }

void position_lines(QStringList& out, const PositionBlock& p) {
    out << label("Position time ....: ") +
               (p.has_time() ? int_to_str0z(p.hour, 2) + ':' + int_to_str0z(p.minute, 2) : label("No information"));
    if (!p.has_position()) {
        out << label("Position .........: No information");
        return;
    }
    out << label("Position Lat .....: ") + lat_text(p.lat, p.ns);
    out << label("         Lon .....: ") + lon_text(p.lon, p.ew);
}
}  // namespace

QStringList call_printout(const CallRecord& c, const QDateTime& sent_at) {
    QStringList out;
    out << ' ' + sent_at.toString(QStringLiteral("dd.MM.yy   HH:mm:ss"));
    out << QStringLiteral(" ");
    out << label("MMSI .............: ") + c.self_id;

    QString type;
    if (!c.reply) type = call_type_name(c.type);
    else if (c.type == 5) type = QStringLiteral("Position Reply");
    else if (c.type == 7) type = QStringLiteral("Distress acknowledge");   // not "Distress relay acknowledge"
    else type = call_type_name(c.type) + QStringLiteral(" acknowledge");
    out << label("Call-Type ........: ") + type;

    const QString addressee =
        label("MMSI .............: ") + (c.address.isEmpty() ? QStringLiteral("All Ships") : c.address);
    const QString priority = label("Priority .........: ") + category_name(c.category);
    const QString channel = label("Channel ..........: ") +
                            (c.channel == 0 ? QStringLiteral("No information") : QString::number(c.channel));
    const QString nature = label("Nature ...........: ") + nature_name(c.nature);

    switch (c.type) {
    case 1:
        out << nature;
        position_lines(out, c.pos);
        break;
    case 2:
    case 3:
        out << addressee << priority << channel;
        if (c.reply) {
            out << label("Comply ...........: ") + comply_name(c.comply ? 1 : 0);
            if (!c.comply) out << label("Reason ...........: ") + reason_name(c.reason);
        }
        break;
    case 4:
        out << priority << channel;
        break;
    case 5:
    case 10:
        out << addressee;
        break;
    case 7:
        if (!c.distress_mmsi.isEmpty()) out << label("MMSI ship in distr: ") + c.distress_mmsi;
        out << nature;
        position_lines(out, c.pos);
        break;
    case 8:
    case 9:
        out << addressee;
        position_lines(out, c.pos);
        break;
    default:   // 6, 11 and unknown codes: nothing more
        break;
    }
    return out;
}

}  // namespace navlo
