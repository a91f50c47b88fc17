// The controller window: the skua device as the program draws it (panel,
// display, sixteen keys) in a child window of fixed size. Mouse and keyboard
// become keys in the engine's queue; a single-shot timer starts the engine.
#pragma once

#include "controller_painter.h"
#include "device/panel_link.h"
#include "ui/held_keys.h"

#include <QMdiSubWindow>
#include <QTimer>
#include <functional>

namespace navlo {
class Settings;
}

namespace navlo::skua {

class ControllerPanel;

class Tfrm_controller : public QMdiSubWindow {
    Q_OBJECT
public:
    // `clear_text` empties the plain-text window (F7).
    Tfrm_controller(SkuaDevice& device, DeviceHost& host, Settings& settings, std::function<void()> clear_text,
                    QWidget* parent = nullptr);
    ~Tfrm_controller() override;

    SkuaDevice& device() { return device_; }
    ControllerPanel* panel() const { return panel_; }
    bool engine_running() const { return device_.running(); }
    // The engine returns at its next wait; engineFinished follows.
    void stop_engine() { device_.request_quit(); }
    // Runs the engine until the program closes; not at all once closing.
    void start_device();

    const ControllerLook& look() const;
    void set_three_d(bool on);
    // The link to the external control panel; init_extern gives it the
    // port of the device state and the line settings of the station.
    PanelLink& panel_link() { return *panel_link_; }
    void init_extern();
    // "FENSTER"/"CONTROLERT" and "CONTROLERL", in memory, at program end.
    void save_placement();
    // Keyboard releases whose grace time ran out; the frame's tone tick calls
    // it. True while other releases still wait.
    bool apply_releases(bool all = false);
    // The engine's model changed: repaints what differs from what is shown.
    void model_changed();

signals:
    void engineStarted();
    void engineFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    SkuaDevice& device_;
    Settings& settings_;
    ControllerPanel* panel_;
    PanelLink* panel_link_;
    QTimer start_timer_;
    bool started_ = false;
};

// The drawn device and its input; public so tests can send it events and render it.
class ControllerPanel : public QWidget {
    Q_OBJECT
public:
    ControllerPanel(SkuaDevice& device, DeviceHost& host, ControllerLook look, std::function<void()> clear_text,
                    QWidget* parent);

    const ControllerLook& look() const { return look_; }
    void set_look(const ControllerLook& look);
    const ControllerFace& shown() const { return shown_; }
    void model_changed();
    bool apply_releases(bool all);

signals:
    // A computer key is down: its release is timed by the tick.
    void keyHeld();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void press(int code);
    void release(int code);

    SkuaDevice& device_;
    ControllerLook look_;
    ControllerFace shown_;
    HeldKeys held_keys_;
    std::function<void()> clear_text_;
};

}  // namespace navlo::skua
