// The settings dialog "Einstellungen": own MMSI and ATIS, UTC offset, GPS,
// power at start, tones, reception of all-station calls and the exchange
// directory. One dialog for every trainer; their differences come in
// SysDialogOptions.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

#include "device/files.h"
#include <functional>

class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace navlo {

class Settings;

// The dialog page a trainer's own check box stands on.
enum class SysPage { Controller, Computer };

// A trainer's own check box, kept in section/key: in the "Optionen" frame of
// the controller page, or below the tone options of the computer page.
struct SysOption {
    QString caption;
    QString section;
    QString key;
    QStringList clears = {};   // keys of other options (same section) cleared and disabled while this one is checked
    SysPage page = SysPage::Controller;
};

struct SysDialogOptions {
    QString help_folder = QStringLiteral("GANNET");
    bool has_atis = true;
    bool check_writable = true;                 // a file must be creatable in the exchange directory
    QVector<SysOption> extra_options;
    std::function<bool()> confirm_sound_card;   // empty: the sound card is always accepted
    QString sound_card_failure_message;         // shown when the confirmation fails; empty: silent
    // The exchange directory used while none is set (the trainer's start uses the same).
    QString exchange_fallback = settings_folder();
};

class Tfrm_sys : public QDialog {
    Q_OBJECT
public:
    Tfrm_sys(Settings& settings, SysDialogOptions options, QWidget* parent = nullptr);

    // Fills the controls and runs the dialog modally. On Accepted the values
    // are stored; the caller then reopens the exchange channel.
    int exec_with(const QString& active_exchange_file);
    // Fills the controls from memory and the file; exec_with() calls it.
    void FormShow(const QString& active_exchange_file);

    // Controls (public so that the trainers' tests can drive the dialog).
    QTabWidget* PageControl1;
    QCheckBox* CheckBox_GPS;
    QLineEdit* MaskEdit_MMSI;
    QLabel* Label_ATIS;
    QLineEdit* Edit_ATIS;
    QSpinBox* SpinEdit_UTC;
    QCheckBox* CheckBox_PowerOn;
    QGroupBox* GroupBox_Optionen;
    QVector<QCheckBox*> CheckBox_Options;   // one per SysDialogOptions::extra_options, in their order
    QCheckBox* CheckBox_KeyClick;
    QCheckBox* CheckBox_OtherClick;
    QCheckBox* CheckBox_RX_AC;
    QCheckBox* CheckBox_SoundCard;
    QLineEdit* Edit_Rirez;
    QPushButton* Button_Suchen;
    QLineEdit* Panel_Austauschdatei;
    QLineEdit* Panel_Startverzeichnis;
    QPushButton* Button_OK;
    QPushButton* Button_Abbruch;
    QPushButton* Button_Hilfe;

public slots:
    void Button_OKClick();
    void Button_HilfeClick();
    void Button_SuchenClick();
    void Edit_RirezChange();

    void done(int result) override;   // every way of closing passes here

protected:
    // The folder chosen in the "&Suchen" dialog (an empty or new one too),
    // empty when cancelled. Tests override it so that no dialog blocks.
    virtual QString ask_exchange_folder(const QString& start_folder);

private:
    QWidget* make_controller_page();
    QWidget* make_computer_page();
    // The check boxes of extra_options that stand on `page`.
    void add_option_boxes(SysPage page, QWidget* parent, QBoxLayout* layout);
    bool field_length_ok(QLineEdit* field, int length);
    void apply_option_clears();
    QString checked_exchange_directory();

    Settings& settings_;
    SysDialogOptions options_;
};

}  // namespace navlo
