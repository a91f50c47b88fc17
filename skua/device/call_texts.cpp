/*
 * Builds the texts of an outgoing call: the single 20-character transmit line and the labelled
 * plain-text lines in German or English. Both choose their content by call_kind. The plain text
 * adds each line only for the kinds it applies to, taking its labels from kLabels, which the Slot
 * enum indexes. Positions, areas and numbers are spelled with zero-padded fields.
 */
#include "call_texts.h"

#include <array>

namespace navlo::skua {

namespace {

constexpr int kLineWidth = 20;

// `text` pushed to the right end of a 20-character line after `prefix`.
QString right_aligned(const QString& prefix, const QString& text) {
    // rightJustified pads the text on the left but does not cut it. Prefix "selcall  " (9
    // characters) and a 6-character category get 5 blanks between them. Overlong text spills past
    // 20 until transmit_line cuts it.
    return prefix + text.rightJustified(kLineWidth - int(prefix.size()), ' ');
}

QString mmsi_or(const QString& mmsi, const QString& unknown) { return mmsi_missing(mmsi) ? unknown : mmsi; }

// Short call names of the special calls, plain and in their answering form
// ("ackn"); medical and neutral calls have no answering form.
QString special_short_name(const SkuaCall& c) {
    constexpr int kFirstSpecial = 5, kFirstAckn = 13, kAcknForms = 4;
    // With answer set and subtype 1 to 4 the names from index 13 on are used, so subtype 2 gives
    // 14; otherwise the index starts at 5, so subtype 6 gives 10.
    if (c.answer && c.subtype >= 1 && c.subtype <= kAcknForms) return short_call_name(kFirstAckn + c.subtype - 1);
    return short_call_name(kFirstSpecial + c.subtype - 1);
}

// The order must match the rows of kLabels, and kSlotCount sizes that array.
enum Slot { kCallType, kPriority, kAddress, kNature, kVessel, kPositionSlot, kAnswerWord, kChannel,
            kCommunication, kInformation, kTelephone, kAreaHeight, kAreaWidth, kGroup, kSlotCount };

struct Label {
    const char* german;
    const char* english;
};
// Each label is 21 characters including ": ". The answer word alone has none, because
// call_type_text appends it after the call type. label() reads the umlauts through fromUtf8.
constexpr std::array<Label, kSlotCount> kLabels = {{
    {"Art des Rufes......: ", "Call-Type .........: "},
    {"Priorität..........: ", "Priority ..........: "},
    {"An MMSI ...........: ", "Dest. MMSI ........: "},
    {"Art des Notfalls ..: ", "Distress-Type .....: "},
    {"Schiff in Not .....: ", "Vessel in distress : "},
    {"Position ..........: ", "Position ..........: "},
    {"Bestätigung", "acknowledge"},
    {"Kanal .............: ", "Channel ...........: "},
    {"Kommunikations-Typ : ", "Communication-Type : "},
    {"Information .......: ", "Information .......: "},
    {"Telefonnummer .....: ", "Telephonenumber ...: "},
    {"Größe vertikal ....: ", "Size vertical .....: "},
    {"Größe horizontal ..: ", "Size horizontal ...: "},
    {"Gruppen-MMSI ......: ", "Group-MMSI ........: "},
}};

QString two_digits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }
QString three_digits(int v) { return QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0')); }

// The plain text spells a position with a blank before each hemisphere letter.
QString plain_position(const Position& p) {
    if (!position_known(p)) return QStringLiteral("no position");
    // Example: lat 54 degrees 7 minutes N, lon 7 degrees 30 minutes E, time 12:05 read "54:07 N
    // 007:30 E    12:05".
    return two_digits(p.lat_degrees) + ':' + two_digits(p.lat_minutes) + ' ' + QChar::fromLatin1(p.lat_hemisphere) +
           "  " + three_digits(p.lon_degrees) + ':' + two_digits(p.lon_minutes) + ' ' +
           QChar::fromLatin1(p.lon_hemisphere) + "    " + two_digits(p.hour) + ':' + two_digits(p.minute);
}

// An area's reference point in whole degrees.
QString area_point(const Position& p) {
    // Minutes and time are left out: lat 54 N, lon 7 E give "54 N  007 E".
    return two_digits(p.lat_degrees) + ' ' + QChar::fromLatin1(p.lat_hemisphere) + "  " + three_digits(p.lon_degrees) +
           ' ' + QChar::fromLatin1(p.lon_hemisphere);
}

QString call_type_text(const SkuaCall& c, const QString& answer_word) {
    QString text;
    switch (c.type) {
    case 4: text = special_call_name(c.subtype); break;
    case 5: text = QStringLiteral("selcall ackn ") + answer_name(c.subtype); break;
    case 6:
        text = QStringLiteral("distress call");
        // Only the distress acknowledgement kind adds " acknowledge" to type 6.
        if (call_kind(c).kind == CallKind::DistressAcknowledgement) text += QStringLiteral(" acknowledge");
        break;
    default: text = call_type_name(c.type);
    }
    // Any answering call gets the answer word of the chosen language after a blank.
    if (c.answer) text += ' ' + answer_word;
    return text;
}

// A copy local to this file of the fold used in the pager: true when k is any listed kind.
template <typename... Kinds>
bool one_of(CallKind k, Kinds... kinds) {
    return ((k == kinds) || ...);
}

}  // namespace

QString transmit_line(const SkuaCall& c, const NatureTables& natures) {
    using K = CallKind;
    const QString category = category_name(c.category);
    QString line;
    switch (call_kind(c).kind) {
    case K::Dialphone: line = QStringLiteral("dialphone call"); break;
    case K::Selective: line = right_aligned(QStringLiteral("selcall  "), category); break;
    case K::AllShips: line = right_aligned(kAllShips, category); break;
    case K::Group: case K::GeographicArea: case K::Polling: case K::PositionRequest:
    case K::MedicalTransport: case K::NeutralCraft:
        line = right_aligned(special_short_name(c), category);
        break;
    case K::Able: line = right_aligned(QStringLiteral("selcall"), QStringLiteral("able")); break;
    case K::Unable: line = right_aligned(QStringLiteral("selcall"), QStringLiteral("unable")); break;
    // The transmit line uses the nature's display name, the plain text its long name.
    case K::DistressAlert: line = QStringLiteral("distress ") + natures.display_name(c.nature); break;
    // Acknowledgements append the distress MMSI as it stands, while relays replace a missing one
    // with "no info".
    case K::DistressAcknowledgement: line = QStringLiteral("distr ackn ") + c.distress_mmsi; break;
    case K::RelayAcknowledgement: line = QStringLiteral("relay ackn ") + c.distress_mmsi; break;
    case K::RelayAll: line = QStringLiteral("relay all  ") + mmsi_or(c.distress_mmsi, QStringLiteral("no info")); break;
    case K::RelaySelective:
        line = QStringLiteral("relay sel  ") + mmsi_or(c.distress_mmsi, QStringLiteral("no info"));
        break;
    // An unknown kind leaves the line empty.
    case K::Unknown: break;
    }
    // Cuts anything past the display width, such as a long nature name or an overflowing
    // right_aligned value.
    return line.left(kLineWidth);
}

QStringList plain_text_lines(const SkuaCall& c, int language, const NatureTables& natures) {
    using K = CallKind;
    const bool german = language == kGermanText;
    // Any language value other than kGermanText, including kEnglishText or 0, picks English.
    const auto label = [german](Slot s) { return QString::fromUtf8(german ? kLabels[s].german : kLabels[s].english); };
    const K k = call_kind(c).kind;
    const bool relay = one_of(k, K::RelayAll, K::RelaySelective);
    const bool distress = one_of(k, K::DistressAlert, K::DistressAcknowledgement);
    const bool unable = k == K::Unable;
    // Type 4 calls with subtype 3 to 8 get no information line.
    const bool special_without_info = c.type == 4 && c.subtype >= 3 && c.subtype <= 8;

    QStringList lines;
    lines << label(kCallType) + call_type_text(c, label(kAnswerWord));
    // Distress and relay calls carry no priority line.
    if (!distress && !relay) lines << label(kPriority) + category_name(c.category);
    // Group calls get the address under the group label instead; all-ships, area, medical and
    // neutral calls get none.
    if (one_of(k, K::Dialphone, K::Selective, K::Able, K::Unable, K::Polling, K::PositionRequest, K::RelaySelective))
        lines << label(kAddress) + c.address;
    if (k == K::Group) lines << label(kGroup) + c.address;
    if (relay || k == K::DistressAcknowledgement)
        lines << label(kVessel) + mmsi_or(c.distress_mmsi, QStringLiteral("no information"));
    if (distress || relay) lines << label(kNature) + natures.long_name(c.nature);
    // A position request shows its position only in the answering form.
    if (k == K::DistressAlert || relay || (k == K::PositionRequest && c.answer))
        lines << label(kPositionSlot) + plain_position(c.position);
    if (k == K::GeographicArea) {
        lines << label(kPositionSlot) + area_point(c.position);
        lines << label(kAreaHeight) + two_digits(c.area_height);
        lines << label(kAreaWidth) + two_digits(c.area_width);
    }
    // Distress, relay, dialphone, polling and position-request calls get no channel line.
    if (!distress && !relay && !one_of(k, K::Dialphone, K::Polling, K::PositionRequest))
        lines << label(kChannel) +
                     (has_working_channel(c) ? two_digits(c.working_channel) : QStringLiteral("no information"));
    if (!one_of(k, K::Polling, K::PositionRequest, K::MedicalTransport, K::NeutralCraft))
        lines << label(kCommunication) + communication_type_name(c.communication_type);
    // An unable acknowledgement shows a reason where other calls show an information.
    if (!special_without_info && !distress)
        lines << label(kInformation) + (unable ? reason_name(c.information) : information_name(c.information));
    if (k == K::Dialphone) lines << label(kTelephone) + c.telephone;
    // Example: a selective call whose type is not 4 gives six lines: call type, priority, address,
    // channel, communication type and information.
    return lines;
}

}  // namespace navlo::skua
