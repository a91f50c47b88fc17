/*
 * Runs the built monitor program as a child process in its "--csv" mode and checks what it writes.
 * With "--once" and a class list it prints the fixture's lesson as CSV and exits with 0. A missing
 * folder gives exit code 1 and a German message on standard error. Without "--once" it keeps
 * following the folder, and a record appended while it runs must appear within a loose time bound.
 * The first column holds the moment each record was read, so comparisons drop it.
 */
#include "lesson_fixture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

using namespace navlo::monitor::testing;

namespace {

// The lines of the program's output without the time column, which is the
// moment the monitor read the record.
QStringList without_time(const QByteArray& output) {
    // SkipEmptyParts drops the empty piece after the last newline; section(';', 1) keeps
    // everything after the first field.
    QStringList lines = QString::fromUtf8(output).split('\n', Qt::SkipEmptyParts);
    for (QString& line : lines) line = line.section(';', 1);
    return lines;
}

TEST(Headless, OncePrintsTheLessonAsCsv) {
    LessonFixture f;
    QFile list(f.dir.filePath(QStringLiteral("klasse.csv")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // Non-ASCII letters in the name check that the class list and the output both stay UTF-8.
    list.write("211000021;Zoë Kähler\n");
    list.close();
    QProcess monitor;
    monitor.start(QStringLiteral(MONITOR_PROGRAM),
                  {QStringLiteral("--csv"), f.dir.path(), QStringLiteral("--once"), QStringLiteral("--class"), list.fileName()});
    ASSERT_TRUE(monitor.waitForFinished(10000));
    EXPECT_EQ(monitor.exitCode(), 0);
    const QByteArray output = monitor.readAllStandardOutput();
    const QStringList lines = without_time(output);
    // Header plus 14 rows: 3 skua, 4 auklet and 7 gannet records. The VHF file lies in another
    // temporary folder and is not scanned.
    ASSERT_EQ(lines.size(), 1 + 14);
    // Files are read in name order, so the skua rows come first. The "Antwort auf Zeile" numbers
    // count data rows from 1: the skua acknowledgement answers row 1, the auklet acknowledgement
    // row 4 and the cancel row 6.
    const char* const expected[] = {
        "Familie;Datei;Absender;Name;Adressat;Rufart;Kategorie;Arbeitskanal;Notfallart;Position;Antwort auf Zeile;Hinweis",
        "Skua;KOMDAT.DAT;211000021;Zoë Kähler;211000022;selective call;routine;6;;;;",
        "Skua;KOMDAT.DAT;211000022;;211000021 (Zoë Kähler);selcall ackn able;routine;6;;;1;",
        "Skua;KOMDAT.DAT;211000023;;All Ships;distress call;distress;;undesignated;;;Notalarm ohne Bestätigung",
        "Auklet;RIREZ.DAT;211000011;;211000012;Individual;Routine;6;;;;",
        "Auklet;RIREZ.DAT;211000012;;211000011;Individual acknowledge;Routine;6;;;4;",
        // Read together with its cancel: no longer open.
        "Auklet;RIREZ.DAT;211000011;;All Ships;Distress;Distress;16;?;;;",
        "Auklet;RIREZ.DAT;211000011;;All Ships;Distress Cancel;Distress;16;?;;6;",
    };
    for (int i = 0; i < int(std::size(expected)); ++i) EXPECT_EQ(lines[i], QString::fromUtf8(expected[i]));
    // Data row 13 is the sixth gannet record, the unreadable one. Its offset is 5 × 116 = 580.
    EXPECT_EQ(lines[13], QStringLiteral("Gannet;RIREZ5.DAT;;;;unlesbarer Eintrag;;;;;;unlesbarer Eintrag bei Byte 580"));
    const QString first_time = QString::fromUtf8(output).section('\n', 1, 1).section(';', 0, 0);
    EXPECT_TRUE(QDateTime::fromString(first_time, Qt::ISODate).isValid()) << first_time.toStdString();
}

TEST(Headless, AFolderThatIsMissingEndsWithAGermanMessage) {
    QProcess monitor;
    monitor.start(QStringLiteral(MONITOR_PROGRAM), {QStringLiteral("--csv"), QStringLiteral("/nonexistent/klasse")});
    ASSERT_TRUE(monitor.waitForFinished(10000));
    EXPECT_EQ(monitor.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(monitor.readAllStandardError()).trimmed(),
              QStringLiteral("monitor: Den Ordner „/nonexistent/klasse“ gibt es nicht."));
}

// Following: a call appended while the monitor runs shows within a fifth of
// a second (the bench quotes the distribution; here a loose bound).
TEST(Headless, FollowsCallsAsTheyAreAppended) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("RIREZ5.DAT"));
    // One call is already in the file before the program starts, so it is printed on the first
    // read.
    append_file(file, dsc_call(116, "211000002", "211000001", 2, 1, 72));
    QProcess monitor;
    monitor.start(QStringLiteral(MONITOR_PROGRAM), {QStringLiteral("--csv"), dir.path()});
    ASSERT_TRUE(monitor.waitForStarted());
    QByteArray seen;
    // Gathers output until `count` newlines have arrived or 5 s have passed, waiting at most 100
    // ms per step, and returns the elapsed milliseconds.
    const auto wait_for_lines = [&](int count) {
        QElapsedTimer clock;
        clock.start();
        while (seen.count('\n') < count && clock.elapsed() < 5000) {
            monitor.waitForReadyRead(100);
            seen += monitor.readAllStandardOutput();
        }
        return clock.elapsed();
    };
    wait_for_lines(2);
    append_file(file, dsc_call(116, "211000001", "211000002", 2, 1, 72, 1));
    // The clock starts after the append, so `took` measures how long the new record took to show.
    const qint64 took = wait_for_lines(3);
    // In following mode the program does not end by itself.
    monitor.terminate();
    monitor.waitForFinished();
    const QStringList lines = without_time(seen);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Gannet;RIREZ5.DAT;211000002;;211000001;Individual acknowledge")));
    // The row ends with answer row 1 and an empty note.
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(";1;")));
    EXPECT_LT(took, 2000);
}

}  // namespace
