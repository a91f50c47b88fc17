/*
 * Drives MonitorWindow on the fixture folder and reads back through its table model, its timeline
 * and its exports. The window takes its time from a clock lambda, which here moves 40 seconds on
 * each call. The tests check the log rows and the red background of an open distress alert, and a
 * new record picked up by poll. They also check filtering by station, the timeline exported as PNG
 * and the log exported as CSV. A missing folder must be refused, with the message going to a
 * replaceable error-box handler.
 */
#include "device/log_csv.h"
#include "lesson_fixture.h"
#include "ui/message_box.h"
#include "ui/monitor_window.h"
#include "ui/timeline_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QImage>
#include <QTableView>

using namespace navlo::monitor;
using namespace navlo::monitor::testing;

namespace {

// Offscreen pictures of the window go to $MONITOR_SCREENSHOTS when it is set.
void keep_screenshot(QWidget& window, const char* name) {
    const QString folder = qEnvironmentVariable("MONITOR_SCREENSHOTS");
    if (!folder.isEmpty()) window.grab().save(QDir(folder).filePath(QString::fromLatin1(name)));
}

class MonitorWindowTest : public ::testing::Test {
protected:
    LessonFixture lesson;
    // Each record seen 40 seconds after the one before, so the timeline spreads out.
    QDateTime clock{QDate(2026, 5, 4), QTime(9, 50)};
    // The lambda moves the member clock on and returns it. `clock` is declared before `window`, so
    // it is already built when the window is.
    MonitorWindow window{[this] { return clock = clock.addSecs(40); }};

    void SetUp() override {
        window.resize(1400, 700);
        window.show();
        ASSERT_TRUE(window.open_folder(lesson.dir.path()));
        QApplication::processEvents();
    }
    int shown_rows() const { return window.log_view()->model()->rowCount(); }
    QVariant cell(int row, int column, int role = Qt::DisplayRole) const {
        const auto* model = window.log_view()->model();
        return model->data(model->index(row, column), role);
    }
};

TEST_F(MonitorWindowTest, LogShowsEveryCallWithOpenDistressInRed) {
    // 14 rows, because the VHF file is in a folder the window did not open.
    ASSERT_EQ(shown_rows(), 14);
    EXPECT_EQ(cell(0, kKind).toString(), QStringLiteral("selective call"));
    // The answers column shows the 1-based number of the answered row.
    EXPECT_EQ(cell(1, kAnswers).toString(), QStringLiteral("1"));
    const QColor open = cell(2, kKind, Qt::BackgroundRole).value<QBrush>().color();
    EXPECT_GT(open.red(), 180);
    EXPECT_LT(open.green(), 80);
    // Cell backgrounds are checked on the kind column: a closed alert has none.
    EXPECT_FALSE(cell(5, kKind, Qt::BackgroundRole).isValid()) << "the cancelled auklet alert";
    keep_screenshot(window, "monitor_log.png");

    // The acknowledgement arrives while the window follows the file.
    append_file(lesson.skua, skua_call(5, 6, 101, "211000023", "211000021", 255, "211000023", 1));
    window.poll();
    ASSERT_EQ(shown_rows(), 15);
    EXPECT_FALSE(cell(2, kKind, Qt::BackgroundRole).isValid());
    // Row 14 is the new acknowledgement; it answers 1-based row 3, the skua alert at index 2.
    EXPECT_EQ(cell(14, kAnswers).toString(), QStringLiteral("3"));
}

TEST_F(MonitorWindowTest, ChoosingAStationFiltersTheLog) {
    window.filter_station(QStringLiteral("211000002"));
    // Its own three calls and the call addressed to it.
    EXPECT_EQ(shown_rows(), 4);
    keep_screenshot(window, "monitor_stations.png");
    window.filter_station({});
    EXPECT_EQ(shown_rows(), 14);
}

TEST_F(MonitorWindowTest, TimelineAndExportsArePictureAndCsv) {
    window.show_page(1);
    window.set_timeline_span(0);
    EXPECT_EQ(window.timeline()->span_minutes(), 0);
    QApplication::processEvents();
    keep_screenshot(window, "monitor_timeline.png");

    QTemporaryDir out;
    const QString png = out.filePath(QStringLiteral("zeitleiste.png"));
    ASSERT_TRUE(window.export_timeline(png));
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    // A distress mark is drawn in red somewhere in the lanes.
    bool red = false;
    for (int y = 0; y < picture.height() && !red; ++y)
        for (int x = 0; x < picture.width() && !red; ++x) red = picture.pixelColor(x, y) == category_colour(4);
    EXPECT_TRUE(red);

    const QString csv = out.filePath(QStringLiteral("protokoll.csv"));
    ASSERT_TRUE(window.export_csv(csv));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[0], csv_header());
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("Notalarm ohne Bestätigung")));
}

TEST(MonitorWindow, AFolderThatIsMissingIsRefusedWithAMessage) {
    QString shown;
    // The handler captures the text instead of showing a box. It is reset afterwards so that later
    // tests get the normal behaviour.
    navlo::set_error_box_handler([&](const QString& text) { shown = text; });
    MonitorWindow window;
    EXPECT_FALSE(window.open_folder(QStringLiteral("/nonexistent/klasse")));
    navlo::set_error_box_handler({});
    EXPECT_EQ(shown, QStringLiteral("Den Ordner „/nonexistent/klasse“ gibt es nicht."));
}

}  // namespace
