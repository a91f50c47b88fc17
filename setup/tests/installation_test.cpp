/*
 * Runs whole installations into a TemporaryHome, with payloads taken from a map and a runner that
 * records commands instead of running them. Afterwards it checks the bytes and modes on disk, the
 * menu files, the uninstall record, the progress lines and the report. Each test starts from its
 * own fresh home.
 */
#include "engine/installation.h"
#include "engine/uninstall_record.h"
#include "device/ini_file.h"
#include "setup_fixture.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <sys/stat.h>

namespace navlo::setup {
namespace {

using namespace navlo::setup::testing;

// Leer.pdf is a j row with payload 0, so it writes nothing and gets no menu entry. uninstall is
// written with mode 0755, like the programs.
const QByteArray kManifest =
    "Alarm.mp3||n||1|5|\r\n"
    "HZ9_icon.png||n||2||\r\n"
    "gannet||j|Navlo HZ9|3||\r\n"
    "Handbuch_HZ9.pdf||j|Handbuch DSC HZ9|4||\r\n"
    "Inhalt.htm|Hilfe\\DSC_Skua\\|n||5||\r\n"
    "WINGDNG2.TTF|FONT|n||6||\r\n"
    "Leer.pdf||j|Nichts da|0||\r\n"
    "uninstall||n||7||\r\n";

// Every payload holds a zero byte, 0xFF and CR LF. A text conversion, or a cut at the zero byte,
// would therefore change the bytes compared below.
MapPayload fixture_payload() {
    MapPayload p;
    for (int n = 1; n <= 7; ++n) p.files[n] = QByteArray("payload ") + QByteArray::number(n) + QByteArray("\0\xFF\r\n", 4);
    return p;
}

// Returns the permission bits together with setuid, setgid and sticky, or -1 when stat fails; -1
// never equals an expected mode.
int mode_of(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

class InstallationTest : public ::testing::Test {
protected:
    struct Run {
        InstallReport report;
        QStringList progress;
        RecordingRunner runner;
    };

    // One installation of `manifest` into the default folder, every box in its initial state.
    std::unique_ptr<Run> install(const QByteArray& manifest = kManifest) {
        auto run = std::make_unique<Run>();
        const Manifest m = parse_manifest(manifest);
        Installation installation(default_install_folder(), UserFolders::from_environment(), payload, run->runner,
                                  [&](const QString& line) { run->progress << line; });
        QString error;
        EXPECT_TRUE(installation.prepare(&error)) << error.toStdString();
        // ProgramChoices(m) leaves every box in its initial state.
        run->report = installation.run(m, ProgramChoices(m));
        return run;
    }

    // All three helpers resolve inside the TemporaryHome, matching the XDG folders the
    // installation derives.
    QString installed(const QString& name) const { return home.path("data/Navlo/") + name; }
    QString entry(const QString& name) const { return home.path("data/applications/") + name; }
    QString font(const QString& name) const { return home.path("data/fonts/") + name; }

    TemporaryHome home;
    MapPayload payload = fixture_payload();
};

// Twelve files are written: seven payload files, three desktop entries, and the .directory and
// .menu files.
TEST_F(InstallationTest, WritesThePayloadMenuAndRecordIntoAFreshHome) {
    const auto run = install();

    EXPECT_TRUE(run->report.failures.isEmpty()) << summary_lines(run->report).join('\n').toStdString();
    const std::tuple<QString, int, int> files[] = {
        {installed("Alarm.mp3"), 1, 0644},
        {installed("HZ9_icon.png"), 2, 0644},
        {installed("gannet"), 3, 0755},
        {installed("Handbuch_HZ9.pdf"), 4, 0644},
        {installed("Hilfe/DSC_Skua/Inhalt.htm"), 5, 0644},
        {font("WINGDNG2.TTF"), 6, 0644},
        {installed("uninstall"), 7, 0755},
    };
    for (const auto& [path, number, mode] : files) {
        EXPECT_EQ(read_all(path), payload.files[number]) << path.toStdString();
        EXPECT_EQ(mode_of(path), mode) << path.toStdString();
    }

    for (const char* name : {"navlo-hz9.desktop", "navlo-handbuch-dsc-hz9.desktop", "navlo-deinstallieren.desktop"}) {
        ASSERT_TRUE(QFileInfo::exists(entry(name))) << name;
        EXPECT_EQ(desktop_file_problems(entry(name)), QString()) << name;
    }
    EXPECT_FALSE(QFileInfo::exists(entry("navlo-nichts-da.desktop")));   // "j" row with nothing written
    EXPECT_TRUE(read_all(entry("navlo-hz9.desktop")).contains("Icon=" + installed("HZ9_icon.png").toUtf8()));
    EXPECT_TRUE(QFileInfo::exists(home.path("data/desktop-directories/navlo.directory")));
    EXPECT_TRUE(QFileInfo::exists(home.path("config/menus/applications-merged/navlo.menu")));

    // Writing a font leads to exactly one fc-cache -f call on the fonts folder.
    ASSERT_EQ(run->runner.calls.size(), 1u);
    EXPECT_EQ(run->runner.calls[0].first, "fc-cache");
    EXPECT_EQ(run->runner.calls[0].second, (QStringList{"-f", home.path("data/fonts/")}));

    // The registration line is the last progress line.
    EXPECT_EQ(run->progress.last(), "Registiere Uninstall");
    EXPECT_TRUE(run->progress.contains("Registriere WINGDNG2.TTF"));
    EXPECT_EQ(summary_lines(run->report).first(), QString("Installation beendet: 12 Dateien geschrieben."));
}

// The record's files equal the report's written list, in the same order. dirs hold the folders the
// run made, including the fonts folder, but not the data folder that already existed.
TEST_F(InstallationTest, RecordListsEveryFileAndTheRegistrationValues) {
    const auto run = install();
    const QString record = installed("Uninstall.inf");
    const UninstallRecord r = read_uninstall_record(record);
    EXPECT_EQ(r.group, "Navlo");
    EXPECT_EQ(r.reg, "Navlo");
    EXPECT_EQ(r.files, run->report.written);
    EXPECT_TRUE(r.files.contains(entry("navlo-deinstallieren.desktop")));
    EXPECT_TRUE(r.dirs.contains(installed("Hilfe/DSC_Skua/")));
    EXPECT_TRUE(r.dirs.contains(home.path("data/fonts/")));
    EXPECT_FALSE(r.dirs.contains(home.path("data/")));   // not ours to remove

    const IniFile ini(record);
    const std::pair<const char*, QString> values[] = {
        {"DisplayName", "Navlo"},
        {"DisplayVersion", "1.0"},
        {"Publisher", "Navlo-Projekt"},
        {"URLInfoAbout", ""},
        {"DisplayIcon", installed("auklet")},
        {"InstallLocation", home.path("data/Navlo/")},
        {"UninstallString", installed("uninstall")},
        {"NoModify", "1"},
        {"NoRepair", "1"},
    };
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(ini.has_key("UNINSTALL", key)) << key;
        EXPECT_EQ(ini.read_string("UNINSTALL", key, "?", 4096), value) << key;
    }
}

// A second run overwrites Alarm.mp3 but keeps a font that is already in place, does not register
// it and runs no fc-cache. The record still lists the font from the first run, with every path
// once.
TEST_F(InstallationTest, SecondRunOverwritesFilesButKeepsAnInstalledFont) {
    const auto first = install();
    ASSERT_TRUE(write_all(installed("Alarm.mp3"), "changed by hand"));
    ASSERT_TRUE(write_all(font("WINGDNG2.TTF"), "the user's own font"));

    const auto second = install();

    EXPECT_EQ(read_all(installed("Alarm.mp3")), payload.files[1]);
    EXPECT_TRUE(second->progress.contains(" overwrite" + installed("Alarm.mp3")));
    EXPECT_EQ(read_all(font("WINGDNG2.TTF")), "the user's own font");
    EXPECT_FALSE(second->progress.contains("Registriere WINGDNG2.TTF"));
    EXPECT_TRUE(second->runner.calls.empty());
    EXPECT_EQ(second->report.kept_fonts, QStringList{"WINGDNG2.TTF"});
    EXPECT_TRUE(summary_lines(second->report).contains("Vorhandene Schriften behalten: WINGDNG2.TTF"));

    const UninstallRecord r = read_uninstall_record(installed("Uninstall.inf"));
    EXPECT_EQ(r.files.size(), first->report.written.size());   // the font written the first time is still listed
    EXPECT_EQ(QSet<QString>(r.files.begin(), r.files.end()).size(), r.files.size());
}

// A plain file named Hilfe blocks x.htm's folder. Only that row fails, with a single error line,
// and b.txt after it is still written.
TEST_F(InstallationTest, AFolderThatCannotBeMadeFailsItsRowAndTheRestGoesOn) {
    ASSERT_TRUE(write_all(installed("Hilfe"), "a plain file where the folder belongs"));
    const auto run = install("a.txt||n||1||\r\nx.htm|Hilfe\\DSC_Skua\\|n||2||\r\nb.txt||n||3||\r\n");

    EXPECT_FALSE(run->progress.contains("Datei erfolgreich kopiert. x.htm"));
    EXPECT_EQ(run->progress.filter("Fehler: x.htm: ").size(), 1) << run->progress.join('\n').toStdString();
    EXPECT_TRUE(run->progress.contains("Datei erfolgreich kopiert. b.txt"));
    EXPECT_EQ(read_all(installed("b.txt")), payload.files[3]);
    ASSERT_EQ(run->report.failures.size(), 1);
    EXPECT_EQ(run->report.failures[0].file, "x.htm");
    const QStringList summary = summary_lines(run->report);
    EXPECT_TRUE(summary.filter("x.htm").size() == 1 && summary.filter("eine Datei").size() == 1) << summary.join('\n').toStdString();
}

// Rows that climb out with .. or name an absolute folder are refused. W.TTF fails because the
// fonts folder is a plain file, and payload 99 does not exist. Only good.txt is written, and
// fc-cache never runs.
TEST_F(InstallationTest, RefusedAndImpossibleRowsAreReportedAndWriteNothingOutside) {
    ASSERT_TRUE(write_all(home.path("data/fonts"), "a plain file where the fonts folder belongs"));
    const auto run = install(
        "../evil1||n||1||\r\n"
        "evil2|..\\..\\|n||1||\r\n"
        "evil3|/tmp/|n||1||\r\n"
        "W.TTF|FONT|n||2||\r\n"
        "missing.txt||n||99||\r\n"
        "good.txt||n||3||\r\n");

    QStringList failed;
    for (const RowFailure& f : run->report.failures) failed << f.file;
    EXPECT_EQ(failed, (QStringList{"../evil1", "evil2", "evil3", "W.TTF", "missing.txt"}));
    for (const char* name : {"evil2", "W.TTF", "missing.txt"})
        EXPECT_EQ(run->progress.filter(QStringLiteral("Fehler: %1: ").arg(name)).size(), 1) << name;
    for (const QString& line : run->progress.filter("Datei erfolgreich kopiert."))
        EXPECT_EQ(line, "Datei erfolgreich kopiert. good.txt");
    EXPECT_FALSE(QFileInfo::exists(home.path("data/evil1")));
    EXPECT_FALSE(QFileInfo::exists(home.path("evil2")));
    EXPECT_FALSE(QFileInfo::exists("/tmp/evil3"));
    EXPECT_TRUE(run->runner.calls.empty());
}

// The symbolic link itself is replaced by a regular file holding the payload, and the file it
// pointed to stays unchanged.
TEST_F(InstallationTest, ALinkAtTheTargetIsReplacedNotWrittenThrough) {
    ASSERT_TRUE(write_all(home.path("outside.txt"), "not the setup's"));
    QDir().mkpath(installed(""));
    ASSERT_TRUE(QFile::link(home.path("outside.txt"), installed("Alarm.mp3")));
    install("Alarm.mp3||n||1||");
    EXPECT_EQ(read_all(home.path("outside.txt")), "not the setup's");
    EXPECT_FALSE(QFileInfo(installed("Alarm.mp3")).isSymLink());
    EXPECT_EQ(read_all(installed("Alarm.mp3")), payload.files[1]);
}

// A plain file at data/Navlo makes prepare fail, and the error text names that path.
TEST_F(InstallationTest, PrepareReportsAFolderThatCannotBeMade) {
    ASSERT_TRUE(write_all(home.path("data/Navlo"), "a plain file"));
    RecordingRunner runner;
    Installation installation(default_install_folder(), UserFolders::from_environment(), payload, runner,
                              [](const QString&) {});
    QString error;
    EXPECT_FALSE(installation.prepare(&error));
    EXPECT_TRUE(error.contains(home.path("data/Navlo"))) << error.toStdString();
}

}  // namespace
}  // namespace navlo::setup
