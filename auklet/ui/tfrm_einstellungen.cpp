/*
 * A modal settings dialog with a "Controller" tab and a "Computer" tab. exec_with fills the
 * widgets from Settings through FormShow, centres the dialog over its parent and runs it. OK goes
 * through BitBtn1Click: it rejects an incomplete MMSI, writes every value back and accepts. Cancel
 * rejects without writing anything. Variant codes are read from the last character of each combo
 * item's data, and the chosen display colour is kept in black_white_ for the caller.
 */
#include "tfrm_einstellungen.h"

#include "device/auklet_settings.h"
#include "device/basetools.h"
#include "ui/mmsi_field.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace navlo::auklet {

namespace {
// The variant code is the last character of the stored list text.
int code_of(const QString& list_text) { return list_text.isEmpty() ? 0 : list_text.back().digitValue(); }
}  // namespace

Tfrm_Einstellungen::Tfrm_Einstellungen(Settings& settings, std::function<void()> open_reset, QWidget* parent)
    : QDialog(parent), settings_(settings), open_reset_(std::move(open_reset)) {
    setWindowTitle(QStringLiteral("Einstellungen"));
    setModal(true);

    // The controller page must stay at index 0, because FormShow and BitBtn1Click switch to it by
    // that index.
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(make_controller_page(), QStringLiteral("Controller"));
    PageControl1->addTab(make_computer_page(), QStringLiteral("Computer"));

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    // As the default button, OK is triggered by Enter.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_Einstellungen::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* main = new QVBoxLayout(this);
    main->addWidget(PageControl1);
    main->addLayout(buttons);
}

QWidget* Tfrm_Einstellungen::make_controller_page() {
    auto* page = new QWidget;
    MaskEdit1 = make_mmsi_edit(page);
    CheckBox3 = new QCheckBox(QStringLiteral("GPS vorhanden"), page);

    auto* colour = new QGroupBox(QStringLiteral("Display-Farbe"), page);
    RadioButton_gelb = new QRadioButton(QStringLiteral("gelb"), colour);
    RadioButton_weiss = new QRadioButton(QStringLiteral("weiß"), colour);
    // Ids 0 (yellow) and 1 (white) are what FormShow checks and what BitBtn1Click stores as COLOR.
    RadioGroup1 = new QButtonGroup(this);
    RadioGroup1->addButton(RadioButton_gelb, 0);
    RadioGroup1->addButton(RadioButton_weiss, 1);
    auto* colours = new QHBoxLayout(colour);
    colours->addWidget(RadioButton_gelb);
    colours->addWidget(RadioButton_weiss);
    colours->addStretch();

    SpinEdit1 = new QSpinBox(page);
    // QSpinBox clamps any stored value outside −23..23 when it is set.
    SpinEdit1->setRange(-23, 23);

    // Each item shows its text without "#" and the code; the whole text is the item's data.
    ComboBox1 = new QComboBox(page);
    for (const Variant& v : kVariants) {
        const QString text = QString::fromUtf8(v.list_text);
        // Keeping the full text as item data lets code_of recover the code; for example, a text
        // ending in "#3" gives 3.
        ComboBox1->addItem(text.left(text.size() - 2), text);
    }
    BitBtn4 = new QPushButton(QStringLiteral("Reset"), page);
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        // An empty callback makes the Reset button do nothing.
        if (open_reset_) open_reset_();
    });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("MMSI"), MaskEdit1);
    form->addRow(QString(), CheckBox3);
    form->addRow(colour);
    form->addRow(QStringLiteral("Differenz UTC zur Systemzeit des Computers"), SpinEdit1);
    form->addRow(QStringLiteral("Controller-Version"), ComboBox1);
    auto* v = new QVBoxLayout(page);
    v->addLayout(form);
    v->addStretch();
    auto* reset_row = new QHBoxLayout;
    reset_row->addStretch();
    reset_row->addWidget(BitBtn4);
    v->addLayout(reset_row);
    return page;
}

QWidget* Tfrm_Einstellungen::make_computer_page() {
    auto* page = new QWidget;
    CheckBox1 = new QCheckBox(QStringLiteral("Tastentöne"), page);
    CheckBox2 = new QCheckBox(QStringLiteral("Signaltöne"), page);
    Edit1 = new QLineEdit(page);
    Edit1->setMaxLength(255);
    BitBtn3 = new QPushButton(QStringLiteral("&Durchsuchen"), page);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrm_Einstellungen::BitBtn3Click);
    Edit2 = new QLineEdit(page);
    // Read-only: it only shows the settings file's path.
    Edit2->setReadOnly(true);

    auto* folder = new QHBoxLayout;
    folder->addWidget(Edit1, 1);
    folder->addWidget(BitBtn3);
    auto* v = new QVBoxLayout(page);
    v->addWidget(CheckBox1);
    v->addWidget(CheckBox2);
    v->addSpacing(8);
    v->addWidget(new QLabel(QStringLiteral("Austauschverzeichnis"), page));
    v->addLayout(folder);
    v->addWidget(new QLabel(QStringLiteral("Konfigurations-Datei"), page));
    v->addWidget(Edit2);
    v->addStretch();
    return page;
}

int Tfrm_Einstellungen::exec_with(bool black_white) {
    FormShow(black_white);
    // Widgets are filled before adjustSize, so the size fits their contents; the dialog is then
    // centred on the parent's geometry.
    adjustSize();
    if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
    return exec();
}

void Tfrm_Einstellungen::FormShow(bool black_white) {
    black_white_ = black_white;
    PageControl1->setCurrentIndex(0);
    MaskEdit1->setText(settings_.text(kController, "MMSI"));
    CheckBox3->setChecked(settings_.flag(kController, "GPS"));
    // The colour comes from the caller's current mode, not from Settings.
    RadioGroup1->button(black_white ? 1 : 0)->setChecked(true);
    SpinEdit1->setValue(settings_.integer(kController, "UTC"));
    const int variant = settings_.integer(kController, "Version");
    // The last item whose code matches the stored Version is selected; if none matches, the
    // selection stays as it was.
    for (int i = 0; i < ComboBox1->count(); ++i)
        if (code_of(ComboBox1->itemData(i).toString()) == variant) ComboBox1->setCurrentIndex(i);
    CheckBox1->setChecked(settings_.flag(kController, "KEYBEEP"));
    CheckBox2->setChecked(settings_.flag(kController, "OTHERBEEP"));
    Edit1->setText(settings_.text(kComputer, "RirezPath"));
    Edit2->setText(settings_.path());
    Edit2->setToolTip(settings_.path());
    // A cursor at 0 keeps the start of a long path visible.
    Edit2->setCursorPosition(0);
}

QString Tfrm_Einstellungen::ask_exchange_file(const QString& start_folder) {
    return choose_exchange_file(this, start_folder, QString::fromLatin1(kExchangeFileName));
}

void Tfrm_Einstellungen::BitBtn3Click() {
    const QString file = ask_exchange_file(trim_blanks(Edit1->text()));
    if (file.isEmpty()) return;
    // Only the chosen file's folder is kept, with a trailing slash.
    Edit1->setText(QFileInfo(file).absolutePath() + '/');
}

void Tfrm_Einstellungen::BitBtn1Click() {
    // A station without its nine digits would answer to all-ships calls only, or to nothing.
    if (!mmsi_complete(*MaskEdit1)) {
        // With an incomplete MMSI, nothing is saved and the dialog stays open on the controller
        // page with the field focused.
        PageControl1->setCurrentIndex(0);
        MaskEdit1->setFocus();
        return;
    }
    settings_.set_int(kController, "Version", code_of(ComboBox1->currentData().toString()));
    QString folder = trim_blanks(Edit1->text());
    // A non-empty folder always ends in '/'; an empty one stays empty.
    if (!folder.isEmpty() && !folder.endsWith('/')) folder += '/';
    settings_.store_text(kComputer, "RirezPath", folder);
    settings_.set_text(kController, "MMSI", trim_blanks(MaskEdit1->text()));
    settings_.store_flag(kController, "KEYBEEP", CheckBox1->isChecked());
    settings_.store_flag(kController, "OTHERBEEP", CheckBox2->isChecked());
    settings_.set_flag(kController, "GPS", CheckBox3->isChecked());
    settings_.store_int(kController, "UTC", SpinEdit1->value());
    // Any id other than 1, including no checked button (−1), stores 0, which is yellow.
    const int colour = RadioGroup1->checkedId() == 1 ? 1 : 0;
    settings_.store_int(kController, "COLOR", colour);
    // Updated only on OK, so the caller can read the new mode after exec returns.
    black_white_ = colour == 1;
    accept();
}

}  // namespace navlo::auklet
