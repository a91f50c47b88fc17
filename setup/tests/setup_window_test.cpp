// The setup's windows and one run from the terms to the summary, offscreen,
// with a small manifest and payload in memory.
#include "engine/user_folders.h"
#include "modal_script.h"
#include "setup_fixture.h"
#include "ui/folder_dialog.h"
#include "ui/message_box.h"
#include "ui/runtime_packages.h"
#include "ui/setup_session.h"
#include "ui/size_record.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace navlo::setup {
namespace {

using namespace navlo::setup::testing;

// Six rows with payloads 1 to 6; four rows carry the j flag, and Inhalt.htm goes into
// Hilfe/GANNET/.
const QByteArray kManifest =
    "gannet||j|Navlo HZ9|1||\r\n"
    "Inhalt.htm|Hilfe\\GANNET\\|n||2||\r\n"
    "fulmar||n||3||\r\n"
    "skua||j|Navlo Skua|4||\r\n"
    "auklet||j|Navlo KV8-KV6|5||\r\n"
    "petrel||j|Navlo QM88-QD7|6||\r\n";

// A stand-in for the setup file: a file of the size its record names.
class SetupFile {
public:
    // The record holds the file size, padded to 12 digits, followed by "|1.13"; 1000 gives
    // "NAVLO-SETUP-SIZE:000000001000|1.13", the text FileinfoShowsTheRecord expects.
    explicit SetupFile(qint64 size = 1000) {
        write_all(dir_.filePath("setup"), QByteArray(size, 'x'));
        record_ = "NAVLO-SETUP-SIZE:" + QByteArray::number(size).rightJustified(12, '0') + "|1.13";
    }
    QString path() const { return dir_.filePath("setup"); }
    QString folder() const { return dir_.path(); }
    const QByteArray& record() const { return record_; }

private:
    QTemporaryDir dir_;
    QByteArray record_;
};

class SetupSessionTest : public ::testing::Test {
protected:
    // Payload file n holds "file n", so each copied file can be traced to its number; error boxes
    // are collected into errors instead of being shown.
    SetupSessionTest() {
        for (int n = 1; n <= 6; ++n) payload.files[n] = "file " + QByteArray::number(n);
        set_error_box_handler([this](const QString& text) { errors << text; });
    }
    // Clears the handler so that no later box writes into a fixture that is already gone.
    ~SetupSessionTest() override { set_error_box_handler({}); }

    // The package check always reports two missing packages, which is why the summary lists an
    // apt-get line; progress lines and the end code are captured for the checks.
    std::unique_ptr<SetupSession> session(QStringList arguments = {}, QByteArray manifest = kManifest) {
        auto s = std::make_unique<SetupSession>(SetupEnvironment{
            .size_record = file.record(),
            .program_file = file.path(),
            .arguments = std::move(arguments),
            .manifest = std::move(manifest),
            .payload = &payload,
            .runner = &runner,
            .missing_packages = [] { return std::optional<QStringList>({"xdg-utils", "fontconfig"}); },
        });
        QObject::connect(s.get(), &SetupSession::progress, [this](const QString& line) { progress << line; });
        QObject::connect(s.get(), &SetupSession::ended, [this](int code) { ended = code; });
        return s;
    }
    // Ticks the terms box and clicks "&Weiter"; the script answers the dialogs meanwhile.
    void next(SetupSession& s) {
        // The dialogs queued in script are answered while their own event loops run inside the
        // click; afterwards every queued answer must have been used.
        EXPECT_TRUE(s.start());
        s.window().accept_box()->setChecked(true);
        s.window().next_button()->click();
        EXPECT_EQ(script.left(), 0u) << "a dialog the test expected did not appear";
    }
    // Returns an answer for the folder dialog that types the given folder and clicks its next
    // button; ASSERT_NE inside leaves only the lambda.
    static auto weiter(const QString& folder) {
        return [folder](QWidget* w) {
            auto* dialog = qobject_cast<FolderDialog*>(w);
            ASSERT_NE(dialog, nullptr) << "expected the folder dialog";
            dialog->folder_field()->setText(folder);
            dialog->next_button()->click();
        };
    }
    // Called after the fixture is built, so the temporary home's variables decide the folder.
    QString install_folder() const { return default_install_folder(); }

    // Declared first so the environment is in place before any other member or the session reads
    // it.
    TemporaryHome home;
    SetupFile file;
    MapPayload payload;
    RecordingRunner runner;
    ModalScript script;
    QStringList errors, progress;
    std::optional<int> ended;
};

// The window needs at least 711 by 549, next is enabled only while the terms box is ticked, and
// abort hides the window.
TEST_F(SetupSessionTest, WeiterFollowsTheTermsBoxAndAbortCloses) {
    auto s = session();
    ASSERT_TRUE(s->start());
    SetupWindow& w = s->window();
    EXPECT_TRUE(w.isVisible());
    EXPECT_GE(w.width(), 711);
    EXPECT_GE(w.height(), 549);
    EXPECT_EQ(w.text(), terms_text());
    EXPECT_FALSE(w.next_button()->isEnabled());
    w.accept_box()->setChecked(true);
    EXPECT_TRUE(w.next_button()->isEnabled());
    w.accept_box()->setChecked(false);
    EXPECT_FALSE(w.next_button()->isEnabled());
    EXPECT_FALSE(w.progress_panel()->isVisible());
    w.abort_button()->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SetupSessionTest, PanelsKeepTheirMarginsOnResize) {
    auto s = session();
    ASSERT_TRUE(s->start());
    SetupWindow& w = s->window();
    for (const QSize size : {QSize(711, 549), QSize(1000, 800)}) {
        w.resize(size);
        QCoreApplication::processEvents();
        const QRect panel = w.terms_panel()->geometry();
        // QRect::right() is left plus width minus one, hence the minus one, so equal values mean
        // equal margins on both sides.
        EXPECT_EQ(panel.left(), w.width() - 1 - panel.right()) << size.width();
        EXPECT_EQ(panel.top(), w.height() - 1 - panel.bottom()) << size.height();
        EXPECT_TRUE(panel.contains(w.next_button()->mapTo(&w, QPoint(0, 0))));
    }
}

// Collapsed, the dialog is 192 high with next at 112; the options button grows it by 112 to 304
// and moves next to 224.
TEST_F(SetupSessionTest, TheFolderDialogOffersTheProgramsOfTheManifest) {
    auto s = session();
    script.then([](QWidget* w) {
        auto* dialog = qobject_cast<FolderDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Verzeichnis auswählen");
        EXPECT_EQ(dialog->folder(), default_install_folder());
        EXPECT_EQ(dialog->height(), 192);
        EXPECT_EQ(dialog->next_button()->y(), 112);
        EXPECT_EQ(dialog->options_button()->text(), "weitere Optionen ->");
        // The program boxes stay hidden until the options are opened.
        EXPECT_FALSE(dialog->boxes().first()->isVisible());

        dialog->options_button()->click();
        EXPECT_EQ(dialog->height(), 304);
        EXPECT_EQ(dialog->next_button()->y(), 224);
        EXPECT_EQ(dialog->options_button()->text(), "weniger Optionen <-");
        QStringList shown;
        for (const QCheckBox* box : dialog->boxes()) {
            EXPECT_TRUE(box->isVisible());
            shown << box->text() + (box->isChecked() ? " [x]" : " [ ]");
        }
        // The manifest has no sixth program, so its box is not offered.
        EXPECT_EQ(shown, QStringList({"Navlo KV6/KV8 [x]", "Navlo HZ9 [x]", "Navlo Petrel [x]", "Navlo Fulmar [ ]",
                                      "Navlo Skua [ ]"}));
        // A second click collapses the dialog again.
        dialog->options_button()->click();
        EXPECT_EQ(dialog->height(), 192);
        dialog->abort_button()->click();
    });
    next(*s);
    // "Abort" goes back to the terms without changes.
    EXPECT_FALSE(ended.has_value());
    EXPECT_FALSE(QFileInfo::exists(install_folder()));
    EXPECT_TRUE(s->window().terms_panel()->isVisible());
}

// An existing folder leads to the overwrite question after the folder dialog, answered here with
// "Ja".
TEST_F(SetupSessionTest, YesInstallsIntoTheExistingFolderWithTheProgressInOrder) {
    write_all(install_folder() + "alt.txt", "old");
    auto s = session();
    QString question;
    script.then([](QWidget* w) {
        auto* dialog = qobject_cast<FolderDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->options_button()->click();
        dialog->boxes()[1]->setChecked(false);   // "Navlo HZ9"
        dialog->next_button()->click();
    });
    // Records the question text so it can be compared with overwrite_question().
    script.then([&](QWidget* w) { click_box_button(w, "Ja", &question); });
    next(*s);

    EXPECT_EQ(question, overwrite_question());
    EXPECT_FALSE(ended.has_value());
    EXPECT_EQ(read_all(install_folder() + "auklet"), "file 5");
    EXPECT_EQ(read_all(install_folder() + "Hilfe/GANNET/Inhalt.htm"), "file 2");
    // HZ9 was unticked, so gannet is not written; skua started unticked and stays out.
    EXPECT_FALSE(QFileInfo::exists(install_folder() + "gannet"));   // unticked
    EXPECT_FALSE(QFileInfo::exists(install_folder() + "skua"));     // not ticked at first
    // A file already in the folder survives the install.
    EXPECT_EQ(read_all(install_folder() + "alt.txt"), "old");

    const QStringList expected_order = {">gannet", ">Inhalt.htm", "Datei erfolgreich kopiert. Inhalt.htm", ">fulmar",
                                        ">skua", ">auklet", "Datei erfolgreich kopiert. auklet",
                                        "Erstelle Programicon Navlo KV8-KV6", ">petrel", "Registiere Uninstall"};
    // Checks order as a subsequence: each line must come after the one found before, with any
    // other lines allowed between; a ">name" line appears even for rows not copied.
    qsizetype at = -1;
    for (const QString& line : expected_order) {
        const qsizetype found = progress.indexOf(line, at + 1);
        // A line that is missing gives -1 here and fails, while at stays where it was.
        EXPECT_GT(found, at) << line.toStdString() << " missing or out of order in\n"
                             << progress.join('\n').toStdString();
        at = std::max(at, found);
    }
    // The summary replaces the terms; the window stays until the user closes it.
    SetupWindow& w = s->window();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.text().startsWith("Installation beendet:"));
    // The line comes from the two packages the session's package check reports.
    EXPECT_TRUE(w.text().contains("sudo apt-get install xdg-utils fontconfig"));
    EXPECT_FALSE(w.next_button()->isVisible());
    EXPECT_TRUE(w.abort_button()->isVisible());
}

// The answers to the overwrite question that install nothing.
struct DeclineCase {
    // Used both as the case name and as the caption of the button to click.
    const char* name;
    const char* answer;
    bool dialog_again;           // the folder dialog comes back
    std::optional<int> ended;    // the setup ends, with this code
};

// Joins the session fixture with a case parameter.
class DeclineTest : public SetupSessionTest, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(DeclineTest, WritesNothing) {
    const DeclineCase& c = GetParam();
    write_all(install_folder() + "alt.txt", "old");
    // Compares file names below the whole home, not their contents.
    const QStringList before = files_below(home.path());
    auto s = session();
    const QString folder = install_folder();
    // The folder dialog is answered with the default folder, then the overwrite box with the
    // case's answer.
    script.then(weiter(folder)).then([&](QWidget* w) { click_box_button(w, c.answer); });
    // After "Nein" the folder dialog comes back with the same folder and is aborted; "Abbrechen"
    // ends the setup with code 0.
    if (c.dialog_again)
        script.then([&](QWidget* w) {
            auto* dialog = qobject_cast<FolderDialog*>(w);
            ASSERT_NE(dialog, nullptr) << "the folder dialog did not come back";
            EXPECT_EQ(dialog->folder(), folder);
            dialog->abort_button()->click();
        });
    next(*s);
    EXPECT_EQ(ended, c.ended);
    EXPECT_EQ(files_below(home.path()), before);
    // Declining must not start the install, so no progress line is sent.
    EXPECT_TRUE(progress.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Answers, DeclineTest,
                         ::testing::Values(DeclineCase{"Nein", "Nein", true, std::nullopt},
                                           DeclineCase{"Abbrechen", "Abbrechen", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupSessionTest, AFolderThatCannotBeMadeEndsTheSetup) {
    // A plain file where a folder is needed, so the folder below it cannot be made.
    write_all(home.path("ein-file"), "x");
    auto s = session();
    script.then(weiter(home.path("ein-file/Navlo")));
    next(*s);
    EXPECT_EQ(errors, QStringList({"Programmverzeichnis konnte nicht erstellt werden.\n"
                                   "Setup muss mit Administrations-Rechten ausgeführt werden."}));
    EXPECT_EQ(ended, 1);
}

TEST_F(SetupSessionTest, AnEmptyManifestEndsTheSetup) {
    // Same error text as parse_manifest gives; no dialog is scripted here.
    auto s = session({}, QByteArray());
    next(*s);
    EXPECT_EQ(errors, QStringList({"Fehler x001F. Setup kann nicht ausgeführt werden."}));
    EXPECT_EQ(ended, 1);
}

TEST_F(SetupSessionTest, FileinfoShowsTheRecord) {
    // FILEINFO shows the size record itself as the window text.
    auto s = session({"FILEINFO"});
    ASSERT_TRUE(s->start());
    EXPECT_EQ(s->window().text(), "NAVLO-SETUP-SIZE:000000001000|1.13");
}

TEST_F(SetupSessionTest, InfoShowsAndSavesTheVersionAndTheFontsFolder) {
    auto s = session({"/INFO"});
    ASSERT_TRUE(s->start());
    // The record's text after the bar, then the fonts folder under XDG_DATA_HOME, both shown and
    // saved to setup.log beside the setup file.
    const QString expected = "1.13\n" + home.path("data/fonts/");
    EXPECT_EQ(s->window().text(), expected);
    EXPECT_EQ(read_all(file.folder() + "/setup.log"), expected.toUtf8());
}

TEST_F(SetupSessionTest, InfoShowsWhenTheLogCannotBeSaved) {
    // A folder named setup.log makes saving the log fail.
    QDir(file.folder()).mkdir("setup.log");   // a folder where the log belongs
    auto s = session({"/INFO"});
    ASSERT_TRUE(s->start());
    EXPECT_TRUE(s->window().text().startsWith("1.13\n" + home.path("data/fonts/") + "\n"));
    EXPECT_TRUE(s->window().text().contains("setup.log konnte nicht gespeichert werden"));
    // The failure is told in the window text, not in an error box.
    EXPECT_TRUE(errors.isEmpty());
}

TEST(SizeRecord, TheFileMustHaveTheRecordedSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath("setup");
    write_all(path, QByteArray(1000, 'x'));
    struct Case {
        QByteArray record;
        bool matches;
    };
    // The recorded size must equal the file's size; 0 never matches, non-digits fail, and a record
    // without a bar fails as well.
    for (const Case& c : {Case{"NAVLO-SETUP-SIZE:000000001000|1.13", true},
                          Case{"NAVLO-SETUP-SIZE:000000001001|1.13", false},
                          Case{"NAVLO-SETUP-SIZE:000000000999|1.13", false},
                          Case{"NAVLO-SETUP-SIZE:000000000000|1.13", false},   // never stamped
                          Case{"NAVLO-SETUP-SIZE:0000000abc00|1.13", false},
                          Case{"NAVLO-SETUP-SIZE:000000001000", false}})
        EXPECT_EQ(file_matches_record(parse_size_record(c.record), path), c.matches) << c.record.constData();
    // The text after the bar is kept as rest.
    EXPECT_EQ(parse_size_record("NAVLO-SETUP-SIZE:000000001000|1.13").rest, "1.13");
}

TEST(RuntimePackages, MissingAreThoseDpkgDoesNotShowInstalled) {
    // Each line is a package name, a tab and its status; only ii counts as installed.
    const QByteArray answer = "xdg-utils\tii \n"
                              "fontconfig\tun \n"
                              "libicu72\tii \n"
                              "libicu72\tun \n"     // a second architecture
                              "gstreamer1.0-plugins-good\trc \n";
    // One ii line is enough even when another line for the same name says un; rc or an unlisted
    // name count as missing, and the result keeps the asked order.
    EXPECT_EQ(missing_packages({"xdg-utils", "fontconfig", "libicu72", "gstreamer1.0-plugins-good", "unbekannt"}, answer),
              QStringList({"fontconfig", "gstreamer1.0-plugins-good", "unbekannt"}));
    EXPECT_TRUE(missing_packages_lines({}).isEmpty());
    // An empty list gives no lines; the last line joins the names with spaces into an apt-get
    // command.
    EXPECT_EQ(missing_packages_lines({"a", "b"}).last(), "Installieren mit: sudo apt-get install a b");
}

}  // namespace
}  // namespace navlo::setup
