// The setup as the build makes it: its payload against the manifest and the
// shipped files, an installation from it, and the size self-check of the
// program file itself.
#include "engine/manifest.h"
#include "engine/user_folders.h"
#include "setup_fixture.h"
#include "ui/message_box.h"
#include "ui/resource_payload.h"
#include "ui/setup_session.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QResource>
#include <QThread>

namespace navlo::setup {
namespace {

using namespace navlo::setup::testing;

// "sub-folder|file|caption|source", one line per payload number.
struct ShippedRow {
    // The caption field, the third in each line, is not kept.
    QString folder, file, source;
};

// Line n of the PAYLOAD_ROWS file becomes rows[n-1], so rows[i] pairs with payload number i+1.
// Each line is split on '|' and fields 0, 1 and 3 are kept.
QList<ShippedRow> shipped_rows() {
    QList<ShippedRow> rows;
    for (const QString& line : QString::fromUtf8(read_all(PAYLOAD_ROWS)).split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split('|');
        rows.append({f[0], f[1], f[3]});
    }
    return rows;
}

// Row i of the parsed manifest must name payload number i+1. Its resource must hold exactly as
// many bytes as size_text states, and those bytes must equal the shipped source. The number one
// past the last row has no resource at all.
TEST(BuiltPayload, EveryRowHasItsResourceWithTheRecordedSize) {
    const ResourcePayload payload;
    const Manifest manifest = parse_manifest(payload.manifest());
    ASSERT_TRUE(manifest.error.isEmpty());
    const QList<ShippedRow> rows = shipped_rows();
    ASSERT_EQ(manifest.rows.size(), rows.size());
    for (int i = 0; i < manifest.rows.size(); ++i) {
        const ManifestRow& row = manifest.rows[i];
        SCOPED_TRACE(row.file_name.toStdString());
        EXPECT_TRUE(row.fault.isEmpty()) << row.fault.toStdString();
        EXPECT_EQ(row.payload, i + 1);
        const std::optional<QByteArray> bytes = payload.file(row.payload);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(QByteArray::number(bytes->size()), row.size_text.toLatin1());
        EXPECT_EQ(*bytes, read_all(rows[i].source));
    }
    EXPECT_FALSE(payload.file(rows.size() + 1).has_value());
    // Names are looked up without regard to case.
    EXPECT_TRUE(QResource(":/payload/FILE1").isValid());
    EXPECT_FALSE(QResource(":/payload/File1").isValid());
    EXPECT_TRUE(payload.file(1).has_value());
}

// Only rows whose source lies in the stripped folder are compared. Each must be smaller than the
// same file as the build left it in DATA_DIR.
TEST(BuiltPayload, ProgramsAreShippedWithoutTheirDebugInformation) {
    for (const ShippedRow& row : shipped_rows()) {
        if (!row.source.startsWith(QStringLiteral(STRIPPED_DIR))) continue;
        const qint64 shipped = QFileInfo(row.source).size(), built = QFileInfo(QString(DATA_DIR "/") + row.file).size();
        EXPECT_LT(shipped, built) << row.file.toStdString();
    }
}

// Ticks every offered box so all rows install, then compares each shipped file with its target.
// FONT rows land in the user's fonts folder; the others land in the install folder plus their
// sub-folder.
TEST(BuiltPayload, InstallsEveryShippedFileByteForByte) {
    TemporaryHome home;
    const ResourcePayload payload;
    const Manifest manifest = parse_manifest(payload.manifest());
    ProgramChoices choices(manifest);
    for (const OfferedChoice& c : choices.offered()) choices.set_ticked(c.caption, true);
    RecordingRunner runner;
    // The progress callback ignores its lines.
    Installation installation(default_install_folder(), UserFolders::from_environment(), payload, runner, [](auto&) {});
    QString error;
    ASSERT_TRUE(installation.prepare(&error)) << error.toStdString();
    const InstallReport report = installation.run(manifest, choices);
    EXPECT_TRUE(report.failures.isEmpty()) << summary_lines(report).join('\n').toStdString();

    const QString folder = default_install_folder();
    for (const ShippedRow& row : shipped_rows()) {
        const QString target = row.folder == "FONT" ? UserFolders::from_environment().fonts + row.file
                                                    : folder + row.folder + row.file;
        EXPECT_EQ(read_all(target), read_all(row.source)) << target.toStdString();
    }
    // The help pages of every trainer the build made.
    const QString built_help = QStringLiteral(DATA_DIR "/Hilfe");
    // Ensures the comparison below cannot pass merely because both lists are empty.
    ASSERT_FALSE(files_below(built_help).isEmpty());
    EXPECT_EQ(files_below(folder + "Hilfe"), files_below(built_help));
}

// The built program file, its stamped record, and copies of it.
class BuiltSetupFile : public ::testing::Test {
protected:
    // Takes the record from the built file: everything from the marker up to the zero byte that
    // ends the string, that is the marker, twelve digits, '|' and the version. Error boxes are
    // collected into errors instead of being shown.
    BuiltSetupFile() {
        bytes = read_all(SETUP_PROGRAM);
        const qsizetype at = bytes.indexOf("NAVLO-SETUP-SIZE:");
        record = bytes.mid(at, bytes.indexOf('\0', at) - at);
        set_error_box_handler([this](const QString& text) { errors << text; });
    }
    // Clears the handler so that later tests do not append to this fixture's list.
    ~BuiltSetupFile() override { set_error_box_handler({}); }

    // Writes content as dir/setup and makes it executable for the owner. Any earlier copy is
    // removed first.
    QString copy(const QByteArray& content) {
        const QString path = dir.filePath("setup");
        QFile::remove(path);
        EXPECT_TRUE(write_all(path, content));
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    }
    // The session gets only the record, the program path and the arguments, and start checks the
    // record against that program file.
    bool starts(const QString& program, const QStringList& arguments = {}) {
        SetupEnvironment environment;   // the start needs no manifest or payload
        environment.size_record = record;
        environment.program_file = program;
        environment.arguments = arguments;
        session = std::make_unique<SetupSession>(std::move(environment));
        return session->start();
    }

    TemporaryHome home;
    QTemporaryDir dir;
    QByteArray bytes, record;
    QStringList errors;
    std::unique_ptr<SetupSession> session;
};

// The marker must occur exactly once, so the constructor's search finds the stamped record. Its
// digits are the file size padded to twelve places; a 345678-byte file gives 000000345678.
TEST_F(BuiltSetupFile, HoldsItsRecordOnceWithItsOwnSize) {
    EXPECT_EQ(bytes.count("NAVLO-SETUP-SIZE:"), 1);
    EXPECT_EQ(record, "NAVLO-SETUP-SIZE:" + QByteArray::number(bytes.size()).rightJustified(12, '0') + "|" NAVLO_VERSION);
    ASSERT_TRUE(starts(copy(bytes), {"FILEINFO"}));
    EXPECT_EQ(session->window().text(), QString::fromLatin1(record));
    EXPECT_TRUE(errors.isEmpty());
}

// A copy one byte longer and a copy one byte shorter both fail to start, and each shows exactly
// this one error box.
TEST_F(BuiltSetupFile, ACopyOfAnotherSizeIsRefused) {
    for (const QByteArray& changed : {bytes + 'x', bytes.chopped(1)}) {
        errors.clear();
        EXPECT_FALSE(starts(copy(changed)));
        EXPECT_EQ(errors, QStringList({"Setup-File nicht korrekt. Bitte Download wiederholen"}));
    }
}

// The program itself, started offscreen: it passes its own check and
// answers "/INFO" with "setup.log" beside itself.
TEST_F(BuiltSetupFile, TheProgramWritesItsInfoLog) {
    // Polls for setup.log every 20 ms for up to 20 s while the process runs. The process must
    // still be running once the log exists; it is then killed.
    const QString program = copy(bytes);
    QProcess setup;
    setup.start(program, {"/INFO"});
    ASSERT_TRUE(setup.waitForStarted());
    const QString log = dir.filePath("setup.log");
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(log) && setup.state() == QProcess::Running && waited.elapsed() < 20000)
        QThread::msleep(20);
    EXPECT_EQ(setup.state(), QProcess::Running) << "the setup ended: " << setup.readAllStandardError().toStdString();
    setup.kill();
    setup.waitForFinished();
    // The log is the version, a newline and the fonts folder, with no final newline.
    EXPECT_EQ(read_all(log), NAVLO_VERSION "\n" + home.path("data/fonts/").toUtf8());
}

}  // namespace
}  // namespace navlo::setup
