// The device window: the HZ9's front panel. For now it shows the panel with
// its display window; keys, knobs and the device engine join it later.
#pragma once

#include <QImage>
#include <QMdiSubWindow>

namespace navlo {
class Settings;
}

namespace navlo::gannet {

class Tfrm_controller : public QMdiSubWindow {
    Q_OBJECT
public:
    static constexpr int kDisplayWidth = 321, kDisplayHeight = 177;
    static constexpr QColor kAmber{213, 177, 0};

    Tfrm_controller(Settings& settings, QWidget* parent = nullptr);

    bool device_on() const { return device_on_; }
    int channel_mode() const;
    // True while the device engine runs; the frame waits for it before saving.
    bool engine_running() const { return false; }

    // The drawn display at its design size.
    QImage display_image() const;
    void set_black_white(bool on);
    bool black_white() const { return black_white_; }
    void set_developer_mode(bool on) { developer_mode_ = on; }
    bool developer_mode() const { return developer_mode_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Settings& settings_;
    bool device_on_;
    bool black_white_ = false;
    bool developer_mode_ = false;
};

}  // namespace navlo::gannet
