/*
 * Tests the classroom and its lesson log on the four-family fixture. scan_folder finds the
 * exchange files of a folder and gives each one a family, and Classroom::poll reads its sources in
 * order into rows. Each answer is linked both ways with the call it answers. A distress alert
 * stays open until it is acknowledged or cancelled, and one repeated before that is flagged. The
 * tests also check station counts, names from a class list, the reading again of a file whose
 * family changes, and the German messages for folders that cannot be read.
 */
#include "device/classroom.h"
#include "device/log_csv.h"
#include "lesson_fixture.h"

#include <gtest/gtest.h>

using namespace navlo::monitor;
using namespace navlo::monitor::testing;

namespace {

// The lesson of all four families, in the order the sources are followed.
Classroom lesson_of(const LessonFixture& f) {
    // A fixed clock, so the read times do not depend on when the test runs.
    Classroom room([] { return QDateTime(QDate(2026, 5, 4), QTime(10, 0)); });
    QString error;
    // The three files of the main folder become sources 0 to 2 in name order; the VHF file, kept
    // in its own folder, is added as source 3.
    std::vector<Source> sources = scan_folder(f.dir.path(), &error);
    EXPECT_TRUE(error.isEmpty());
    sources.push_back({f.vhf, Family::Vhf});
    room.set_sources(std::move(sources));
    room.poll();
    return room;
}

TEST(Classroom, FindsEachFamilysFileInTheFolder) {
    LessonFixture f;
    const std::vector<Source> found = scan_folder(f.dir.path());
    ASSERT_EQ(found.size(), 3u);
    // Sorted by name: KOMDAT.DAT, RIREZ.DAT, RIREZ5.DAT.
    EXPECT_EQ(found[0].family, Family::Skua);
    EXPECT_EQ(found[1].family, Family::Auklet) << "136-byte records that pass auklet's checks";
    EXPECT_EQ(found[2].family, Family::Gannet);
    EXPECT_EQ(propose_family(f.vhf, {Family::Vhf, Family::Auklet}), Family::Vhf);
}

TEST(Classroom, AFolderThatCannotBeReadGivesAGermanMessage) {
    QString error;
    EXPECT_TRUE(scan_folder(QStringLiteral("/nonexistent/klasse"), &error).empty());
    EXPECT_EQ(error, QStringLiteral("Den Ordner „/nonexistent/klasse“ gibt es nicht."));
    // A file where the folder should be, and (unless running as root) a folder without read rights.
    QTemporaryDir dir;
    const QString not_a_folder = dir.filePath(QStringLiteral("RIREZ5.DAT"));
    append_file(not_a_folder, QByteArray(116, '\0'));
    const QString locked = dir.filePath(QStringLiteral("gesperrt"));
    QDir().mkdir(locked);
    QFile::setPermissions(locked, QFile::WriteOwner);
    for (const QString& folder : {not_a_folder, locked}) {
        if (folder == locked && QFileInfo(locked).isReadable()) continue;   // root reads everything
        SCOPED_TRACE(folder.toStdString());
        EXPECT_TRUE(scan_folder(folder, &error).empty());
        EXPECT_EQ(error, QStringLiteral("Der Ordner „%1“ kann nicht gelesen werden.").arg(folder));
    }
}

TEST(LessonLog, AnswersFindTheirCallsInEveryFamily) {
    LessonFixture f;
    const Classroom room = lesson_of(f);
    const auto& rows = room.log().rows();
    // 3 skua + 4 auklet + 7 gannet + 2 VHF rows.
    ASSERT_EQ(rows.size(), 16u);
    // Rows in file order: skua (KOMDAT.DAT) 0..2, auklet 3..6, gannet 7..13, vhf 14..15.
    struct Answer {
        int row, answers;
    };
    // The gannet acknowledgement answers the newest of the two alerts it closes.
    const Answer answers[] = {{1, 0}, {4, 3}, {6, 5}, {7 + 1, 7}, {7 + 4, 7 + 3}, {15, 14}};
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.row);
        EXPECT_EQ(rows[std::size_t(a.row)].answers, a.answers);
        EXPECT_EQ(rows[std::size_t(a.answers)].answered_by, a.row);
    }
    EXPECT_EQ(rows[7 + 6].answers, -1) << "a position report answers nothing";
    EXPECT_EQ(rows[0].call->kind, QStringLiteral("selective call"));
    EXPECT_EQ(rows[15].call->kind, QStringLiteral("Position request acknowledge"));
}

TEST(LessonLog, DistressAlertStaysOpenUntilAcknowledgedAndARepetitionIsFlagged) {
    LessonFixture f;
    const Classroom room = lesson_of(f);
    const auto& rows = room.log().rows();
    // Zero-based indices of the first gannet row, the auklet alert and the skua alert.
    const int gannet_first = 7, auklet_alert = 5, skua_alert = 2;
    // Gannet: repeated before the acknowledgement came.
    for (int r : {gannet_first + 2, gannet_first + 3}) {
        EXPECT_FALSE(rows[std::size_t(r)].distress_open) << r;
        EXPECT_TRUE(rows[std::size_t(r)].repeated_unanswered) << r;
    }
    EXPECT_FALSE(rows[auklet_alert].distress_open) << "cancelled by its sender";
    EXPECT_FALSE(rows[auklet_alert].repeated_unanswered);
    EXPECT_TRUE(rows[skua_alert].distress_open);
    EXPECT_EQ(row_note(rows[skua_alert]), QStringLiteral("Notalarm ohne Bestätigung"));
}

// Polls after each append to show the state changing: the alert is open, then noted as repeated,
// then stays open after an acknowledgement naming another vessel, and closes only with the
// matching one.
TEST(LessonLog, DistressAlertRedUntilItsAcknowledgementArrives) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("RIREZ5.DAT"));
    Classroom room;
    append_file(file, dsc_call(116, "", "211000003", 1, 4));
    room.set_sources(scan_folder(dir.path()));
    room.poll();
    EXPECT_TRUE(room.log().rows()[0].distress_open);
    append_file(file, dsc_call(116, "", "211000003", 1, 4));
    room.poll();
    EXPECT_EQ(row_note(room.log().rows()[0]), QStringLiteral("Notalarm wiederholt, ohne Bestätigung"));
    append_file(file, dsc_call(116, "", "211000004", 7, 4, 16, 1, "211000099"));   // another vessel's
    room.poll();
    EXPECT_TRUE(room.log().rows()[0].distress_open);
    append_file(file, dsc_call(116, "", "211000004", 7, 4, 16, 1, "211000003"));
    room.poll();
    EXPECT_FALSE(room.log().rows()[0].distress_open);
    EXPECT_FALSE(room.log().rows()[1].distress_open);
    EXPECT_EQ(room.log().rows()[3].answers, 1) << "the newest open alert";
}

TEST(LessonLog, UnreadableRecordIsShownWithItsOffsetAndTheNextStaysInStep) {
    LessonFixture f;
    const Classroom room = lesson_of(f);
    const LogRow& bad = room.log().rows()[7 + 5];
    EXPECT_FALSE(bad.call.has_value());
    // Index 12 is the sixth gannet record, so its offset is 5 × 116 = 580. The record after it
    // still decodes, because reading keeps to whole records.
    EXPECT_EQ(row_note(bad), QStringLiteral("unlesbarer Eintrag bei Byte 580"));
    EXPECT_EQ(cell_text(room.log(), 7 + 5, kKind, {}), QStringLiteral("unlesbarer Eintrag"));
    ASSERT_TRUE(room.log().rows()[7 + 6].call.has_value());
    EXPECT_EQ(room.log().rows()[7 + 6].call->kind, QStringLiteral("Position Report"));
}

TEST(LessonLog, StationsCountTheirCallsAndAnswers) {
    LessonFixture f;
    Classroom room = lesson_of(f);
    const LessonLog& log = room.log();
    struct Count {
        const char* mmsi;
        Family family;
        int sent, answered;
    };
    // Sent counts every record from that number: 211000002 sent gannet fixture rows 2, 5 and 7.
    // Answered counts the answers it sent: rows 2 and 5 here. For 211000011 it is rows 8, 10 and
    // 11 sent, with the cancel in row 11 as its one answer.
    const Count counts[] = {{"211000001", Family::Gannet, 1, 0}, {"211000002", Family::Gannet, 3, 2},
                            {"211000011", Family::Auklet, 3, 1}, {"211000022", Family::Skua, 1, 1},
                            {"211000031", Family::Vhf, 1, 1}};
    for (const Count& c : counts) {
        SCOPED_TRACE(c.mmsi);
        const int at = log.station_index(QString::fromLatin1(c.mmsi));
        ASSERT_GE(at, 0);
        const StationInfo& s = log.stations()[std::size_t(at)];
        EXPECT_EQ(s.family, c.family);
        EXPECT_EQ(s.calls_sent, c.sent);
        EXPECT_EQ(s.calls_answered, c.answered);
    }
}

TEST(LessonLog, ClassListNamesStationsAndAddressees) {
    // The header line, CRLF endings, quoted comma-separated fields, a line without a separator and
    // an empty number leave exactly two entries.
    const auto names = parse_class_list("MMSI;Name\n211000001;Anna Berg\r\n\"211000002\",\"Ben Kurz\"\nkaputt\n;leer\n");
    EXPECT_EQ(names.size(), 2);
    LessonFixture f;
    Classroom room = lesson_of(f);
    room.log().set_class_list(names);
    // Row 7 is gannet's first call, from 211000001 to 211000002.
    EXPECT_EQ(cell_text(room.log(), 7, kName, {}), QStringLiteral("Anna Berg"));
    EXPECT_EQ(cell_text(room.log(), 7, kAddressee, {}), QStringLiteral("211000002 (Ben Kurz)"));
}

TEST(LessonLog, ChoosingAnotherFamilyReadsTheFileAgain) {
    LessonFixture f;
    Classroom room = lesson_of(f);
    // Source 1 is RIREZ.DAT. Its 4 × 136 = 544 bytes are read again from the start as 100-byte
    // records, and integer division gives 5 whole ones.
    room.set_family(1, Family::Vhf);   // auklet's RIREZ.DAT taken as 100-byte records
    room.poll();
    const auto& rows = room.log().rows();
    const int vhf_rows = int(std::count_if(rows.begin(), rows.end(), [](const LogRow& r) { return r.source == 1; }));
    EXPECT_EQ(vhf_rows, 4 * 136 / 100) << "whole records only";
    room.set_family(1, Family::Auklet);
    room.poll();
    EXPECT_EQ(room.log().rows().size(), 16u);
}

}  // namespace
