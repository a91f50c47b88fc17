/*
 * Tests parse_vox_args against a temporary tree: a private folder with one control file, a
 * sub-folder holding another, a file one level above, and a link inside the private folder
 * pointing to that outside file. Each case line is expanded with the real paths and must either
 * parse or be refused with a non-empty error. A second test checks the fields a valid line yields.
 */
#include "vox_args.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace navlo::vox;

namespace {

class VoxArgsTest : public ::testing::Test {
protected:
    // The four files separate a control file directly in the private folder from one in a
    // sub-folder, one outside it, and a link that lives inside but points outside.
    void SetUp() override {
        private_folder = root.filePath("Navlo");
        QDir().mkpath(private_folder);
        QDir().mkpath(private_folder + "/sub");
        touch(private_folder + "/07110203.CP");
        touch(private_folder + "/sub/07110204.CP");
        touch(root.filePath("07110205.CP"));
        QFile::link(root.filePath("07110205.CP"), private_folder + "/07110206.CP");
    }
    // Creates an empty file, or truncates an existing one; if the open fails, the test fails.
    static void touch(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // "{P}" stands for the private folder, "{R}" for the folder above it.
    QStringList expand(const QStringList& line) const {
        QStringList out;
        // Each arg is a copy, so replace leaves the case table intact: "/FN{P}/07110203.CP"
        // becomes "/FN" plus the private folder plus "/07110203.CP".
        for (QString arg : line) out << arg.replace("{P}", private_folder).replace("{R}", root.path());
        return out;
    }

    QTemporaryDir root;
    QString private_folder;
};

struct ArgsCase {
    const char* what;
    QStringList line;
    bool valid;
};

// The valid lines bound the rules: ports from 1024 to 65535, peer names of 1 to 30 characters that
// don't begin with "-" or "." and have no blank, slash or non-ASCII letter, and a control file
// directly inside the private folder. Switches may come in any case and any order, but each may
// appear only once.
TEST_F(VoxArgsTest, AcceptsTheTwoLinesAndRefusesEverythingElse) {
    const QString cf = "/FN{P}/07110203.CP";
    const ArgsCase cases[] = {
        {"talking line", {"/WS", cf, "/PCPC-07", "/PO8002", "/MODE1"}, true},
        {"listening line", {"/PCpc.07", cf, "/PO8198"}, true},
        {"switches in any case", {"/ws", "/fn{P}/07110203.CP", "/pcA1", "/po8002", "/mode1"}, true},
        {"test switches", {cf, "/PCA", "/PO1024", "/SINK/tmp/x.wav", "/LOG/tmp/l", "/SRC/tmp/s.wav"}, true},
        {"highest port, 30-character name", {cf, "/PC" + QString(30, 'a'), "/PO65535"}, true},
        {"port 1023", {cf, "/PCA", "/PO1023"}, false},
        {"port 65536", {cf, "/PCA", "/PO65536"}, false},
        {"port 0", {cf, "/PCA", "/PO0"}, false},
        {"negative port", {cf, "/PCA", "/PO-1"}, false},
        {"port with letters", {cf, "/PCA", "/PO80x2"}, false},
        {"empty port", {cf, "/PCA", "/PO"}, false},
        {"missing /PO", {cf, "/PCA"}, false},
        {"missing /PC", {cf, "/PO8002"}, false},
        {"missing /FN", {"/PCA", "/PO8002"}, false},
        {"31-character name", {cf, "/PC" + QString(31, 'a'), "/PO8002"}, false},
        {"name with a blank", {cf, "/PCX /PO1", "/PO8002"}, false},
        {"name starting with -", {cf, "/PC-rf", "/PO8002"}, false},
        {"name starting with .", {cf, "/PC.x", "/PO8002"}, false},
        {"name with a slash", {cf, "/PCa/b", "/PO8002"}, false},
        {"name with an umlaut", {cf, "/PCMÜNSTER", "/PO8002"}, false},
        {"empty name", {cf, "/PC", "/PO8002"}, false},
        {"control file outside the private folder", {"/FN{R}/07110205.CP", "/PCA", "/PO8002"}, false},
        {"control file in a sub-folder", {"/FN{P}/sub/07110204.CP", "/PCA", "/PO8002"}, false},
        {"control file climbing out", {"/FN{P}/../07110205.CP", "/PCA", "/PO8002"}, false},
        {"link to a file outside", {"/FN{P}/07110206.CP", "/PCA", "/PO8002"}, false},
        {"missing control file", {"/FN{P}/nothere.CP", "/PCA", "/PO8002"}, false},
        {"the folder itself", {"/FN{P}", "/PCA", "/PO8002"}, false},
        {"relative control file", {"/FN07110203.CP", "/PCA", "/PO8002"}, false},
        {"other mode", {cf, "/PCA", "/PO8002", "/MODE2"}, false},
        {"flag with a value", {"/WSX", cf, "/PCA", "/PO8002"}, false},
        {"unknown switch", {cf, "/PCA", "/PO8002", "/INFO"}, false},
        {"bare word", {cf, "/PCA", "/PO8002", "A"}, false},
        {"repeated switch", {cf, "/PCA", "/PCB", "/PO8002"}, false},
        {"empty sink", {cf, "/PCA", "/PO8002", "/SINK"}, false},
    };
    // Every case runs even after one fails, and a failure message names the case and the parser's
    // error.
    for (const ArgsCase& c : cases) {
        QString error;
        const auto parsed = parse_vox_args(expand(c.line), private_folder, &error);
        EXPECT_EQ(parsed.has_value(), c.valid) << c.what << ": " << error.toStdString();
        if (!c.valid) {
            EXPECT_FALSE(error.isEmpty()) << c.what;
        }
    }
}

// Values are taken verbatim after the switch letters: "/PCpc-07" keeps "pc-07" in its case, and
// "/SRC/a.wav" gives "/a.wav". /WS sets talking, and a line without it is listening.
TEST_F(VoxArgsTest, CarriesTheValues) {
    const auto talking = parse_vox_args(
        expand({"/WS", "/FN{P}/07110203.CP", "/PCpc-07", "/PO8110", "/MODE1", "/SRC/a.wav"}), private_folder, nullptr);
    ASSERT_TRUE(talking);
    EXPECT_TRUE(talking->talking);
    EXPECT_EQ(talking->control_file, private_folder + "/07110203.CP");
    EXPECT_EQ(talking->peer, "pc-07");
    EXPECT_EQ(talking->port, 8110);
    EXPECT_EQ(talking->wav_source, "/a.wav");

    const auto listening = parse_vox_args(expand({"/PCB", "/FN{P}/07110203.CP", "/PO8002"}), private_folder, nullptr);
    ASSERT_TRUE(listening);
    EXPECT_FALSE(listening->talking);
}

}  // namespace
