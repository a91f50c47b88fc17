/*
 * Reads the size number and the trailing text out of a size record, and compares a file's size
 * with that number.
 */
#include "size_record.h"

#include <QFileInfo>

namespace navlo::setup {

SizeRecord parse_size_record(const QByteArray& record) {
    SizeRecord r;
    r.text = QString::fromLatin1(record);
    const qsizetype colon = record.indexOf(':'), bar = record.indexOf('|');
    // With no colon, or no '|' after it (a missing '|' gives -1, which is below any colon), only
    // text is set: expected_size stays -1 and rest stays empty.
    if (colon < 0 || bar < colon) return r;
    const QByteArray digits = record.mid(colon + 1, bar - colon - 1);
    bool number = false;
    const qint64 size = digits.toLongLong(&number);
    // Zero, a negative number or non-digit characters leave expected_size at -1, which
    // file_matches_record never accepts.
    if (number && size > 0) r.expected_size = size;
    r.rest = QString::fromLatin1(record.mid(bar + 1));
    return r;
}

bool file_matches_record(const SizeRecord& record, const QString& path) {
    const QFileInfo file(path);
    return record.expected_size > 0 && file.exists() && file.size() == record.expected_size;
}

QString damaged_setup_message() { return QStringLiteral("Setup-File nicht korrekt. Bitte Download wiederholen"); }

}  // namespace navlo::setup
