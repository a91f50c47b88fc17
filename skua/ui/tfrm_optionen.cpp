/*
 * Builds a two-tab dialog from a SkuaOptions value and reads one back. The constructor creates the
 * controls, then loads each field into them, and options() turns the controls' state back into
 * fields. Radio choices live in QButtonGroups whose button ids carry the stored numbers, so both
 * loading and reading are id lookups. The Help button asks help_topic() when it is pressed, so the
 * page shown follows the open tab.
 */
#include "tfrm_optionen.h"

#include "device/skua_settings.h"
#include "skua_menus.h"
#include "ui/help_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace navlo::skua {

namespace {

// A group of radio buttons with ids; returns the button group.
QButtonGroup* choice_group(QGroupBox* box, std::initializer_list<std::pair<QString, int>> choices) {
    // The group is parented to the box, so Qt deletes it with the box, and the layout becomes the
    // box's own. Buttons in a QButtonGroup are exclusive by default, so at most one id is checked
    // at a time.
    auto* group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    for (const auto& [text, id] : choices) {
        auto* b = new QRadioButton(text, box);
        group->addButton(b, id);
        layout->addWidget(b);
    }
    return group;
}

// An id that has no button leaves every button in the group unchecked. options() then sees
// checkedId() == -1 and falls back to its default for that field.
void choose(QButtonGroup* group, int id) {
    if (QAbstractButton* b = group->button(id)) b->setChecked(true);
}

// The literals hold UTF-8 escape bytes, and fromUtf8 reads them as encoded characters.
QString u(const char* s) { return QString::fromUtf8(s); }

}  // namespace

Tfrm_optionen::Tfrm_optionen(const SkuaOptions& o, bool english, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Tfrm_optionen"));
    setWindowTitle(english ? QStringLiteral("Programm settings") : QStringLiteral("Programm-Einstellungen"));
    // Each caption pair goes to Caption::text with the flag, so one call site serves both
    // languages.
    auto tr = [english](const Caption& c) { return c.text(english); };
    pages_ = new QTabWidget(this);

    // ---- Controller ----
    auto* controller = new QWidget(pages_);
    auto* cl = new QVBoxLayout(controller);
    gps_ = new QCheckBox(tr({"GPS an DSC-Controller angeschlossen", "GPS connectet to DSC-Controller"}), controller);
    cl->addWidget(gps_);
    auto* utc_row = new QHBoxLayout;
    utc_row->addWidget(new QLabel(tr({"Unterschied zw. lokaler Zeit und UTC:", "Difference between local Time and UTC"}), controller));
    utc_ = new QSpinBox(controller);
    // The range is set before setValue below, so a stored difference outside it is clamped: 30
    // shows as 23 and -40 as -23.
    utc_->setRange(-23, 23);
    utc_row->addWidget(utc_);
    utc_row->addStretch();
    cl->addLayout(utc_row);
    auto* channel_box = new QGroupBox(u("Controller steuert Funkger\xc3\xa4t"), controller);
    // Ids 1 to 4 are the stored channel_handling values, so a stored 0 or 5 matches no button.
    channel_ = choice_group(channel_box, {{u("Controller setzt den Funkkanal"), 1},
                                          {u("Controller fordert zum Setzen des Kanals auf"), 2},
                                          {u("Controller sendet einfach"), 3},
                                          {u("Controller sendet einfach mit Fehlermeldung"), 4}});
    cl->addWidget(channel_box);
    auto* version_box = new QGroupBox(QStringLiteral("Controller-Version"), controller);
    version_ = choice_group(version_box, {{tr({"alte Version", "old Version"}), 0}, {tr({"neue Version", "new Version"}), 1}});
    cl->addWidget(version_box);
    hardware_key_ = new QCheckBox(tr({"Hardkey zum l\xc3\xb6schen der MMSI vorhanden", "Hardkey for resetting the MMSI"}), controller);
    cl->addWidget(hardware_key_);
    cl->addStretch();
    pages_->addTab(controller, QStringLiteral("Controller"));

    // ---- Computer ----
    auto* computer = new QWidget(pages_);
    auto* pl = new QVBoxLayout(computer);
    language_box_ = new QGroupBox(QStringLiteral("Klartext-Sprache"), computer);
    language_ = choice_group(language_box_, {{QStringLiteral("Deutsch"), 1}, {QStringLiteral("Englisch"), 2}});
    language_box_->setVisible(!english);   // English captions force English plain text
    pl->addWidget(language_box_);
    tones_ = new QCheckBox(tr({"T\xc3\xb6ne erzeugen", "create sound"}), computer);
    pl->addWidget(tones_);
    auto* colours_box = new QGroupBox(tr({"Farben", "color"}), computer);
    colours_ = choice_group(colours_box, {{QStringLiteral("Standard"), 1}, {QStringLiteral("High-Color"), 0}});
    pl->addWidget(colours_box);
    auto* keys_box = new QGroupBox(tr({"Tasten", "keys"}), computer);
    keys_ = choice_group(keys_box, {{QStringLiteral("Windows (3D)"), 1}, {QStringLiteral("Folientasten (2D)"), 0}});
    pl->addWidget(keys_box);
    pl->addStretch();
    pages_->addTab(computer, tr({"Computer-Umgebung", "Computer"}));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr({"Cancel", "Abort"}), QDialogButtonBox::RejectRole);
    QPushButton* help = buttons->addButton(tr({"&Hilfe", "&Help"}), QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // help_topic() is read inside the lambda, so the page matches the tab that is open when Help
    // is pressed, not the one open when the dialog was built.
    connect(help, &QPushButton::clicked, this,
            [this] { show_help_page(this, QString::fromLatin1(kHelpFolder), help_topic()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);

    // Loading runs only after all controls exist, because choose() needs the groups already built.
    gps_->setChecked(o.gps);
    utc_->setValue(o.utc_difference);
    choose(channel_, o.channel_handling);
    // Any non-zero version selects id 1.
    choose(version_, o.controller_version ? 1 : 0);
    hardware_key_->setChecked(o.hardware_key);
    // Every value except 1 selects English, so 0 and 3 both show as id 2.
    choose(language_, o.text_language == 1 ? 1 : 2);
    tones_->setChecked(o.tones);
    choose(colours_, o.standard_colours ? 1 : 0);
    choose(keys_, o.three_d ? 1 : 0);
}

SkuaOptions Tfrm_optionen::options() const {
    SkuaOptions o;
    o.gps = gps_->isChecked();
    o.utc_difference = utc_->value();
    // With no channel button checked, checkedId() is -1, which max turns into 1. Ids 1 to 4 pass
    // through unchanged.
    o.channel_handling = std::max(1, channel_->checkedId());
    // Only id 0 yields the old version. The -1 from an empty group yields 1, the same as the
    // struct's default.
    o.controller_version = version_->checkedId() == 0 ? 0 : 1;
    o.hardware_key = hardware_key_->isChecked();
    // The language box may be hidden, but its group still holds the loaded choice, so the stored
    // value survives the round trip.
    o.text_language = language_->checkedId() == 1 ? 1 : 2;
    o.tones = tones_->isChecked();
    // The -1 from an empty group is not 0, so standard colours, and 3D keys on the next line, come
    // out true.
    o.standard_colours = colours_->checkedId() != 0;
    o.three_d = keys_->checkedId() != 0;
    return o;
}

QString Tfrm_optionen::help_topic() const {
    // Index 0 is the "Controller" page, which was added first; any other index means the Computer
    // page.
    return pages_->currentIndex() == 0 ? QStringLiteral("Controller-Optionen") : QStringLiteral("Computer-Optionen");
}

}  // namespace navlo::skua
