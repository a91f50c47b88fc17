/*
 * Drives the system-settings dialog Tfrm_sys through its widgets, without exec(), against a
 * Settings object whose file lives in a temporary folder. Each test opens the dialog with
 * open_dialog(), which calls FormShow() and show(), then fills fields and clicks buttons. It
 * checks the stored file, the in-memory settings, focus and page, and the error messages collected
 * through the error-box handler. TestSysDialog replaces the folder chooser of "&Suchen" with a
 * fixed answer, so no native dialog opens.
 */
#include "device/files.h"
#include "device/ini_file.h"
#include "device/settings.h"
#include "ui/message_box.h"
#include "ui/tfrm_sys.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace navlo;

namespace {

// The exact error text expected when the exchange folder exists but no file can be created in it.
const QString kUnwritable = QStringLiteral("Verzeichnis existiert aber es konnte keine Datei angelegt werden.");

// The dialog with the file dialog of "&Suchen" replaced.
class TestSysDialog : public Tfrm_sys {
public:
    using Tfrm_sys::Tfrm_sys;
    QString chosen_folder;
    QString asked_in;

protected:
    // Records the folder the dialog offered as a starting point, and returns chosen_folder in
    // place of a user's choice. An empty string stands for a cancelled chooser.
    QString ask_exchange_folder(const QString& start_folder) override {
        asked_in = start_folder;
        return chosen_folder;
    }
};

// Gannet's keys and one trainer option that stands on the computer page.
SettingsSchema schema_with_computer_option() {
    // Adds a Computer-section bool, default "Nein", so an extra option can be placed on the
    // computer page.
    SettingsSchema schema = gannet_settings_schema('1');
    schema.add({"Computer", "VOIP", SettingType::Bool, "Nein"});
    return schema;
}

class SysDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // Error boxes are collected into a list instead of being shown, so the tests can assert
        // their exact text.
        set_error_box_handler([this](const QString& t) { boxes << t; });
        // This write creates the settings file, so file_bytes() has something to compare from the
        // first test on.
        settings.store_text("Controller", "MMSI", "211001610");   // the file exists from here on
    }
    // Resetting the handler keeps a later test from appending to the list of a fixture that is
    // already destroyed.
    void TearDown() override { set_error_box_handler({}); }

    QByteArray file_bytes() const {
        QFile f(settings.path());
        // An unreadable or missing file gives empty bytes, so comparisons still run.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString file_value(const char* section, const char* key) const {
        return ini_read_string(settings.path(), section, key, "<missing>");
    }
    QString make_dir(const QString& name) const {
        QDir(dir.path()).mkpath(name);
        return dir.filePath(name);
    }
    // Shown but not exec()'d, so the buttons can be clicked from the test.
    std::unique_ptr<TestSysDialog> open_dialog(SysDialogOptions options = {}) {
        auto dlg = std::make_unique<TestSysDialog>(settings, std::move(options));
        // FormShow() is handed a path inside the temporary folder. Later tests expect it in
        // Panel_Austauschdatei.
        dlg->FormShow(dir.filePath("RIREZ.DAT"));
        dlg->show();
        return dlg;
    }

    QTemporaryDir dir;
    // Declared after dir, so dir already exists when its filePath() is used here; members are
    // built in declaration order.
    Settings settings{schema_with_computer_option(), dir.filePath("GANNET1.INI")};
    QStringList boxes;
};

TEST_F(SysDialog, WrongMmsiOrAtisLengthKeepsTheDialogOpenOnThatFieldAndStoresNothing) {
    struct Case {
        const char *mmsi, *atis;
        bool focus_on_mmsi;
    } cases[] = {
        {"21100161", "9211020133", true},    // 8 digits
        {"", "9211020133", true},
        {"211001610", "921102013", false},   // 9 characters
        {"211001610", " 921102013 ", false},
    };
    const QByteArray before = file_bytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.mmsi + QString(" / ") + c.atis));
        auto dlg = open_dialog();
        // The test leaves the dialog on the second page. A failed check must switch back to the
        // first page, where the faulty field gets focus.
        dlg->PageControl1->setCurrentIndex(1);
        dlg->MaskEdit_MMSI->setText(c.mmsi);
        dlg->Edit_ATIS->setText(c.atis);
        dlg->CheckBox_GPS->setChecked(true);
        dlg->Edit_Rirez->setText(make_dir("x"));
        dlg->Button_OK->click();

        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->PageControl1->currentIndex(), 0);
        EXPECT_EQ(dlg->focusWidget(), c.focus_on_mmsi ? dlg->MaskEdit_MMSI : dlg->Edit_ATIS);
        // The checked GPS box and the folder are not stored either. A rejected OK changes nothing
        // in memory or on disk.
        EXPECT_FALSE(settings.flag("Controller", "GPS"));
        EXPECT_EQ(file_bytes(), before);
    }
    // Length errors show no message box; the dialog only stays open with focus on the field.
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SysDialog, ValidOkWritesEveryValueToTheFile) {
    const QString rirez = make_dir("tausch");
    auto dlg = open_dialog();
    dlg->CheckBox_GPS->setChecked(true);
    dlg->MaskEdit_MMSI->setText("244123456");
    dlg->Edit_ATIS->setText("9244123456");
    dlg->SpinEdit_UTC->setValue(-23);
    dlg->CheckBox_PowerOn->setChecked(false);
    dlg->CheckBox_KeyClick->setChecked(false);
    dlg->CheckBox_OtherClick->setChecked(true);
    dlg->CheckBox_RX_AC->setChecked(false);
    dlg->CheckBox_SoundCard->setChecked(true);
    // The blanks around the folder are trimmed, and a trailing '/' is added when the folder is
    // stored.
    dlg->Edit_Rirez->setText("  " + rirez + "  ");
    dlg->Button_OK->click();

    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_FALSE(dlg->isVisible());
    const struct {
        const char *section, *key;
        QString value;
    } expected[] = {
        {"Controller", "GPS", "Ja"},          {"Controller", "MMSI", "244123456"},
        {"Controller", "ATIS", "9244123456"}, {"Controller", "UTCSETTIME", "-23"},
        {"Computer", "KeyClick", "Nein"},     {"Computer", "OtherClick", "Ja"},
        {"Computer", "RX_AC", "Nein"},        {"Computer", "SoundCard", "Ja"},
        {"Computer", "RirezPath", rirez + '/'}, {"OPTIONS", "POWERON", "Nein"},
    };
    for (const auto& e : expected) EXPECT_EQ(file_value(e.section, e.key), e.value) << e.key;
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SysDialog, TrainerWithoutAtisAndARefusedSoundCard) {
    SysDialogOptions o;
    o.has_atis = false;
    o.check_writable = false;
    o.extra_options = {{"Auswahlliste für Arbeitskanäle", "Controller", "AUTO_ACK"},
                       {"Sprechfunksimulation mit VOIP", "Computer", "VOIP", {}, SysPage::Computer}};
    // Refusing the sound card still accepts the dialog. It stores SoundCard as "Nein" and shows
    // the given failure message once.
    o.confirm_sound_card = [] { return false; };
    o.sound_card_failure_message = "Soundkarte konnte nicht aktiviert werden.";
    auto dlg = open_dialog(o);
    EXPECT_TRUE(dlg->Edit_ATIS->isHidden());
    ASSERT_EQ(dlg->CheckBox_Options.size(), 2);
    EXPECT_EQ(dlg->CheckBox_Options[0]->parentWidget(), static_cast<QWidget*>(dlg->GroupBox_Optionen));
    EXPECT_EQ(dlg->CheckBox_Options[1]->parentWidget(), dlg->CheckBox_SoundCard->parentWidget());   // the computer page
    EXPECT_FALSE(dlg->CheckBox_Options[0]->isChecked());
    dlg->CheckBox_Options[1]->setChecked(true);

    // With has_atis false the field is hidden, and its text is neither checked nor written: ATIS
    // stays missing in the file.
    dlg->Edit_ATIS->setText("1");   // not checked
    dlg->CheckBox_SoundCard->setChecked(true);
    dlg->CheckBox_Options[0]->setChecked(true);
    dlg->Button_OK->click();

    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(boxes, QStringList{"Soundkarte konnte nicht aktiviert werden."});
    EXPECT_EQ(file_value("Computer", "SoundCard"), "Nein");
    EXPECT_EQ(file_value("Controller", "AUTO_ACK"), "Ja");
    EXPECT_EQ(file_value("Computer", "VOIP"), "Ja");
    EXPECT_EQ(file_value("Controller", "ATIS"), "<missing>");
}

TEST_F(SysDialog, UnwritableExchangeDirectoryIsClearedAndThenTheProgramFolder) {
    QString target = make_dir("readonly");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::ExeOther);
    QFile probe(target + "/probe");
    // When the process can still write there, as root can, /proc is used instead. If even that
    // accepts a file, the test is skipped.
    if (probe.open(QIODevice::WriteOnly)) {   // root writes anyway: take a folder nobody can write to
        probe.remove();
        target = "/proc";
        QFile proc_probe(target + "/navlo_probe");
        if (proc_probe.open(QIODevice::WriteOnly)) GTEST_SKIP() << "no unwritable directory available";
    }
    settings.set_text("Computer", "RirezPath", make_dir("previous") + '/');

    auto dlg = open_dialog();
    dlg->Edit_Rirez->setText(target);
    dlg->Button_OK->click();

    EXPECT_EQ(boxes, QStringList{kUnwritable});
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // An unwritable folder is reported once, the dialog is still accepted, and the file gets an
    // empty path. The in-memory value falls back to settings_folder(), not the previous folder.
    EXPECT_EQ(file_value("Computer", "RirezPath"), "");
    EXPECT_EQ(settings.text("Computer", "RirezPath"), settings_folder());
    // The write permission is restored so the temporary folder can be removed.
    QFile::setPermissions(dir.filePath("readonly"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(SysDialog, WriteCheckLeavesAnExistingFileAloneAndNothingBehind) {
    const QString rirez = make_dir("tausch");
    QFile test(rirez + "/TEST.TXT");
    ASSERT_TRUE(test.open(QIODevice::WriteOnly));
    test.write("Inhalt einer anderen Station");
    test.close();

    auto dlg = open_dialog();
    dlg->Edit_Rirez->setText(rirez + '/');
    dlg->Button_OK->click();

    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(file_value("Computer", "RirezPath"), rirez + '/');
    // QDir::Hidden is included so that a hidden probe file left by the write check would also be
    // caught.
    EXPECT_EQ(QDir(rirez).entryList(QDir::Files | QDir::Hidden), QStringList{"TEST.TXT"});
    ASSERT_TRUE(test.open(QIODevice::ReadOnly));
    EXPECT_EQ(test.readAll(), "Inhalt einer anderen Station");
}

TEST_F(SysDialog, FieldNamingNoDirectoryKeepsThePreviousOneWhileItExists) {
    const QString previous = make_dir("previous") + '/';
    struct Case {
        QString field, previous, stored;
    } cases[] = {
        {dir.filePath("fehlt"), previous, previous},
        {"", previous, previous},
        {dir.filePath("fehlt"), dir.filePath("weg/"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.field + " / " + c.previous));
        settings.set_text("Computer", "RirezPath", c.previous);
        auto dlg = open_dialog();
        dlg->Edit_Rirez->setText(c.field);
        dlg->Button_OK->click();
        EXPECT_EQ(file_value("Computer", "RirezPath"), c.stored);
    }
}

TEST_F(SysDialog, CancelAndWindowCloseStoreNothingButFillAnEmptyExchangeDirectory) {
    // Both the "&Abbruch" button and closing the window must reject the dialog in the same way.
    for (bool by_button : {true, false}) {
        SCOPED_TRACE(by_button ? "&Abbruch" : "close");
        settings.set_text("Computer", "RirezPath", "");
        const QByteArray before = file_bytes();
        auto dlg = open_dialog();
        dlg->MaskEdit_MMSI->setText("244123456");
        dlg->CheckBox_GPS->setChecked(true);
        dlg->Edit_Rirez->setText(make_dir("tausch"));
        if (by_button)
            dlg->Button_Abbruch->click();
        else
            dlg->close();

        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(file_bytes(), before);
        EXPECT_EQ(settings.text("Controller", "MMSI"), "211001610");
        EXPECT_FALSE(settings.flag("Controller", "GPS"));
        // An empty exchange folder in memory is filled with settings_folder() even on cancel,
        // while the file bytes stay unchanged.
        EXPECT_EQ(settings.text("Computer", "RirezPath"), settings_folder());   // the start's fallback too
    }
    const QString kept = make_dir("kept") + '/';   // a directory that is set stays
    settings.set_text("Computer", "RirezPath", kept);
    open_dialog()->Button_Abbruch->click();
    // A folder that is already set is not replaced by the fallback on cancel.
    EXPECT_EQ(settings.text("Computer", "RirezPath"), kept);
}

TEST_F(SysDialog, OpeningReadsDirectoryAndPowerOnFromTheFileAndStartsOnTheFirstPage) {
    settings.set_text("Computer", "RirezPath", "/im/speicher/");
    settings.set_flag("OPTIONS", "POWERON", true);
    settings.set_int("Controller", "UTCSETTIME", 5);
    // Memory and file now disagree. FormShow() must take RirezPath and POWERON from the file.
    ini_write_string(settings.path(), "Computer", "RirezPath", "/aus/datei/");
    ini_write_string(settings.path(), "OPTIONS", "POWERON", "Nein");

    auto dlg = open_dialog();
    dlg->PageControl1->setCurrentIndex(1);
    // Calling FormShow() again on an open dialog resets it to the first page and shows the given
    // exchange-file path.
    dlg->FormShow("/x/RIREZ.DAT");
    EXPECT_EQ(dlg->PageControl1->currentIndex(), 0);
    EXPECT_EQ(dlg->Edit_Rirez->text(), "/aus/datei/");
    EXPECT_FALSE(dlg->CheckBox_PowerOn->isChecked());
    EXPECT_EQ(dlg->SpinEdit_UTC->value(), 5);
    EXPECT_EQ(dlg->MaskEdit_MMSI->text(), "211001610");
    EXPECT_EQ(dlg->Panel_Austauschdatei->text(), "/x/RIREZ.DAT");
    EXPECT_EQ(dlg->Panel_Startverzeichnis->text(), program_folder());
}

TEST_F(SysDialog, ExchangeDirectoryFieldIsRedForAMissingFolderAndSuchenTakesAFolder) {
    auto dlg = open_dialog();
    const auto base = [&] { return dlg->Edit_Rirez->palette().color(QPalette::Base); };
    // A missing folder turns the field's background red. A blank field, or an existing folder
    // surrounded by blanks, keeps it white.
    dlg->Edit_Rirez->setText(dir.filePath("fehlt"));
    EXPECT_EQ(base(), QColor(Qt::red));
    dlg->Edit_Rirez->setText("   ");
    EXPECT_EQ(base(), QColor(Qt::white));
    dlg->Edit_Rirez->setText(" " + dir.path() + " ");
    EXPECT_EQ(base(), QColor(Qt::white));

    dlg->chosen_folder = make_dir("gefunden");   // an empty folder, no exchange file in it yet
    dlg->Button_Suchen->click();
    // The chooser starts in the folder named by the field, with the blanks around it removed.
    EXPECT_EQ(dlg->asked_in, dir.path());
    // The chosen folder is taken even though it holds no exchange file yet, and it gets a trailing
    // '/'.
    EXPECT_EQ(dlg->Edit_Rirez->text(), dir.filePath("gefunden") + '/');

    dlg->chosen_folder.clear();   // cancelled
    dlg->Button_Suchen->click();
    // A cancelled chooser, returning an empty string, leaves the field as it was.
    EXPECT_EQ(dlg->Edit_Rirez->text(), dir.filePath("gefunden") + '/');
}

}  // namespace
