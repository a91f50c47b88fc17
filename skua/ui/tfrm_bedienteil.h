// The settings dialog of the external control panel: the port ("None",
// "COM1".."COM4", kept in the device state) and the line settings (kept in
// the station settings). "&Test" tries the panel in the test window.
#pragma once

#include "device/panel_link.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace navlo::skua {

class Tfrm_bedienteil : public QDialog {
    Q_OBJECT
public:
    // `port` is the device state's panel port.
    Tfrm_bedienteil(Settings& settings, std::uint8_t& port, bool english, QWidget* parent = nullptr);

    // Opens the test window for a port and line settings; tests put their own here.
    std::function<void(int port, const PanelLineSettings& line)> open_test;

    PanelLineSettings line() const;
    int chosen_port() const;

    // For tests: the controls by what they stand for.
    QComboBox* port_list() const { return port_list_; }
    QCheckBox* dtr() const { return dtr_; }
    QCheckBox* rts() const { return rts_; }
    QCheckBox* xon() const { return xon_; }
    QCheckBox* version_16() const { return v16_; }
    QPushButton* button(const QString& text_without_ampersand) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void store();
    void defaults();

    Settings& settings_;
    std::uint8_t& port_;
    QComboBox* port_list_;
    QCheckBox *dtr_, *rts_, *xon_, *v16_;
};

}  // namespace navlo::skua
