/*
 * Builds and runs the settings dialog shared by all trainers, with a controller tab and a computer
 * tab. FormShow() fills the controls from a Settings object, and Button_OKClick() writes them back
 * only after the MMSI and ATIS lengths pass. The per-trainer check boxes come from
 * SysDialogOptions::extra_options; each stands on one of the two tabs, and they may clear and
 * disable each other. The exchange directory is checked for existence, and optionally for
 * writability, before it is stored. done() then sets a fallback for the session whenever none is
 * stored. FormShow() must run before exec(), as exec_with() does.
 */
#include "tfrm_sys.h"

#include "device/basetools.h"
#include "device/files.h"
#include "device/settings.h"
#include "help_page.h"
#include "message_box.h"
#include "mmsi_field.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QVBoxLayout>

namespace navlo {

namespace {

// These are section names of the settings file; RirezPath holds the exchange directory under the
// computer section.
const QString kController = QStringLiteral("Controller");
const QString kComputer = QStringLiteral("Computer");
const QString kRirezPath = QStringLiteral("RirezPath");

// A uniquely named file, removed again at once: an existing file of that
// folder stays untouched, and stations checking at the same time do not
// get in each other's way.
bool can_create_file_in(const QString& dir) {
    // QTemporaryFile replaces XXXXXX with unique characters. dir must already end with '/' for the
    // name to land inside it.
    QTemporaryFile probe(dir + QStringLiteral("navlo_XXXXXX.tmp"));
    return probe.open();
}

QLineEdit* make_panel(QWidget* parent) {
    auto* panel = new QLineEdit(parent);
    panel->setReadOnly(true);
    // The panel is read-only, and a click can focus it while Tab skips it. The window colour as
    // its background makes it look like a panel while its text stays selectable.
    panel->setFocusPolicy(Qt::ClickFocus);
    QPalette p = panel->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    panel->setPalette(p);
    return panel;
}

}  // namespace

Tfrm_sys::Tfrm_sys(Settings& settings, SysDialogOptions options, QWidget* parent)
    : QDialog(parent), settings_(settings), options_(std::move(options)) {
    setWindowTitle(QStringLiteral("Einstellungen"));
    setModal(true);

    // The tab order here gives the index that field_length_ok() and Button_HilfeClick() rely on: 0
    // is the controller page.
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(make_controller_page(), QStringLiteral("Controller"));
    PageControl1->addTab(make_computer_page(), QStringLiteral("Computer"));

    Button_OK = new QPushButton(QStringLiteral("OK"), this);
    Button_Abbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    Button_Hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    Button_OK->setDefault(true);
    connect(Button_OK, &QPushButton::clicked, this, &Tfrm_sys::Button_OKClick);
    connect(Button_Abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button_Hilfe, &QPushButton::clicked, this, &Tfrm_sys::Button_HilfeClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button_OK);
    buttons->addWidget(Button_Abbruch);
    buttons->addWidget(Button_Hilfe);

    auto* main = new QVBoxLayout(this);
    main->addWidget(PageControl1);
    main->addLayout(buttons);
    setMinimumWidth(460);
}

QWidget* Tfrm_sys::make_controller_page() {
    auto* page = new QWidget;
    CheckBox_GPS = new QCheckBox(QStringLiteral("GPS vorhanden"), page);

    MaskEdit_MMSI = make_mmsi_edit(page);
    Edit_ATIS = new QLineEdit(page);
    Edit_ATIS->setMaxLength(10);
    // Fourteen digit widths in the MMSI field's font set one common width for the ATIS and UTC
    // fields.
    const int digits_width = MaskEdit_MMSI->fontMetrics().horizontalAdvance(QStringLiteral("00000000000000"));
    Edit_ATIS->setFixedWidth(digits_width);
    SpinEdit_UTC = new QSpinBox(page);
    // The offset is in whole hours, from -23 to 23.
    SpinEdit_UTC->setRange(-23, 23);
    SpinEdit_UTC->setFixedWidth(digits_width);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("MMSI"), MaskEdit_MMSI);
    // The label is a separate object so that it can be hidden together with the ATIS field when
    // the trainer has no ATIS.
    Label_ATIS = new QLabel(QStringLiteral("ATIS"), page);
    form->addRow(Label_ATIS, Edit_ATIS);
    form->addRow(QStringLiteral("Differenz UTC zu Systemzeit des Computers"), SpinEdit_UTC);
    Label_ATIS->setVisible(options_.has_atis);
    Edit_ATIS->setVisible(options_.has_atis);

    CheckBox_PowerOn = new QCheckBox(QStringLiteral("Gerät ist beim Programmstart eingeschaltet"), page);
    GroupBox_Optionen = new QGroupBox(QStringLiteral("Optionen"), page);
    auto* opts = new QVBoxLayout(GroupBox_Optionen);
    add_option_boxes(SysPage::Controller, GroupBox_Optionen, opts);
    opts->addStretch();
    GroupBox_Optionen->setMinimumHeight(80);

    auto* v = new QVBoxLayout(page);
    v->addWidget(CheckBox_GPS);
    v->addLayout(form);
    v->addWidget(CheckBox_PowerOn);
    // Stretch 1 gives the options frame the spare height of the page.
    v->addWidget(GroupBox_Optionen, 1);
    return page;
}

void Tfrm_sys::add_option_boxes(SysPage page, QWidget* parent, QBoxLayout* layout) {
    // This runs once per page with the full list. The second call keeps the boxes the first one
    // made, because the size does not change, and each call fills only the entries for its own
    // page.
    CheckBox_Options.resize(options_.extra_options.size());
    for (int i = 0; i < options_.extra_options.size(); ++i) {
        const SysOption& o = options_.extra_options[i];
        if (o.page != page) continue;
        CheckBox_Options[i] = new QCheckBox(o.caption, parent);
        layout->addWidget(CheckBox_Options[i]);
        // Only options that clear others need to re-run the clearing when they are toggled.
        if (!o.clears.isEmpty()) connect(CheckBox_Options[i], &QCheckBox::toggled, this, &Tfrm_sys::apply_option_clears);
    }
}

QWidget* Tfrm_sys::make_computer_page() {
    auto* page = new QWidget;
    CheckBox_KeyClick = new QCheckBox(QStringLiteral("Tastentöne"), page);
    CheckBox_OtherClick = new QCheckBox(QStringLiteral("andere Töne (Senden / Empfangen)"), page);
    CheckBox_RX_AC = new QCheckBox(QStringLiteral("Auch Distress und All Ships - Calls empfangen"), page);
    CheckBox_SoundCard = new QCheckBox(QStringLiteral("Töne auf Soundkarte ausgeben"), page);

    Edit_Rirez = new QLineEdit(page);
    Edit_Rirez->setMaxLength(255);
    connect(Edit_Rirez, &QLineEdit::textChanged, this, &Tfrm_sys::Edit_RirezChange);
    Button_Suchen = new QPushButton(QStringLiteral("&Suchen"), page);
    connect(Button_Suchen, &QPushButton::clicked, this, &Tfrm_sys::Button_SuchenClick);
    auto* rirez = new QHBoxLayout;
    rirez->addWidget(Edit_Rirez, 1);
    rirez->addWidget(Button_Suchen);

    Panel_Austauschdatei = make_panel(page);
    Panel_Startverzeichnis = make_panel(page);

    auto* v = new QVBoxLayout(page);
    // The four fixed tone and reception boxes come before the trainer's computer-page options.
    for (QCheckBox* c : {CheckBox_KeyClick, CheckBox_OtherClick, CheckBox_RX_AC, CheckBox_SoundCard}) v->addWidget(c);
    add_option_boxes(SysPage::Computer, page, v);
    v->addSpacing(8);
    v->addWidget(new QLabel(QStringLiteral("Austauschverzeichnis"), page));
    v->addLayout(rirez);
    v->addWidget(new QLabel(QStringLiteral("aktive Austauschdatei"), page));
    v->addWidget(Panel_Austauschdatei);
    v->addWidget(new QLabel(QStringLiteral("Start-Verzeichniss:"), page));
    v->addWidget(Panel_Startverzeichnis);
    v->addStretch();
    return page;
}

int Tfrm_sys::exec_with(const QString& active_exchange_file) {
    // The controls are filled before exec() blocks, so the dialog opens showing the current
    // values.
    FormShow(active_exchange_file);
    return exec();
}

void Tfrm_sys::FormShow(const QString& active_exchange_file) {
    PageControl1->setCurrentIndex(0);
    CheckBox_GPS->setChecked(settings_.flag(kController, QStringLiteral("GPS")));
    CheckBox_KeyClick->setChecked(settings_.flag(kComputer, QStringLiteral("KeyClick")));
    CheckBox_OtherClick->setChecked(settings_.flag(kComputer, QStringLiteral("OtherClick")));
    CheckBox_RX_AC->setChecked(settings_.flag(kComputer, QStringLiteral("RX_AC")));
    CheckBox_SoundCard->setChecked(settings_.flag(kComputer, QStringLiteral("SoundCard")));
    SpinEdit_UTC->setValue(settings_.integer(kController, QStringLiteral("UTCSETTIME")));
    MaskEdit_MMSI->setText(settings_.text(kController, QStringLiteral("MMSI")));
    if (options_.has_atis) Edit_ATIS->setText(settings_.text(kController, QStringLiteral("ATIS")));
    // Option values come from memory in the order of extra_options. apply_option_clears() then
    // sets the disabled states those values imply.
    for (int i = 0; i < CheckBox_Options.size(); ++i) {
        const SysOption& o = options_.extra_options[i];
        CheckBox_Options[i]->setChecked(settings_.flag(o.section, o.key));
    }
    apply_option_clears();

    // Another instance may have changed these two in the file.
    Edit_Rirez->setText(settings_.read_now(kComputer, kRirezPath));
    // An unchanged text emits no textChanged, so the colour is updated here explicitly.
    Edit_RirezChange();
    CheckBox_PowerOn->setChecked(settings_.read_flag_now(QStringLiteral("OPTIONS"), QStringLiteral("POWERON")));

    Panel_Austauschdatei->setText(active_exchange_file);
    // A cursor at 0 shows the start of a long path.
    Panel_Austauschdatei->setCursorPosition(0);
    Panel_Startverzeichnis->setText(program_folder());
    Panel_Startverzeichnis->setCursorPosition(0);
}

void Tfrm_sys::Edit_RirezChange() {
    const QString dir = trim_blanks(Edit_Rirez->text());
    QPalette p = Edit_Rirez->palette();
    // Red marks text that names no existing directory; an empty field stays white.
    p.setColor(QPalette::Base, !dir.isEmpty() && !directory_exists(dir) ? Qt::red : Qt::white);
    Edit_Rirez->setPalette(p);
}

QString Tfrm_sys::ask_exchange_folder(const QString& start_folder) {
    QFileDialog dlg(this, QStringLiteral("Austauschverzeichnis"), start_folder);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    dlg.setOption(QFileDialog::DontUseNativeDialog);   // the same German dialog on every desktop
    // Cancelling, or selecting nothing, gives an empty string, which Button_SuchenClick() ignores.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().constFirst();
}

void Tfrm_sys::Button_SuchenClick() {
    QString folder = ask_exchange_folder(trim_blanks(Edit_Rirez->text()));
    if (folder.isEmpty()) return;
    // The path is made absolute and given a trailing '/', the same form
    // checked_exchange_directory() produces. setText then re-colours the field through
    // Edit_RirezChange().
    folder = QFileInfo(folder).absoluteFilePath();
    if (!folder.endsWith('/')) folder += '/';
    Edit_Rirez->setText(folder);
}

void Tfrm_sys::Button_HilfeClick() {
    // The help topic follows the visible tab.
    show_help_page(this, options_.help_folder,
                   PageControl1->currentIndex() == 0 ? QStringLiteral("Controller-Optionen")
                                                     : QStringLiteral("Computer-Optionen"));
}

// Both fields checked here are on the controller page, so a wrong length switches to that page and
// focuses the field. The length must match exactly: for the 9-digit MMSI, both 8 and 10 digits
// fail.
bool Tfrm_sys::field_length_ok(QLineEdit* field, int length) {
    if (trim_blanks(field->text()).length() == length) return true;   // text() leaves out the mask's blanks
    PageControl1->setCurrentIndex(0);
    field->setFocus();
    return false;
}

// An existing directory comes back with a trailing '/', or empty after an error box when no file
// can be created in it. Any other text keeps the stored directory if that directory still exists,
// and otherwise gives an empty string.
QString Tfrm_sys::checked_exchange_directory() {
    QString dir = trim_blanks(Edit_Rirez->text());
    if (directory_exists(dir)) {
        if (!dir.endsWith('/')) dir += '/';
        if (options_.check_writable && !can_create_file_in(dir)) {
            error_box(this, QStringLiteral("Verzeichnis existiert aber es konnte keine Datei angelegt werden."));
            dir.clear();
        }
        return dir;
    }
    const QString previous = settings_.text(kComputer, kRirezPath);
    return directory_exists(previous) ? previous : QString();
}

void Tfrm_sys::Button_OKClick() {
    // Validation comes first, so a wrong MMSI or ATIS length stores nothing and leaves the dialog
    // open.
    if (!field_length_ok(MaskEdit_MMSI, 9)) return;
    if (options_.has_atis && !field_length_ok(Edit_ATIS, 10)) return;

    settings_.store_flag(kController, QStringLiteral("GPS"), CheckBox_GPS->isChecked());
    settings_.store_int(kController, QStringLiteral("UTCSETTIME"), SpinEdit_UTC->value());
    settings_.store_flag(kComputer, QStringLiteral("KeyClick"), CheckBox_KeyClick->isChecked());
    settings_.store_flag(kComputer, QStringLiteral("OtherClick"), CheckBox_OtherClick->isChecked());
    settings_.store_flag(kComputer, QStringLiteral("RX_AC"), CheckBox_RX_AC->isChecked());
    // The confirmation runs only when the box is checked and a confirmation function is set. If it
    // fails, the box is unchecked, so false is stored below.
    if (CheckBox_SoundCard->isChecked() && options_.confirm_sound_card && !options_.confirm_sound_card()) {
        CheckBox_SoundCard->setChecked(false);
        if (!options_.sound_card_failure_message.isEmpty()) error_box(this, options_.sound_card_failure_message);
    }
    settings_.store_flag(kComputer, QStringLiteral("SoundCard"), CheckBox_SoundCard->isChecked());
    settings_.store_text(kController, QStringLiteral("MMSI"), trim_blanks(MaskEdit_MMSI->text()));
    if (options_.has_atis) settings_.store_text(kController, QStringLiteral("ATIS"), trim_blanks(Edit_ATIS->text()));
    // The indexes match because CheckBox_Options holds one entry for each extra_options entry.
    for (int i = 0; i < CheckBox_Options.size(); ++i) {
        const SysOption& o = options_.extra_options[i];
        settings_.store_flag(o.section, o.key, CheckBox_Options[i]->isChecked());
    }

    // The exchange directory is stored even when it is empty; done() then supplies the fallback in
    // memory.
    settings_.store_text(kComputer, kRirezPath, checked_exchange_directory());
    settings_.store_flag(QStringLiteral("OPTIONS"), QStringLiteral("POWERON"), CheckBox_PowerOn->isChecked());
    accept();
}

void Tfrm_sys::done(int result) {
    // Memory only: the file keeps what OK wrote.
    if (settings_.text(kComputer, kRirezPath).isEmpty())
        settings_.set_text_for_session(kComputer, kRirezPath, options_.exchange_fallback);
    QDialog::done(result);
}

void Tfrm_sys::apply_option_clears() {
    // All boxes are re-enabled first, so a box stays disabled only while some checked option still
    // clears it. Keys match without regard to case. Example: option A clears "B". Checking A
    // unchecks and disables B; unchecking A enables B again but leaves it unchecked.
    for (QCheckBox* box : CheckBox_Options) box->setEnabled(true);
    for (int i = 0; i < CheckBox_Options.size(); ++i) {
        if (!CheckBox_Options[i]->isChecked()) continue;
        for (int j = 0; j < CheckBox_Options.size(); ++j)
            if (options_.extra_options[i].clears.contains(options_.extra_options[j].key, Qt::CaseInsensitive)) {
                CheckBox_Options[j]->setChecked(false);
                CheckBox_Options[j]->setEnabled(false);
            }
    }
}

}  // namespace navlo
