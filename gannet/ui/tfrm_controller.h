// The device window: the HZ9's front panel picture with its keys, knobs
// and display. Mouse and keyboard become key codes and commands for the
// device engine, which it owns and starts at its first showing.
#pragma once

#include "device/hz9_device.h"
#include "hz9_display_renderer.h"
#include "ui/held_keys.h"

#include <QImage>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTimer>
#include <functional>
#include <memory>

class QLabel;

namespace navlo::gannet {

class PanelWidget;

class Tfrm_controller : public QMdiSubWindow {
    Q_OBJECT
public:
    static constexpr int kDisplayWidth = Hz9DisplayRenderer::kWidth, kDisplayHeight = Hz9DisplayRenderer::kHeight;

    Tfrm_controller(DeviceHost& host, Settings& settings, CallLists& lists, ExchangeChannel& channel, TextOutput& text,
                    std::function<QString()> exchange_directory, QWidget* parent = nullptr);
    ~Tfrm_controller() override;

    Hz9Device& device() { return *device_; }
    const Hz9Device& device() const { return *device_; }
    bool device_on() const { return device_->device_on(); }
    int channel_mode() const { return device_->channel_mode(); }
    bool engine_running() const { return device_->running(); }
    // Asks the engine to end; engineFinished follows when it has returned.
    void stop_engine() { device_->set_closing(); }

    // Starts the fast timer and runs the device until the program closes.
    // Called once, 100 ms after the window was first shown; not at all when
    // the program is closing by then.
    void start_device();
    // The fast timer's work: keyboard releases that are now certain, then the device's tick.
    void tick();

    // The drawn display at its design size.
    QImage display_image() const { return renderer_.render(*device_); }
    void set_black_white(bool on) { device_->set_black_white(on); }
    bool black_white() const { return device_->background() == Hz9Device::Background::White; }
    void set_developer_mode(bool on);
    bool developer_mode() const { return developer_mode_; }

    PanelWidget* panel() const { return panel_; }

signals:
    void engineStarted();
    void engineFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    DeviceHost& host_;
    std::unique_ptr<Hz9Device> device_;
    Hz9DisplayRenderer renderer_;
    PanelWidget* panel_;
    QTimer fast_timer_;
    QTimer slow_timer_;
    std::function<QString()> exchange_directory_;
    bool started_ = false;
    bool developer_mode_ = false;
    friend class PanelWidget;
};

// The panel picture and its input. Public so tests can send it events.
class PanelWidget : public QWidget {
    Q_OBJECT
public:
    explicit PanelWidget(Tfrm_controller& owner);

    QLabel* developer_label() const { return dev_label_; }
    // Applies the keyboard releases whose grace time ran out (all of them with `all`).
    void apply_releases(bool all = false);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum class Turning { None, Channel, Squelch, Volume };
    double pointer_angle(const QPoint& pos, const QRect& knob) const;
    void draw_knob(class QPainter& p, const QRect& region, int value, int lo, int hi) const;
    void draw_fallback_panel(QPainter& p) const;
    void key_released(int qt_key);

    Tfrm_controller& owner_;
    Hz9Device& dev_;
    HeldKeys held_keys_;
    QImage panel_picture_;
    QPixmap scaled_panel_;   // the picture at the current size, scaled once per size
    std::map<PanelKey, QImage> pressed_pictures_;
    QLabel* dev_label_;
    Turning turning_ = Turning::None;
    bool knob_pushed_ = false;
    int shown_channel_knob_ = 0;
};

}  // namespace navlo::gannet
