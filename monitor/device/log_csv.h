// The lesson log as CSV (UTF-8, ";" between fields, ISO times): one row
// per record heard, the columns the log window shows.
#pragma once

#include "lesson_log.h"

#include <QString>
#include <QStringList>

namespace navlo::monitor {

QString csv_header();
// Row `row` of `log`; `file` names its exchange file.
QString csv_row(const LessonLog& log, int row, const QString& file);

// What the log says about a row beyond its fields: unreadable record,
// distress alert waiting for or repeated without acknowledgement.
QString row_note(const LogRow& row);

// The columns of the log, shared by the window and the CSV.
enum Column { kTime, kFamily, kFile, kSender, kName, kAddressee, kKind, kCategory, kChannel, kNature,
              kPosition, kAnswers, kNote, kColumnCount };
QString column_title(int column);
// The text of one cell; `row` numbers shown start at 1.
QString cell_text(const LessonLog& log, int row, int column, const QString& file);

}  // namespace navlo::monitor
