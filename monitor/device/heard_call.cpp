/*
 * Turns one raw exchange record into a HeardCall, whichever of the four families wrote it.
 * decode_record runs the family's plausibility check and, only when it passes, that family's
 * decoder. Each decoder fills the shown texts from its own family's tables and wording. It then
 * sets the role and kind_key by which the lesson log pairs answers with their calls. Record sizes
 * and display names come from one table indexed by the enum value.
 */
#include "heard_call.h"

#include "device/auklet_records.h"
#include "device/call_printout.h"
#include "device/call_record.h"
#include "device/code_tables.h"
#include "device/call_texts.h"
#include "device/skua_call.h"
#include "device/skua_tables.h"

#include <QDateTime>
#include <array>
#include <cstdint>

namespace navlo::monitor {

namespace {

struct FamilyInfo {
    Family family;
    int size;
    const char* name;
};
// info() indexes this array by the enum value, so the entries must stay in the order the Family
// enum declares.
constexpr std::array<FamilyInfo, 4> kInfo = {{
    {Family::Gannet, 116, "Gannet"},
    {Family::Vhf, 100, "Fulmar/Petrel"},
    {Family::Auklet, 136, "Auklet"},
    {Family::Skua, 136, "Skua"},
}};

const FamilyInfo& info(Family f) { return kInfo[std::size_t(f)]; }

const QString kAllShips = QStringLiteral("All Ships");
const QString kArea = QStringLiteral("Gebiet");

// A group MMSI is shown as such; a coast station ("00…") is not a group.
QString addressee_text(const QString& mmsi) {
    return skua::is_group_mmsi(mmsi) ? QStringLiteral("Gruppe ") + mmsi : mmsi;
}

// Every short-string length byte of a record within its field.
struct StringField {
    // offset locates the length byte of a short string; max_chars is the most characters that
    // field holds.
    int offset, max_chars;
};
template <std::size_t N>
bool strings_fit(const std::uint8_t* b, const StringField (&fields)[N]) {
    for (const StringField& f : fields)
        if (b[f.offset] > f.max_chars) return false;
    return true;
}

// --- gannet, fulmar and petrel -------------------------------------------

// The value of the "Call-Type" line of the trainer's own printout.
QString printout_kind(const CallRecord& c, PrintoutStyle style) {
    const QString label = QStringLiteral("Call-Type ........: ");
    // The full printout is built with an empty time only to read back its Call-Type line, so the
    // log uses the trainer's own wording; without such a line the plain type name is used.
    for (const QString& line : call_printout(c, QDateTime(), style))
        if (line.startsWith(label)) return line.mid(label.size());
    return call_type_name(c.type);
}

HeardCall decode_dsc(const char* bytes, RecordFormat format) {
    const CallRecord c = decode_call(bytes, format);
    const bool vhf = format == RecordFormat::Vhf100;
    HeardCall h;
    h.sender = c.self_id;
    h.addressee_mmsi = c.address;
    // An empty address is a broadcast: type 6 is shown as "Gebiet", every other type as "All
    // Ships".
    if (c.address.isEmpty())
        h.addressee = c.type == 6 ? kArea : kAllShips;
    else
        h.addressee = addressee_text(c.address);
    h.kind = printout_kind(c, vhf ? PrintoutStyle::Vhf : PrintoutStyle::Gannet);
    h.category = category_name(c.category);
    h.category_code = c.category;
    if (c.channel != 0) h.channel = QString::number(c.channel);
    h.distress_mmsi = c.distress_mmsi;

    // Only types 1 and 7 get a nature of distress; they also always carry a position when one is
    // present.
    const bool distress_matter = c.type == 1 || c.type == 7;
    if (distress_matter) h.nature = vhf ? vhf_nature_name(c.nature) : nature_name(c.nature);
    const bool carries_position = distress_matter || c.type == 8 || c.type == 9 || (c.type == 5 && c.reply);
    if (carries_position && c.pos.has_position())
        h.position = vhf ? vhf_lat_text(c.pos.lat, c.pos.ns) + ' ' + vhf_lon_text(c.pos.lon, c.pos.ew)
                         : lat_text(c.pos.lat, c.pos.ns) + ' ' + lon_text(c.pos.lon, c.pos.ew);

    // A position reply may come as type 8, a polling reply as type 11.
    constexpr int kPositionRequest = 5, kPositionReply = 8, kPollingRequest = 10, kPollingReply = 11;
    // A type 1 reply is a distress answer; a plain alert without a distress MMSI names its own
    // sender as the vessel in distress.
    if (c.type == 1) {
        h.role = c.reply ? Role::DistressAnswer : Role::DistressAlert;
        if (h.distress_mmsi.isEmpty()) h.distress_mmsi = c.self_id;
    } else if (c.type == 7 && c.reply) {
        h.role = Role::DistressAnswer;
    } else if (c.type == kPollingReply) {
        h.role = Role::Answer;
        h.kind_key = kPollingRequest;
    } else if (c.reply) {
        h.role = Role::Answer;
        h.kind_key = c.type == kPositionReply ? kPositionRequest : c.type;
    } else {
        h.kind_key = c.type;
    }
    return h;
}

bool dsc_plausible(const char* bytes, RecordFormat format) { return call_record_plausible(bytes, format); }

// --- auklet ----------------------------------------------------------------

bool auklet_plausible(const std::uint8_t* b) {
    // Offsets 0, 10 and 20 hold strings of up to 9 characters; the block at 40 holds one of up to
    // 12 and one-character strings at 72 and 84.
    constexpr int kPos = 40;
    static constexpr StringField kStrings[] = {{0, 9}, {10, 9}, {20, 9}, {kPos, 12}, {kPos + 32, 1}, {kPos + 44, 1}};
    // Besides the string lengths, byte 30 must lie in 1..8 and byte 31 in 1..4.
    return strings_fit(b, kStrings) && b[30] >= 1 && b[30] <= 8 && b[31] >= 1 && b[31] <= 4;
}

QString auklet_position(const auklet::AukletPosition& p) {
    const auto part = [](int coded, int fraction, int degree_digits, const QString& hemisphere) {
        // coded holds degrees times 100 plus minutes; e.g. latitude 5412 with fraction 350 and "N"
        // gives 54°12.0350'N, and longitude 712 pads to three degree digits as 007°12.
        return QStringLiteral("%1°%2.%3'%4")
            .arg(coded / 100, degree_digits, 10, QLatin1Char('0'))
            .arg(coded % 100, 2, 10, QLatin1Char('0'))
            .arg(fraction, 4, 10, QLatin1Char('0'))
            .arg(hemisphere);
    };
    return part(p.lat, p.lat_fraction, 2, p.ns) + ' ' + part(p.lon, p.lon_fraction, 3, p.ew);
}

HeardCall decode_auklet(const std::uint8_t* bytes) {
    using namespace auklet;
    const AukletCallRecord c = AukletCallRecord::decode(bytes);
    HeardCall h;
    h.sender = c.self_id;
    h.addressee_mmsi = c.to;
    h.addressee = c.to.isEmpty() ? (c.format == 6 ? kArea : kAllShips) : addressee_text(c.to);
    // A distress alert acknowledged by the vessel itself, its sender equal to the distress id, is
    // shown as a cancel.
    const bool cancel = c.format == kDistressAlert && c.ack && c.self_id == c.distress_id;
    if (!c.ack)
        h.kind = call_type_text(c.format);
    else if (cancel)
        h.kind = QStringLiteral("Distress Cancel");
    else
        h.kind = (c.format == kDistressAckRelay ? QStringLiteral("Distress") : call_type_text(c.format)) +
                 QStringLiteral(" acknowledge");
    h.category = category_text(c.category);
    h.category_code = c.category;
    // Only the last two decimal digits of the stored channel are shown; e.g. 1016 gives 16, and a
    // value ending in 00 gives no channel.
    if (const int channel = c.channel % 100; channel != 0) h.channel = QString::number(channel);
    h.distress_mmsi = c.distress_id;
    const bool distress_matter = c.format == kDistressAlert || c.format == kDistressAckRelay;
    if (distress_matter) h.nature = nature_text(c.nature);
    // A position is shown only when both its time and its coordinates are known, for distress
    // matters and for acknowledged calls of format 5.
    if ((distress_matter || (c.format == 5 && c.ack)) && c.pos.has_time() && c.pos.has_position())
        h.position = auklet_position(c.pos);

    if (c.format == kDistressAlert) {
        h.role = c.ack ? Role::DistressAnswer : Role::DistressAlert;
        if (h.distress_mmsi.isEmpty()) h.distress_mmsi = c.self_id;
    } else if (c.format == kDistressAckRelay && c.ack) {
        h.role = Role::DistressAnswer;
    } else {
        // Every other format keys on itself, so an acknowledgement finds the call of the same
        // format.
        h.role = c.ack ? Role::Answer : Role::Call;
        h.kind_key = c.format;
    }
    return h;
}

// --- skua ------------------------------------------------------------------

bool skua_plausible(const std::uint8_t* b) {
    static constexpr StringField kStrings[] = {{23, 9}, {33, 9}, {43, 9}, {87, 12}};
    // The family's own receivability test runs first; then the length bytes at 23, 33, 43 and 87
    // must fit their fields.
    return skua::is_receivable(b) && strings_fit(b, kStrings);
}

HeardCall decode_skua(const std::uint8_t* bytes) {
    using namespace skua;
    using K = CallKind;
    const SkuaCall c = decode_call(bytes);
    const Kind kind = call_kind(c);
    HeardCall h;
    // A missing MMSI leaves the sender empty, and the lesson log then keeps no station entry for
    // the row.
    h.sender = mmsi_missing(c.sender) ? QString() : c.sender;
    // All-ships and area calls leave addressee_mmsi empty, which lets an answer from any station
    // match them in the lesson log.
    if (c.address == skua::kAllShips)
        h.addressee = navlo::monitor::kAllShips;
    else if (c.address == kAreaCall)
        h.addressee = kArea;
    else if (!mmsi_missing(c.address)) {
        h.addressee_mmsi = c.address;
        h.addressee = addressee_text(c.address);
    }
    // The kind as the station's own plain text names it, without its label.
    constexpr int kLabelWidth = 21;
    // Built once on first use and shared by every later skua record.
    static const NatureTables natures(kNewVersion);
    // The first plain-text line carries the kind after a 21-character label; a call with no lines
    // gives an empty kind.
    h.kind = plain_text_lines(c, kEnglishText, natures).value(0).mid(kLabelWidth);
    h.category = skua::category_name(c.category);
    // Maps skua codes 0..5 onto the common scale: 0 stays 0, 1 and 2 both give 1, and 5 gives 4.
    static constexpr int kCommonCategory[] = {0, 1, 1, 2, 3, 4};   // routine and shipmaster alike
    h.category_code = kCommonCategory[c.category];
    if (has_working_channel(c)) h.channel = QString::number(c.working_channel);
    if (!mmsi_missing(c.distress_mmsi)) h.distress_mmsi = c.distress_mmsi;
    const bool distress_matter = kind.kind == K::DistressAlert || kind.kind == K::DistressAcknowledgement ||
                                 kind.kind == K::RelayAll || kind.kind == K::RelaySelective;
    if (distress_matter && c.nature != kNoNature) h.nature = natures.long_name(c.nature);
    if (position_known(c.position) && (distress_matter || kind.kind == K::PositionRequest))
        h.position = format_position(c.position);

    switch (kind.kind) {
    case K::DistressAlert:
        h.role = Role::DistressAlert;
        if (h.distress_mmsi.isEmpty()) h.distress_mmsi = h.sender;
        break;
    case K::DistressAcknowledgement: h.role = Role::DistressAnswer; break;
    // Able and unable answers key on Selective, so they find the selective call they reply to.
    case K::Able:
    case K::Unable:
        h.role = Role::Answer;
        h.kind_key = int(K::Selective);
        break;
    case K::RelayAcknowledgement:
        h.role = Role::Answer;
        h.kind_key = int(K::RelayAll);
        break;
    default:
        h.role = kind.ackn ? Role::Answer : Role::Call;
        // A selective relay shares RelayAll's key, so relay acknowledgements match both relay
        // kinds.
        h.kind_key = kind.kind == K::RelaySelective ? int(K::RelayAll) : int(kind.kind);
    }
    return h;
}

}  // namespace

int record_size(Family family) { return info(family).size; }
QString family_name(Family family) { return QString::fromLatin1(info(family).name); }

std::optional<Family> family_from_name(const QString& name) {
    for (const FamilyInfo& i : kInfo)
        if (name.compare(QLatin1String(i.name), Qt::CaseInsensitive) == 0) return i.family;
    return std::nullopt;
}

// The byte view serves the auklet and skua decoders; a record failing its check yields no call,
// and the log shows it as unreadable.
std::optional<HeardCall> decode_record(Family family, const char* bytes) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes);
    switch (family) {
    case Family::Gannet:
        if (!dsc_plausible(bytes, RecordFormat::Gannet116)) return std::nullopt;
        return decode_dsc(bytes, RecordFormat::Gannet116);
    case Family::Vhf:
        if (!dsc_plausible(bytes, RecordFormat::Vhf100)) return std::nullopt;
        return decode_dsc(bytes, RecordFormat::Vhf100);
    case Family::Auklet:
        if (!auklet_plausible(b)) return std::nullopt;
        return decode_auklet(b);
    case Family::Skua:
        if (!skua_plausible(b)) return std::nullopt;
        return decode_skua(b);
    }
    // Reached only for a value outside the declared enumerators.
    return std::nullopt;
}

}  // namespace navlo::monitor
