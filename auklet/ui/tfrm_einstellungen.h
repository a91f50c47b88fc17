// The auklet's settings dialog "Einstellungen": own MMSI, GPS, display
// colour, UTC difference and radio variant on page "Controller"; tones, the
// exchange directory and the settings file on page "Computer".
#pragma once

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace navlo {
class Settings;
}

namespace navlo::auklet {

class Tfrm_Einstellungen : public QDialog {
    Q_OBJECT
public:
    // `open_reset` runs the reset dialog ("Reset" button).
    Tfrm_Einstellungen(Settings& settings, std::function<void()> open_reset, QWidget* parent = nullptr);

    // Fills the controls (`black_white`: the "S/W" item is checked) and runs
    // the dialog. On Accepted the values are stored and black_white() tells
    // the colour chosen.
    int exec_with(bool black_white);
    void FormShow(bool black_white);
    bool black_white() const { return black_white_; }

    QTabWidget* PageControl1;
    QLineEdit* MaskEdit1;         // MMSI
    QCheckBox* CheckBox3;         // GPS vorhanden
    QButtonGroup* RadioGroup1;    // Display-Farbe: 0 gelb, 1 weiß
    QRadioButton* RadioButton_gelb;
    QRadioButton* RadioButton_weiss;
    QSpinBox* SpinEdit1;          // UTC difference
    QComboBox* ComboBox1;         // Controller-Version
    QPushButton* BitBtn4;         // Reset
    QCheckBox* CheckBox1;         // Tastentöne
    QCheckBox* CheckBox2;         // Signaltöne
    QLineEdit* Edit1;             // Austauschverzeichnis
    QPushButton* BitBtn3;         // Durchsuchen
    QLineEdit* Edit2;             // Konfigurations-Datei
    QPushButton* BitBtn1;         // OK
    QPushButton* BitBtn2;         // Abbrechen

public slots:
    void BitBtn1Click();
    void BitBtn3Click();

protected:
    // The exchange file chosen in a file dialog; empty when cancelled.
    // Tests override it so that no dialog blocks.
    virtual QString ask_exchange_file(const QString& start_folder);

private:
    QWidget* make_controller_page();
    QWidget* make_computer_page();

    Settings& settings_;
    std::function<void()> open_reset_;
    bool black_white_ = false;
};

}  // namespace navlo::auklet
