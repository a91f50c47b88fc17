/*
 * Shows and edits the external panel's port and line settings. It reads the line settings from the
 * station settings and the port from the device state's byte, which it holds by reference. Nothing
 * is written until OK, which stores both; Abort leaves them as they were. The port list index is
 * the port number itself, with 0 for "None". Test passes the unsaved choices to `open_test`, so a
 * line can be tried before it is kept.
 */
#include "tfrm_bedienteil.h"

#include "device/skua_settings.h"
#include "skua_menus.h"
#include "tfrm_bedienteil_test.h"
#include "ui/help_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace navlo::skua {

namespace {
constexpr Caption kTitle{"Einstellungen externes Bedienteil", "Controllpanel-settings"};
constexpr Caption kPort{"COM-Port", "COM Port"};
constexpr Caption kHelp{"&Hilfe", "&Help"};
constexpr Caption kDefault{"Standard", "Default"};
constexpr Caption kAbort{"Abbrechen", "Abort"};
}  // namespace

Tfrm_bedienteil::Tfrm_bedienteil(Settings& settings, std::uint8_t& port, bool english, QWidget* parent)
    : QDialog(parent), settings_(settings), port_(port) {
    setObjectName(QStringLiteral("Tfrm_bedienteil"));
    setWindowTitle(kTitle.text(english));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    port_list_ = new QComboBox(this);
    port_list_->addItems({QStringLiteral("None"), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                          QStringLiteral("COM4")});
    // A stored port above kSerialPorts opens the list at "None" (index 0) rather than at an index
    // past the end.
    port_list_->setCurrentIndex(port <= kSerialPorts ? port : 0);
    const PanelLineSettings stored = panel_line_settings(settings);
    // Each box is created with the dialog as parent, so Qt deletes it together with the dialog.
    auto check = [this](const char* text, bool on) {
        auto* box = new QCheckBox(QString::fromLatin1(text), this);
        box->setChecked(on);
        return box;
    };
    dtr_ = check("DTRFlowControl", stored.dtr);
    rts_ = check("RTSFlowControl", stored.rts);
    xon_ = check("XONFlowControl", stored.xon);
    v16_ = check("Bedienteil Ver. 1.6", stored.version_16);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* test = new QPushButton(QStringLiteral("&Test"), this);
    auto* standard = new QPushButton(kDefault.text(english), this);
    auto* help = new QPushButton(kHelp.text(english), this);
    auto* abort = new QPushButton(kAbort.text(english), this);
    ok->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(kPort.text(english), this), 0, 0);
    grid->addWidget(port_list_, 1, 0);
    grid->addWidget(dtr_, 2, 0);
    grid->addWidget(rts_, 3, 0);
    grid->addWidget(xon_, 4, 0);
    grid->addWidget(v16_, 5, 0);
    int row = 0;
    // The five buttons stack down column 1 in rows 0 to 4, in this order, beside the port controls
    // in column 0.
    for (QPushButton* b : {ok, test, standard, help, abort}) grid->addWidget(b, row++, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // By default the test window runs modally on the stack; its port is closed again when it
    // hides, before `exec` returns.
    open_test = [this](int chosen, const PanelLineSettings& line) {
        Tfrm_bedienteil_test window(settings_, chosen, line, this);
        window.exec();
    };
    connect(ok, &QPushButton::clicked, this, [this] {
        store();
        accept();
    });
    connect(test, &QPushButton::clicked, this, [this] {
        // With "None" there is no port to open, so Test does nothing; the check boxes go over as
        // they stand, saved or not.
        if (chosen_port() > 0) open_test(chosen_port(), line());
    });
    connect(standard, &QPushButton::clicked, this, &Tfrm_bedienteil::defaults);
    connect(help, &QPushButton::clicked, this,
            [this] { show_help_page(this, QString::fromLatin1(kHelpFolder), QStringLiteral("Bedienteil")); });
    connect(abort, &QPushButton::clicked, this, &QDialog::reject);
}

PanelLineSettings Tfrm_bedienteil::line() const {
    return {dtr_->isChecked(), rts_->isChecked(), xon_->isChecked(), v16_->isChecked()};
}

int Tfrm_bedienteil::chosen_port() const { return port_list_->currentIndex(); }

QPushButton* Tfrm_bedienteil::button(const QString& text) const {
    // Compares captions with mnemonic ampersands removed, so "&Hilfe" matches "Hilfe". It returns
    // the first match in findChildren order, or nullptr if none matches.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (QString(b->text()).remove('&') == text) return b;
    return nullptr;
}

void Tfrm_bedienteil::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs after the base handler, once the fixed-size layout has given the dialog its size.
    centre_on_screen(*this);
}

void Tfrm_bedienteil::store() {
    // The index is 0 to 4 here, so it fits the byte, which is written straight into the device
    // state.
    port_ = std::uint8_t(chosen_port());
    store_panel_line_settings(settings_, line());
}

// Resets only the three handshakes; the port and the version 1.6 box keep their values and the
// port list just takes focus.
void Tfrm_bedienteil::defaults() {
    dtr_->setChecked(false);
    rts_->setChecked(true);
    xon_->setChecked(false);
    port_list_->setFocus();
}

}  // namespace navlo::skua
