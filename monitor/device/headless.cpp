/*
 * Runs the monitor without a window. It parses the arguments, optionally loads a class list, and
 * scans the folder once. It prints a CSV header and then every log row as UTF-8 lines on standard
 * output. With --once it stops after one poll. Otherwise one Qt timer keeps polling the followed
 * files and printing new rows, and another adds newly appeared exchange files, until the event
 * loop ends.
 */
#include "headless.h"

#include "classroom.h"
#include "log_csv.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

namespace navlo::monitor {

namespace {

// Often enough that a call shows within a fifth of a second of its append.
constexpr int kPollMs = 50;
// New exchange files (a trainer started later) are looked for this often.
constexpr int kRescanMs = 1000;

void print_line(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
}

void print_new_rows(const Classroom& room, std::size_t& printed) {
    const auto& rows = room.log().rows();
    // `printed` is owned by run_headless and survives between calls, so earlier rows are skipped;
    // e.g. with 5 rows and printed 3, rows 3 and 4 are printed and printed ends at 5.
    for (; printed < rows.size(); ++printed) {
        const LogRow& r = rows[printed];
        // The file column shows only the source's file name, without its folder.
        print_line(csv_row(room.log(), int(printed), QFileInfo(room.sources()[std::size_t(r.source)].path).fileName()));
    }
    std::fflush(stdout);
}

void add_new_files(Classroom& room, const QString& folder) {
    for (Source& s : scan_folder(folder))
        if (!room.has_source(s.path)) room.add_source(std::move(s));
}

}  // namespace

int run_headless(const QStringList& arguments) {
    const qsizetype at = arguments.indexOf(QStringLiteral("--csv"));
    // A missing folder argument exits with 2; an unreadable class list or folder exits with 1.
    if (at < 0 || at + 1 >= arguments.size()) {
        std::fprintf(stderr, "Aufruf: monitor --csv ORDNER [--once] [--class KLASSENLISTE.csv]\n");
        return 2;
    }
    const QString folder = arguments[at + 1];
    const bool once = arguments.contains(QStringLiteral("--once"));

    Classroom room;
    if (const qsizetype c = arguments.indexOf(QStringLiteral("--class")); c >= 0 && c + 1 < arguments.size()) {
        QFile list(arguments[c + 1]);
        if (!list.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "monitor: Die Klassenliste „%s“ kann nicht gelesen werden.\n",
                         qPrintable(arguments[c + 1]));
            return 1;
        }
        room.log().set_class_list(parse_class_list(list.readAll()));
    }
    QString error;
    room.set_sources(scan_folder(folder, &error));
    // An empty but readable folder sets no error and is followed anyway; files appearing later are
    // picked up by the rescan timer.
    if (!error.isEmpty()) {
        std::fprintf(stderr, "monitor: %s\n", error.toUtf8().constData());
        return 1;
    }
    print_line(csv_header());
    std::size_t printed = 0;
    room.poll();
    print_new_rows(room, printed);
    if (once) return 0;

    QTimer poll;
    // The lambdas capture room, printed and folder by reference; they stay valid because exec()
    // runs until this function returns.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        room.poll();
        print_new_rows(room, printed);
    });
    poll.start(kPollMs);
    QTimer rescan;
    QObject::connect(&rescan, &QTimer::timeout, [&] { add_new_files(room, folder); });
    rescan.start(kRescanMs);
    return QCoreApplication::exec();
}

}  // namespace navlo::monitor
