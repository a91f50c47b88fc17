#include "list_entries.h"

#include "call_texts.h"

namespace navlo::skua {

namespace {

constexpr int kLineWidth = 20;

struct ListForm {
    const char* prefix;      // before the entry's number
    int digits;              // of the number
    const char* empty_rest;  // line 1 after the number of an empty entry
    const char* empty_line2;
    bool shows_sender;       // received lists name the sender, the others the address
};

// Indexed by ListKind.
constexpr ListForm kForms[] = {
    {"R", 2, ":", "no call saved", true},
    {"D", 2, ":", "no call saved", true},
    {"RP", 1, ":no call", "", false},
    {"TX", 1, ":", "no saved call", false},
};

QString channel_text(std::uint8_t channel) {
    // Channel 100 or more shows "--"; below that, two zero-padded digits, e.g. 6 gives "06".
    return channel >= 100 ? QStringLiteral("--") : QStringLiteral("%1").arg(channel, 2, 10, QLatin1Char('0'));
}

}  // namespace

QChar communication_char(int communication_type) {
    static const char kChars[] = {'?', 'S', 'D', 'H'};
    return communication_type >= 0 && communication_type < 4 ? QChar(kChars[communication_type]) : QChar(' ');
}

QString call_description(const SkuaCall& c, const NatureTables& natures) {
    switch (call_kind(c).kind) {
    case CallKind::Dialphone:
        return QStringLiteral("TN#:") + (c.telephone.trimmed().isEmpty() ? QStringLiteral("no information") : c.telephone);
    case CallKind::Able: return QStringLiteral("selcall ackn    able");
    case CallKind::Unable: return QStringLiteral("selcall ackn  unable");
    // Any other kind is described by transmit_line, the sending screen's text.
    default: return transmit_line(c, natures);   // the short forms the sending screen shows
    }
}

EntryLines list_entry(ListKind list, int index, const SkuaCall& c, const NatureTables& natures) {
    const ListForm& form = kForms[int(list)];
    const QString head =
        QString::fromLatin1(form.prefix) + QStringLiteral("%1").arg(index, form.digits, 10, QLatin1Char('0'));
    if (c.category == 0) return {head + QString::fromLatin1(form.empty_rest), QString::fromLatin1(form.empty_line2)};
    QString station = form.shows_sender ? c.sender : c.address;
    if (list == ListKind::Memory && station.trimmed().isEmpty()) station = QStringLiteral("no info");
    // With a four-character head, "R03:" plus 9 station columns, ";CH", two channel characters,
    // ';' and the type letter fill exactly 20 columns; left() only cuts a station longer than nine
    // characters.
    const QString line1 = head + ':' + station.leftJustified(kMmsiChars, ' ') + QStringLiteral(";CH") +
                          channel_text(c.working_channel) + ';' + communication_char(c.communication_type);
    return {line1.left(kLineWidth), call_description(c, natures)};
}

}  // namespace navlo::skua
