/*
 * Builds the instructor's main window around one Classroom and keeps every view in step with the
 * exchange files. open_folder scans a folder, hands the sources to the Classroom, rebuilds the
 * views and starts two timers. poll reads new data in slices and appends rows to the log model,
 * while the rescan timer adds files that appear later. Changing a file's family or loading a class
 * list instead resets the model. The station table, filter proxy and timeline all read the same
 * Classroom log, and the choose_ slots wrap open, load and export in file dialogs.
 */
#include "monitor_window.h"

#include "device/log_csv.h"
#include "log_model.h"
#include "timeline_widget.h"
#include "ui/message_box.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace navlo::monitor {

namespace {

// The log follows the files at least this often.
constexpr int kPollMs = 100;
// Every two seconds the folder is scanned again for exchange files that appeared after it was
// opened.
constexpr int kRescanMs = 2000;

// One choice of timeline span; 0 minutes stands for the whole lesson, as in
// TimelineWidget::set_span_minutes.
struct Span {
    const char* text;
    int minutes;
};
constexpr Span kSpans[] = {{"letzte 5 Minuten", 5}, {"letzte 15 Minuten", 15}, {"letzte 60 Minuten", 60},
                           {"ganze Lektion", 0}};

// Read-only cell for the side tables; the table takes ownership once it is passed to setItem.
QTableWidgetItem* item(const QString& text) {
    auto* i = new QTableWidgetItem(text);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

}  // namespace

// room_ is declared before the view members, so it exists before model_, filter_ and timeline_
// take references to it.
MonitorWindow::MonitorWindow(Classroom::Clock clock, QWidget* parent) : QMainWindow(parent), room_(std::move(clock)) {
    setWindowTitle(QStringLiteral("Navlo Funkaufsicht"));
    resize(1200, 720);

    QToolBar* tools = addToolBar(QStringLiteral("Werkzeuge"));
    tools->setMovable(false);
    connect(tools->addAction(QStringLiteral("Ordner wählen …")), &QAction::triggered, this, &MonitorWindow::choose_folder);
    connect(tools->addAction(QStringLiteral("Klassenliste laden …")), &QAction::triggered, this,
            &MonitorWindow::choose_class_list);
    connect(tools->addAction(QStringLiteral("Protokoll als CSV …")), &QAction::triggered, this, &MonitorWindow::choose_csv);
    connect(tools->addAction(QStringLiteral("Zeitleiste als PNG …")), &QAction::triggered, this, &MonitorWindow::choose_png);

    // Left: the files followed and the stations heard.
    auto* left = new QWidget;
    auto* left_layout = new QVBoxLayout(left);
    left_layout->addWidget(new QLabel(QStringLiteral("Austauschdateien")));
    sources_ = new QTableWidget(0, 2);
    sources_->setHorizontalHeaderLabels({QStringLiteral("Datei"), QStringLiteral("Familie")});
    sources_->horizontalHeader()->setStretchLastSection(true);
    sources_->verticalHeader()->hide();
    sources_->setMaximumHeight(130);
    left_layout->addWidget(sources_);
    left_layout->addWidget(new QLabel(QStringLiteral("Stationen (Auswahl filtert das Protokoll)")));
    stations_ = new QTableWidget(0, 6);
    stations_->setHorizontalHeaderLabels({QStringLiteral("MMSI"), QStringLiteral("Name"), QStringLiteral("Familie"),
                                          QStringLiteral("Rufe"), QStringLiteral("beantwortet"),
                                          QStringLiteral("zuletzt gehört")});
    stations_->verticalHeader()->hide();
    stations_->setSelectionBehavior(QAbstractItemView::SelectRows);
    stations_->setSelectionMode(QAbstractItemView::SingleSelection);
    stations_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    left_layout->addWidget(stations_, 1);
    auto* all = new QPushButton(QStringLiteral("Alle Stationen zeigen"));
    left_layout->addWidget(all);
    connect(all, &QPushButton::clicked, this, [this] { filter_station({}); });
    // Selecting a row filters the log by the MMSI in column 0. An emptied selection leaves the
    // filter as it is; the button clears it.
    connect(stations_, &QTableWidget::itemSelectionChanged, this, [this] {
        const auto selected = stations_->selectedItems();
        if (!selected.isEmpty()) filter_station(stations_->item(selected.front()->row(), 0)->text());
    });

    // Right: the log and the timeline.
    model_ = new LogModel(room_, this);
    // The view shows the proxy, so its row numbers are filter rows, not log rows.
    filter_ = new StationFilter(room_, this);
    filter_->setSourceModel(model_);
    log_view_ = new QTableView;
    log_view_->setModel(filter_);
    log_view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    log_view_->horizontalHeader()->setStretchLastSection(true);
    log_view_->verticalHeader()->setDefaultSectionSize(20);
    // One width per log column; the array has kColumnCount entries, so a change in columns must
    // change this list.
    const int widths[kColumnCount] = {70, 95, 85, 85, 110, 130, 170, 75, 85, 110, 190, 110, 200};
    for (int c = 0; c < kColumnCount; ++c) log_view_->setColumnWidth(c, widths[c]);

    auto* timeline_page = new QWidget;
    auto* timeline_layout = new QVBoxLayout(timeline_page);
    span_ = new QComboBox;
    for (const Span& s : kSpans) span_->addItem(QString::fromUtf8(s.text), s.minutes);
    // Index 1 is 15 minutes, the same as TimelineWidget's default span.
    span_->setCurrentIndex(1);
    timeline_layout->addWidget(span_, 0, Qt::AlignLeft);
    timeline_ = new TimelineWidget(room_.log());
    timeline_layout->addWidget(timeline_, 1);
    // The item data carries the minutes, which is also what set_timeline_span looks up with
    // findData.
    connect(span_, &QComboBox::currentIndexChanged, this,
            [this](int i) { timeline_->set_span_minutes(span_->itemData(i).toInt()); });

    pages_ = new QTabWidget;
    pages_->addTab(log_view_, QStringLiteral("Protokoll"));
    pages_->addTab(timeline_page, QStringLiteral("Zeitleiste"));

    auto* split = new QSplitter;
    split->addWidget(left);
    split->addWidget(pages_);
    split->setStretchFactor(1, 1);
    split->setSizes({420, 780});
    setCentralWidget(split);
    status_ = new QLabel(QStringLiteral("Kein Ordner gewählt."));
    statusBar()->addWidget(status_);

    connect(&poll_timer_, &QTimer::timeout, this, &MonitorWindow::poll);
    // Only paths the Classroom does not know yet are added, so existing sources keep their
    // indexes, which the family combos capture. Scan errors are not reported here.
    connect(&rescan_timer_, &QTimer::timeout, this, [this] {
        bool added = false;
        for (Source& s : scan_folder(folder_))
            if (!room_.has_source(s.path)) {
                room_.add_source(std::move(s));
                added = true;
            }
        if (added) fill_sources();
    });
}

// The folder is adopted only after a scan without error; on error the current folder, sources and
// timers stay as they were.
bool MonitorWindow::open_folder(const QString& folder) {
    QString error;
    std::vector<Source> found = scan_folder(folder, &error);
    if (!error.isEmpty()) {
        error_box(this, error);
        return false;
    }
    folder_ = folder;
    room_.set_sources(std::move(found));
    fill_sources();
    rebuilt();
    // Starting a running QTimer restarts it, so opening another folder does not add a second
    // timer.
    poll_timer_.start(kPollMs);
    rescan_timer_.start(kRescanMs);
    return true;
}

// Rebuilt from scratch. Each row gets a combo of all families, and its index is set from the
// source's family value.
void MonitorWindow::fill_sources() {
    sources_->setRowCount(0);
    const auto& sources = room_.sources();
    for (int i = 0; i < int(sources.size()); ++i) {
        sources_->insertRow(i);
        sources_->setItem(i, 0, item(QFileInfo(sources[std::size_t(i)].path).fileName()));
        auto* family = new QComboBox;
        for (Family f : kFamilies) family->addItem(family_name(f), int(f));
        // Set before the connect below, so the initial choice does not trigger a rebuild.
        family->setCurrentIndex(int(sources[std::size_t(i)].family));
        // `i` is the source index; fill_sources runs again whenever sources are added.
        connect(family, &QComboBox::currentIndexChanged, this, [this, i](int chosen) {
            room_.set_family(i, kFamilies[chosen]);
            rebuilt();
        });
        sources_->setCellWidget(i, 1, family);
    }
}

// Used after the sources or their families changed: one plain poll, then a model reset instead of
// row insertion, since the log was rebuilt from the start.
void MonitorWindow::rebuilt() {
    room_.poll();
    model_->reset();
    fill_stations();
    timeline_->update();
    status_->setText(QStringLiteral("%1 – %2 Einträge").arg(folder_).arg(room_.log().rows().size()));
}

void MonitorWindow::poll() {
    // A long file is taken in slices, so the window stays responsive while it loads.
    constexpr std::size_t kSlice = 20000;
    // Zero means nothing new was read, so the views are not touched.
    if (room_.poll(kSlice) == 0) return;
    model_->refresh();
    fill_stations();
    timeline_->update();
    status_->setText(QStringLiteral("%1 – %2 Einträge").arg(folder_).arg(room_.log().rows().size()));
}

// Updates the station table in place and reuses existing items. The QSignalBlocker keeps the
// selection handler from refiltering while cells change.
void MonitorWindow::fill_stations() {
    const auto& stations = room_.log().stations();
    const QSignalBlocker quiet(stations_);
    stations_->setRowCount(int(stations.size()));
    for (int i = 0; i < int(stations.size()); ++i) {
        const StationInfo& s = stations[std::size_t(i)];
        const QString cells[] = {s.mmsi, room_.log().name_of(s.mmsi), family_name(s.family),
                                 QString::number(s.calls_sent), QString::number(s.calls_answered),
                                 s.last_heard.toString(QStringLiteral("HH:mm:ss"))};
        for (int c = 0; c < 6; ++c) {
            if (auto* existing = stations_->item(i, c))
                existing->setText(cells[c]);
            else
                stations_->setItem(i, c, item(cells[c]));
        }
    }
}

// An empty MMSI shows every row. With the selection cleared, the selection handler finds no items
// and does nothing.
void MonitorWindow::filter_station(const QString& mmsi) {
    filter_->set_station(mmsi);
    if (mmsi.isEmpty()) stations_->clearSelection();
}

void MonitorWindow::show_page(int page) { pages_->setCurrentIndex(page); }

// Minutes not offered in kSpans are ignored.
void MonitorWindow::set_timeline_span(int minutes) {
    const int at = span_->findData(minutes);
    if (at >= 0) span_->setCurrentIndex(at);
}

bool MonitorWindow::load_class_list(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        error_box(this, QStringLiteral("Die Klassenliste „%1“ kann nicht gelesen werden.").arg(file));
        return false;
    }
    // Stations and log rows are refreshed because both show names.
    room_.log().set_class_list(parse_class_list(f.readAll()));
    fill_stations();
    model_->reset();
    timeline_->update();
    return true;
}

// QSaveFile replaces the file only on commit, so a failed export leaves an existing file as it
// was.
bool MonitorWindow::export_csv(const QString& file) const {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    QString text = csv_header() + '\n';
    for (int r = 0; r < int(room_.log().rows().size()); ++r) {
        const int source = room_.log().rows()[std::size_t(r)].source;
        text += csv_row(room_.log(), r, QFileInfo(room_.sources()[std::size_t(source)].path).fileName()) + '\n';
    }
    out.write(text.toUtf8());
    return out.commit();
}

// The height grows by one 26-pixel lane per station above a 60-pixel base, at least 400; 20
// stations give 60 + 520 = 580.
bool MonitorWindow::export_timeline(const QString& file) const {
    return timeline_->render_image(QSize(1600, std::max(400, 60 + 26 * int(room_.log().stations().size()))))
        .save(file, "PNG");
}

void MonitorWindow::choose_folder() {
    // A cancelled dialog returns an empty string, which changes nothing.
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Austauschverzeichnis wählen"), folder_);
    if (!folder.isEmpty()) open_folder(folder);
}

void MonitorWindow::choose_class_list() {
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Klassenliste laden"), folder_,
                                                      QStringLiteral("Klassenliste (*.csv *.txt)"));
    if (!file.isEmpty()) load_class_list(file);
}

void MonitorWindow::choose_csv() {
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Protokoll speichern"),
                                                      QStringLiteral("Funkprotokoll.csv"), QStringLiteral("CSV (*.csv)"));
    // Only a failed write shows a message; cancelling is silent.
    if (!file.isEmpty() && !export_csv(file))
        error_box(this, QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.").arg(file));
}

void MonitorWindow::choose_png() {
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Zeitleiste speichern"),
                                                      QStringLiteral("Zeitleiste.png"), QStringLiteral("PNG (*.png)"));
    if (!file.isEmpty() && !export_timeline(file))
        error_box(this, QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.").arg(file));
}

}  // namespace navlo::monitor
