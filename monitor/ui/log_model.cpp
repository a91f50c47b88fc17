/*
 * Presents the classroom's lesson log as a Qt table and lets it be narrowed to one station.
 * LogModel exposes only the first shown_ rows of the log. refresh grows that count as polling
 * appends rows, and reset re-reads it after the log is rebuilt. StationFilter sits over the model
 * and reads the same Classroom, which both hold by reference and which must outlive them.
 */
#include "log_model.h"

#include "device/log_csv.h"

#include <QBrush>
#include <QFileInfo>

namespace navlo::monitor {

namespace {

// Background of a distress row still open; darkened by 130 when the alert was repeated without
// answer.
const QColor kOpenDistress(220, 30, 30);
const QColor kUnreadable(120, 120, 120);

}  // namespace

LogModel::LogModel(const Classroom& room, QObject* parent) : QAbstractTableModel(parent), room_(room) {}

// shown_ lags the log until refresh or reset, so views only see rows whose insertion was
// announced.
int LogModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }
int LogModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant LogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    return orientation == Qt::Horizontal ? QVariant(column_title(section)) : QVariant(section + 1);
}

QVariant LogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown_) return {};
    // Model rows map one to one onto log rows by index.
    const LogRow& row = room_.log().rows()[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: {
        if (index.column() == kTime) return row.seen.toString(QStringLiteral("HH:mm:ss"));
        // row.source indexes room_.sources(); only the file name is shown.
        const QString file = QFileInfo(room_.sources()[std::size_t(row.source)].path).fileName();
        return cell_text(room_.log(), index.row(), index.column(), file);
    }
    case Qt::ForegroundRole:
        if (row.distress_open) return QBrush(Qt::white);
        if (!row.call) return QBrush(kUnreadable);
        return {};
    case Qt::BackgroundRole:
        if (row.distress_open) return QBrush(row.repeated_unanswered ? kOpenDistress.darker(130) : kOpenDistress);
        return {};
    }
    return {};
}

void LogModel::refresh() {
    const int now = int(room_.log().rows().size());
    // A log that did not grow is left alone; a shorter log needs reset.
    if (now <= shown_) return;
    beginInsertRows({}, shown_, now - 1);
    shown_ = now;
    endInsertRows();
    // New rows may have answered older ones or closed a distress alert.
    emit dataChanged(index(0, 0), index(shown_ - 1, kColumnCount - 1));
}

void LogModel::reset() {
    beginResetModel();
    shown_ = int(room_.log().rows().size());
    endResetModel();
}

void StationFilter::set_station(const QString& mmsi) {
    mmsi_ = mmsi;
    invalidateFilter();
}

// `row` is a LogModel row, and so also an index into the log rows.
bool StationFilter::filterAcceptsRow(int row, const QModelIndex&) const {
    if (mmsi_.isEmpty()) return true;
    const LogRow& r = room_.log().rows()[std::size_t(row)];
    // When a station is chosen, rows without a decoded call are hidden.
    return r.call && (r.call->sender == mmsi_ || r.call->addressee_mmsi == mmsi_ || r.call->distress_mmsi == mmsi_);
}

}  // namespace navlo::monitor
