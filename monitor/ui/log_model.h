// The lesson log as a table: one row per record heard, distress alerts red
// until acknowledged, optionally only the calls of one station.
#pragma once

#include "device/classroom.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

namespace navlo::monitor {

class LogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LogModel(const Classroom& room, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Takes the rows the log gained since the last call, and repaints rows it changed.
    void refresh();
    // After the log was rebuilt from the start.
    void reset();

private:
    const Classroom& room_;
    int shown_ = 0;
};

// Shows the rows a station sent or that were addressed to it; all rows when no station is chosen.
class StationFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    StationFilter(const Classroom& room, QObject* parent = nullptr) : QSortFilterProxyModel(parent), room_(room) {}
    void set_station(const QString& mmsi);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    const Classroom& room_;
    QString mmsi_;
};

}  // namespace navlo::monitor
