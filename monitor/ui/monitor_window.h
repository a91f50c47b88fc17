// The instructor's window: the exchange files of the chosen folder, the
// lesson log, the stations heard and the lesson timeline, kept up to date
// while the lesson runs.
#pragma once

#include "device/classroom.h"

#include <QMainWindow>
#include <QTimer>

class QComboBox;
class QTableView;
class QTableWidget;
class QTabWidget;
class QLabel;

namespace navlo::monitor {

class LogModel;
class StationFilter;
class TimelineWidget;

class MonitorWindow : public QMainWindow {
    Q_OBJECT
public:
    // `clock` tells when a record was seen (tests pass their own).
    explicit MonitorWindow(Classroom::Clock clock = {}, QWidget* parent = nullptr);

    // Follows the exchange files of `folder`; false (with a German message
    // box) when it cannot be read.
    bool open_folder(const QString& folder);
    bool load_class_list(const QString& file);
    bool export_csv(const QString& file) const;
    bool export_timeline(const QString& file) const;
    // Reads what the files gained; run by the window's timer.
    void poll();

    // For the station list: shows only the calls of `mmsi` ("" for all).
    void filter_station(const QString& mmsi);
    void show_page(int page);   // 0 log, 1 timeline
    // The timeline shows the last `minutes` (5, 15, 60; 0 the whole lesson).
    void set_timeline_span(int minutes);
    QTableView* log_view() const { return log_view_; }
    TimelineWidget* timeline() const { return timeline_; }

private:
    void choose_folder();
    void choose_class_list();
    void choose_csv();
    void choose_png();
    void fill_sources();
    void fill_stations();
    void rebuilt();

    Classroom room_;
    QString folder_;
    LogModel* model_;
    StationFilter* filter_;
    QTableView* log_view_;
    QTableWidget* sources_;
    QTableWidget* stations_;
    TimelineWidget* timeline_;
    QTabWidget* pages_;
    QComboBox* span_;
    QLabel* status_;
    QTimer poll_timer_;
    QTimer rescan_timer_;
};

}  // namespace navlo::monitor
