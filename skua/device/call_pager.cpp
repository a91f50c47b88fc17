/*
 * Decides for each call kind which of the nine pager pages it shows, and builds the two lines of
 * each page. pager_shows holds the rules, and next_pager_page walks them in order with
 * wrap-around. pager_page fills a page from the call, looking up names in the state's MMSI and
 * telephone directories and the nature tables. All three take the kind from call_kind, so they
 * agree on a call.
 */
#include "call_pager.h"

#include "device/basetools.h"

namespace navlo::skua {

namespace {

using K = CallKind;

template <typename... Kinds>
bool one_of(CallKind k, Kinds... kinds) {
    // A fold over ||: true when k equals any of the listed kinds.
    return ((k == kinds) || ...);
}

bool is_relay(K k) { return one_of(k, K::RelayAll, K::RelaySelective); }
// Distress alerts and the acknowledgements of the distress list.
bool is_distress(K k) { return one_of(k, K::DistressAlert, K::DistressAcknowledgement, K::RelayAcknowledgement); }

QString digits(int v, int width) { return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); }

// The name the MMSI directory keeps for `mmsi`, after two blanks; nothing when it has none.
QString with_name(const QString& mmsi, const DeviceState& s) {
    // A blank MMSI never matches a directory entry; the first match wins, and the untrimmed MMSI
    // stays in front of the name.
    const QString wanted = trim_blanks(mmsi);
    for (int i = 0; i < kDirectorySize; ++i)
        if (!wanted.isEmpty() && trim_blanks(s.mmsi_numbers[i]) == wanted)
            return mmsi + QStringLiteral("  ") + trim_blanks(s.mmsi_names[i]);
    return mmsi;
}

QString telephone_name(const QString& number, const DeviceState& s) {
    // Uses trimmed() rather than trim_blanks; an empty result means no entry matched.
    const QString wanted = number.trimmed();
    for (int i = 0; i < kDirectorySize; ++i)
        if (!wanted.isEmpty() && s.telephone_numbers[i].trimmed() == wanted) return trim_blanks(s.telephone_names[i]);
    return QString();
}

const QString kNoInformation = QStringLiteral("no information");

QString title(const SkuaCall& c) {
    const Kind kind = call_kind(c);
    switch (kind.kind) {
    case K::Polling: return kind.ackn ? QStringLiteral("polling ackn") : QStringLiteral("polling call");
    case K::PositionRequest: return kind.ackn ? QStringLiteral("position answer") : QStringLiteral("position request");
    case K::Able: return QStringLiteral("selcall ackn    able");
    case K::Unable: return QStringLiteral("selcall ackn  unable");
    case K::DistressAlert: return QStringLiteral("distress call");
    case K::DistressAcknowledgement: return QStringLiteral("distress ackn");
    case K::RelayAcknowledgement: return QStringLiteral("relay ackn");
    case K::RelayAll: return special_call_name(7);
    case K::RelaySelective: return special_call_name(8);
    // Any other kind takes its title from the type, and type 4 from its subtype.
    default: return c.type == 4 ? special_call_name(c.subtype) : call_type_name(c.type);
    }
}

}  // namespace

bool pager_shows(const SkuaCall& c, int page) {
    const Kind kind = call_kind(c);
    const K k = kind.kind;
    // Short pagers skip pages 7 to 9; relay and distress kinds stop after page 7.
    const bool short_pager = one_of(k, K::Polling, K::PositionRequest);   // ends after priority (position: answer)
    const bool ends_at_seven = is_relay(k) || is_distress(k);
    switch (page) {
    case 1: return true;
    // Page 2 is hidden while the first field of the transmit time, the day, is zero.
    case 2: return c.transmitted[0] != 0;
    // An all-ships address hides page 3 even when the kind is not AllShips.
    case 3: return k != K::AllShips && trim_blanks(c.address) != kAllShips;
    case 4: return is_relay(k) || k == K::DistressAcknowledgement;
    case 5: return true;
    case 6: return k == K::DistressAlert || is_relay(k) || (k == K::PositionRequest && kind.ackn);
    case 7: return !short_pager;
    case 8: return !short_pager && !ends_at_seven && !one_of(k, K::MedicalTransport, K::NeutralCraft);
    case 9: return !short_pager && !ends_at_seven;
    default: return false;
    }
}

int next_pager_page(const SkuaCall& c, int page) {
    // Example: a polling call on page 5 finds none of pages 6 to 9 shown and goes back to 1.
    for (int p = page + 1; p <= kPagerPages; ++p)
        if (pager_shows(c, p)) return p;
    // A page of 9 or beyond also leads to 1, and page 1 is always shown.
    return 1;
}

QString date_time_text(const CallTime& t) {
    return digits(t[0], 2) + ' ' + month_name(t[1]) + ' ' + digits(t[2], 4) + ' ' + digits(t[3], 2) + ':' +
           digits(t[4], 2) + ':' + digits(t[5], 2);
}

QString area_text(const SkuaCall& c) {
    const Position& p = c.position;
    // Whole degrees only, zero-padded: lat 3 S, lon 120 W, height 2 and width 3 give "03S 120W
    // v02  h03".
    return digits(p.lat_degrees, 2) + QChar::fromLatin1(p.lat_hemisphere) + ' ' + digits(p.lon_degrees, 3) +
           QChar::fromLatin1(p.lon_hemisphere) + QStringLiteral("    v") + digits(c.area_height, 2) +
           QStringLiteral("  h") + digits(c.area_width, 2);
}

PagerScreen pager_page(const SkuaCall& c, int page, const DeviceState& s, const NatureTables& natures) {
    const K k = call_kind(c).kind;
    // A missing MMSI reads "no information"; a known one gets its directory name.
    const auto mmsi_text = [&s](const QString& mmsi) { return mmsi_missing(mmsi) ? kNoInformation : with_name(mmsi, s); };
    switch (page) {
    case 1: return {QStringLiteral("type of call"), title(c)};
    case 2: return {QStringLiteral("call transmitted"), date_time_text(c.transmitted)};
    case 3:
        if (k == K::GeographicArea) return {QStringLiteral("geographic area"), area_text(c)};
        return {k == K::Group ? QStringLiteral("group MMSI #") : QStringLiteral("radio station MMSI #"),
                mmsi_text(c.address)};
    case 4: return {QStringLiteral("ship in distress"), mmsi_text(c.distress_mmsi)};
    case 5:
        // Distress alerts and relays show the nature on page 5, where other calls show the
        // priority.
        if (k == K::DistressAlert || is_relay(k)) return {QStringLiteral("nature of distress"), natures.long_name(c.nature)};
        return {QStringLiteral("priority"), category_name(c.category)};
    case 6:
        return {k == K::PositionRequest ? QStringLiteral("position and time") : QStringLiteral("distress position"),
                format_position(c.position)};
    case 7: return {QStringLiteral("communication type"), communication_type_name(c.communication_type)};
    case 8:
        return {QStringLiteral("additional info"),
                k == K::Unable ? reason_name(c.information) : information_name(c.information)};
    case 9:
        if (k == K::Dialphone)
            return {QStringLiteral("dialnumber ") + telephone_name(c.telephone, s),
                    QStringLiteral("TN#:") + (c.telephone.trimmed().isEmpty() ? kNoInformation : c.telephone)};
        return {QStringLiteral("working channel"),
                has_working_channel(c) ? QStringLiteral("CH") + digits(c.working_channel, 2) : kNoInformation};
    default: return {};
    }
}

}  // namespace navlo::skua
