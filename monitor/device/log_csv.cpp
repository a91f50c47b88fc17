/*
 * Renders lesson log rows as text cells and as semicolon-separated CSV lines under German column
 * titles. cell_text serves each column from the row or its decoded call, adding class-list names
 * where known. csv_row quotes each cell only where needed before joining them.
 */
#include "log_csv.h"

#include <array>

namespace navlo::monitor {

namespace {

// Titles in column order; kColumnCount fixes the array size, so a column added to the header needs
// its title here.
constexpr std::array<const char*, kColumnCount> kTitles = {
    "Zeit", "Familie", "Datei", "Absender", "Name", "Adressat", "Rufart", "Kategorie", "Arbeitskanal",
    "Notfallart", "Position", "Antwort auf Zeile", "Hinweis",
};

QString csv_field(const QString& text) {
    // Only fields holding a semicolon, quote or newline are quoted, inner quotes doubled; e.g. a"b
    // becomes "a""b".
    if (!text.contains(';') && !text.contains('"') && !text.contains('\n')) return text;
    return '"' + QString(text).replace('"', QStringLiteral("\"\"")) + '"';
}

}  // namespace

QString column_title(int column) { return QString::fromUtf8(kTitles[std::size_t(column)]); }

QString row_note(const LogRow& row) {
    // The unreadable note gives the record's byte offset within its file.
    if (!row.call) return QStringLiteral("unlesbarer Eintrag bei Byte %1").arg(row.offset);
    if (row.repeated_unanswered && row.distress_open) return QStringLiteral("Notalarm wiederholt, ohne Bestätigung");
    if (row.distress_open) return QStringLiteral("Notalarm ohne Bestätigung");
    return {};
}

QString cell_text(const LessonLog& log, int index, int column, const QString& file) {
    const LogRow& row = log.rows()[std::size_t(index)];
    switch (column) {
    case kTime: return row.seen.toString(Qt::ISODate);
    case kFamily: return family_name(row.family);
    case kFile: return file;
    case kNote: return row_note(row);
    }
    // A row that failed its checks shows time, family, file and note, plus a marker in the kind
    // column only.
    if (!row.call) return column == kKind ? QStringLiteral("unlesbarer Eintrag") : QString();
    const HeardCall& c = *row.call;
    switch (column) {
    case kSender: return c.sender;
    case kName: return log.name_of(c.sender);
    case kAddressee: {
        const QString name = log.name_of(c.addressee_mmsi);
        return name.isEmpty() ? c.addressee : c.addressee + " (" + name + ')';
    }
    case kKind: return c.kind;
    case kCategory: return c.category;
    case kChannel: return c.channel;
    case kNature: return c.nature;
    case kPosition: return c.position;
    // Answered rows are shown one-based; e.g. answers 4 shows 5.
    case kAnswers: return row.answers >= 0 ? QString::number(row.answers + 1) : QString();
    }
    return {};
}

QString csv_header() {
    QStringList titles;
    for (int c = 0; c < kColumnCount; ++c) titles << column_title(c);
    return titles.join(';');
}

QString csv_row(const LessonLog& log, int row, const QString& file) {
    QStringList fields;
    for (int c = 0; c < kColumnCount; ++c) fields << csv_field(cell_text(log, row, c, file));
    return fields.join(';');
}

}  // namespace navlo::monitor
