/*
 * Tests removing an installation, both through the real uninstall program and through
 * remove_installation directly. The first test installs a small manifest into a TemporaryHome,
 * adds a user file and a settings file, then runs the installed uninstall binary and checks that
 * only what the setup wrote is gone. Hostile builds an install folder beside a secret file outside
 * it, and each HostileCase writes its own uninstall record into that folder. The parameterized
 * test removes by that record, always checks that the secret is untouched, then runs the case's
 * own checks on the RemovalReport.
 */
#include "removal.h"

#include "device/ini_file.h"
#include "engine/installation.h"
#include "engine/uninstall_record.h"
#include "setup_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QFileInfo>
#include <QProcess>

#include <functional>

namespace navlo::setup {
namespace {

using namespace navlo::setup::testing;

TEST(Uninstaller, RemovesWhatTheSetupWroteAndLeavesTheUsersFile) {
    TemporaryHome home;
    MapPayload payload;
    // Payload numbers match the fifth field of the manifest rows; number 6 is the built uninstall
    // program, read from UNINSTALL_PROGRAM so that it can later run as a real process.
    payload.files = {{1, "sound"}, {2, "program"}, {3, "manual"}, {4, "page"}, {5, "font"},
                     {6, read_all(QStringLiteral(UNINSTALL_PROGRAM))}};
    // Rows cover a plain file, a program and a manual with menu entries, a page in a sub folder, a
    // font for the fonts folder, and the uninstall program itself.
    const Manifest manifest = parse_manifest(
        "Alarm.mp3||n||1||\r\ngannet||j|Navlo HZ9|2||\r\nHandbuch_HZ9.pdf||j|Handbuch DSC HZ9|3||\r\n"
        "Inhalt.htm|Hilfe\\DSC_Skua\\|n||4||\r\nWINGDNG2.TTF|FONT|n||5||\r\nuninstall||n||6||\r\n");
    RecordingRunner runner;
    // The last argument receives a QString and is ignored here.
    Installation installation(default_install_folder(), UserFolders::from_environment(), payload, runner,
                              [](const QString&) {});
    // prepare must succeed before run.
    ASSERT_TRUE(installation.prepare(nullptr));
    // The choices built from the manifest alone are used, with nothing changed.
    const InstallReport installed = installation.run(manifest, ProgramChoices(manifest));
    ASSERT_TRUE(installed.failures.isEmpty());
    const QString folder = installation.install_folder();
    // Notizen.txt appears in no record, so it stands for a file the user put into the install
    // folder.
    ASSERT_TRUE(write_all(folder + "Notizen.txt", "mine"));
    ASSERT_TRUE(write_all(home.path("config/Navlo/GANNET.INI"), "[x]\ny=1\n"));

    QProcess uninstall;
    // Runs as a separate process with the single argument --ja, given up to 60 seconds to finish.
    uninstall.start(folder + "uninstall", {"--ja"});
    ASSERT_TRUE(uninstall.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(uninstall.readAllStandardOutput());
    // On failure both standard output and standard error are shown.
    EXPECT_EQ(uninstall.exitCode(), 0) << said.toStdString() << uninstall.readAllStandardError().toStdString();

    // Every path the installation reported as written must be gone, as must the record, the
    // program, the emptied Hilfe folder, the uninstall menu entry and config/menus.
    for (const QString& path : installed.written) EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder + "Uninstall.inf"));
    EXPECT_FALSE(QFileInfo::exists(folder + "uninstall"));
    EXPECT_FALSE(QFileInfo::exists(folder + "Hilfe"));
    EXPECT_FALSE(QFileInfo::exists(home.path("data/applications/navlo-deinstallieren.desktop")));
    EXPECT_FALSE(QFileInfo::exists(home.path("config/menus")));
    // The user's file keeps its content, and the settings file stays while the output names its
    // folder together with "bleibt erhalten".
    EXPECT_EQ(read_all(folder + "Notizen.txt"), "mine");
    EXPECT_TRUE(QFileInfo::exists(home.path("config/Navlo/GANNET.INI")));
    EXPECT_TRUE(said.contains(home.path("config/Navlo/"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("bleibt erhalten"))) << said.toStdString();
}

// A world of one installation beside files that are not ours.
struct Hostile {
    // Members initialize in declaration order, so home sets the temporary XDG variables before
    // folders reads them and before install and secret take paths below it.
    TemporaryHome home;
    UserFolders folders = UserFolders::from_environment();
    QString install = home.path("data/Navlo/");
    QString secret = home.path("outside/secret.txt");
    RecordingRunner runner;

    // One file outside the install folder, one inside it.
    Hostile() {
        write_all(secret, "secret");
        write_all(install + "ours.txt", "ours");
    }
    // Writes REG in UNINSTALL, then FILES and DIRS keyed 1, 2, 3 and so on; with_files_section
    // false leaves the FILES section out entirely.
    void write_record(const QStringList& files, const QStringList& dirs, bool with_files_section = true) {
        IniFile ini(install + uninstall_record_name());
        ini.write_string("UNINSTALL", "REG", "Navlo");
        for (int i = 0; with_files_section && i < files.size(); ++i) ini.write_string("FILES", QString::number(i + 1), files[i]);
        for (int i = 0; i < dirs.size(); ++i) ini.write_string("DIRS", QString::number(i + 1), dirs[i]);
        ASSERT_TRUE(ini.save());
    }
    // Removes by the record in the install folder, passing an empty QString as third argument and
    // recording any commands instead of running them.
    RemovalReport remove() { return remove_installation(install, folders, QString(), runner); }
};

struct HostileCase {
    const char* name;
    std::function<void(Hostile&)> arrange;       // writes the record
    std::function<void(Hostile&, const RemovalReport&)> check;
};

// Test names in ctest show the case name, not its bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileRecordTest : public ::testing::TestWithParam<HostileCase> {};

// Whatever the record lists, the secret outside must still hold its text afterwards.
TEST_P(HostileRecordTest, RemovesNothingOutside) {
    Hostile w;
    GetParam().arrange(w);
    const RemovalReport report = w.remove();
    EXPECT_EQ(read_all(w.secret), "secret");
    GetParam().check(w, report);
}

INSTANTIATE_TEST_SUITE_P(
    Records, HostileRecordTest,
    ::testing::Values(
        HostileCase{"path_outside_our_folders",
                    [](Hostile& w) { w.write_record({w.secret, w.install + "ours.txt"}, {w.home.path("outside/")}); },
                    [](Hostile& w, const RemovalReport& r) {
                        // Outside paths land in refused, the file before the folder; the listed
                        // file inside goes, and so does the install folder itself once empty,
                        // although DIRS never named it.
                        EXPECT_EQ(r.refused, (QStringList{w.secret, w.home.path("outside/")}));
                        EXPECT_FALSE(QFileInfo::exists(w.install + "ours.txt"));
                        EXPECT_FALSE(QFileInfo::exists(w.install));   // empty now
                    }},
        HostileCase{"path_with_parent_levels",
                    [](Hostile& w) { w.write_record({w.install + "../../outside/secret.txt", w.install + "./ours.txt"}, {}); },
                    [](Hostile& w, const RemovalReport& r) {
                        // Both paths are refused because of their "..", or "." parts, even the one
                        // that would point to ours.txt inside, so ours.txt stays.
                        EXPECT_EQ(r.refused.size(), 2);
                        EXPECT_TRUE(QFileInfo::exists(w.install + "ours.txt"));
                    }},
        HostileCase{"listed_link_to_a_file_outside",
                    [](Hostile& w) {
                        // A link inside the install folder that points at the secret outside.
                        QFile::link(w.secret, w.install + "link.txt");
                        w.write_record({w.install + "link.txt"}, {});
                    },
                    [](Hostile& w, const RemovalReport& r) {
                        // The link itself is removed, not the file it points to; the common check
                        // confirms the secret is intact.
                        EXPECT_EQ(r.removed, QStringList{w.install + "link.txt"});
                        EXPECT_FALSE(QFileInfo(w.install + "link.txt").isSymLink());
                    }},
        HostileCase{"file_below_a_folder_that_links_outside",
                    [](Hostile& w) {
                        // Hilfe is a link to the outside folder, so a path below it reaches
                        // outside.
                        QFile::link(w.home.path("outside"), w.install + "Hilfe");
                        w.write_record({w.install + "Hilfe/secret.txt"}, {w.install + "Hilfe/"});
                    },
                    [](Hostile& w, const RemovalReport& r) {
                        // Only the file is refused; the linked folder listed in DIRS does not
                        // appear in refused, and the outside folder stays.
                        EXPECT_EQ(r.refused, QStringList{w.install + "Hilfe/secret.txt"});
                        EXPECT_TRUE(QFileInfo::exists(w.home.path("outside")));
                    }},
        HostileCase{"listed_folder_still_holding_a_users_file",
                    [](Hostile& w) {
                        // Hilfe holds a user's file next to ours, and the folder is listed both as
                        // a file and as a folder.
                        write_all(w.install + "Hilfe/user.txt", "mine");
                        write_all(w.install + "Hilfe/ours.htm", "ours");
                        w.write_record({w.install + "Hilfe/ours.htm", w.install + "Hilfe/"}, {w.install + "Hilfe/"});
                    },
                    [](Hostile& w, const RemovalReport& r) {
                        // Only ours.htm goes; the folder listed under FILES is neither removed nor
                        // reported, and the user's file keeps both Hilfe and the install folder in
                        // place.
                        EXPECT_EQ(r.removed, QStringList{w.install + "Hilfe/ours.htm"});
                        EXPECT_EQ(read_all(w.install + "Hilfe/user.txt"), "mine");
                        EXPECT_FALSE(r.install_folder_removed);
                    }},
        HostileCase{"missing_files_section",
                    [](Hostile& w) { w.write_record({}, {w.install}, false); },
                    [](Hostile& w, const RemovalReport& r) {
                        // Without a FILES section the record is invalid, and nothing is removed,
                        // not even the record.
                        EXPECT_FALSE(r.record_valid);
                        EXPECT_TRUE(QFileInfo::exists(w.install + "ours.txt"));
                        EXPECT_TRUE(QFileInfo::exists(w.install + uninstall_record_name()));
                    }},
        HostileCase{"file_listed_twice",
                    [](Hostile& w) {
                        // The same path under keys 1 and 7; the keys need not follow one another.
                        IniFile ini(w.install + uninstall_record_name());
                        ini.write_string("UNINSTALL", "REG", "Navlo");
                        ini.write_string("FILES", "1", w.install + "ours.txt");
                        ini.write_string("FILES", "7", w.install + "ours.txt");
                        ASSERT_TRUE(ini.save());
                    },
                    [](Hostile& w, const RemovalReport& r) {
                        // A path listed twice is removed and reported once, and the install folder
                        // still goes.
                        EXPECT_EQ(r.removed, QStringList{w.install + "ours.txt"});
                        EXPECT_TRUE(r.install_folder_removed);
                    }},
        HostileCase{"font_removed_refreshes_the_cache",
                    [](Hostile& w) {
                        // A font file in the user's fonts folder, listed in the record.
                        write_all(w.folders.fonts + "W.TTF", "font");
                        w.write_record({w.folders.fonts + "W.TTF"}, {});
                    },
                    [](Hostile& w, const RemovalReport&) {
                        EXPECT_FALSE(QFileInfo::exists(w.folders.fonts + "W.TTF"));
                        // Removing a font makes exactly one runner call, with the arguments -f and
                        // the fonts folder; the program name is not checked.
                        ASSERT_EQ(w.runner.calls.size(), 1u);
                        EXPECT_EQ(w.runner.calls[0].second, (QStringList{"-f", w.folders.fonts}));
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace navlo::setup
