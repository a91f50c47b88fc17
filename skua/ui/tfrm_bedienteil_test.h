// The panel test window "Bedienteil-Test": opens the port while it is shown,
// sends the two display lines whenever they change, blinks the panel's
// display on request and shows the keys it receives and the line errors.
#pragma once

#include "device/panel_link.h"

#include <QDialog>
#include <QTimer>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace navlo::skua {

// Both panel dialogs open in the middle of the screen.
void centre_on_screen(QWidget& w);

class Tfrm_bedienteil_test : public QDialog {
    Q_OBJECT
public:
    Tfrm_bedienteil_test(const Settings& settings, int port, const PanelLineSettings& line, QWidget* parent = nullptr);

    TSerial& serial() { return serial_; }
    int errors() const { return errors_; }
    QLineEdit* line1() const { return line1_; }
    QLineEdit* line2() const { return line2_; }
    QCheckBox* blinks() const { return blinks_; }
    QLabel* keys() const { return keys_; }
    QLabel* error_label() const { return error_label_; }
    // One step of the blink timer.
    void blink();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void activate();
    void send_lines();
    void show_errors();

    TSerial serial_;
    int port_;
    PanelLineSettings line_;
    BaudRate rate_;
    QLineEdit *line1_, *line2_;
    QCheckBox* blinks_;
    QLabel *keys_, *error_label_;
    QTimer blink_timer_;
    bool dark_ = false;
    int errors_ = 0;
};

}  // namespace navlo::skua
