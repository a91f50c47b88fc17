// The setup's size record: the marker, the size of the setup file in twelve
// digits, "|" and the version. The build writes the real size into the
// digits after linking; at start the setup compares it with its own file, so
// a download cut short or padded is noticed before anything is installed.
#pragma once

#include <QByteArray>
#include <QString>

namespace navlo::setup {

struct SizeRecord {
    QString text;              // the whole record, as "FILEINFO" shows it
    qint64 expected_size = -1; // -1: the record is unreadable
    QString rest;              // what follows the "|": the version
};

SizeRecord parse_size_record(const QByteArray& record);

// True when the file at `path` has the size the record names.
bool file_matches_record(const SizeRecord& record, const QString& path);

QString damaged_setup_message();

}  // namespace navlo::setup
