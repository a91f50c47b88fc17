// The auklet's frame window: holds the device window "Controller" and the
// plain-text window, owns the instance lock and the station's settings,
// address book and call logs, and offers the menus, among them the practice
// menus "Rufe" and "Antworten" that inject calls without a second station.
#pragma once

#include "device/device_host.h"
#include "device/instance_lock.h"
#include "device/practice.h"
#include "device/station.h"
#include "ui/frame_close.h"

#include <QMainWindow>
#include <QMap>
#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace navlo {
class Tfrm_text;
}

namespace navlo::auklet {

class Tfrm_controller;

// "KV_icon.png" beside the program.
QPixmap program_icon();

class Tfrm_main : public QMainWindow {
    Q_OBJECT
public:
    Tfrm_main(InstanceLock lock, QString settings_folder, DeviceHost& host, QWidget* parent = nullptr);
    ~Tfrm_main() override;

    // Menu entries by path without '&', e.g. "Rufe/Individual Call/Routine", "Beenden"; nullptr when unknown.
    QAction* action(const QString& path) const;
    QMenu* menu(const QString& title) const;

    Station& station() { return station_; }
    Tfrm_controller& controller() { return *controller_; }
    Tfrm_text& text_window() { return *text_; }
    QMdiArea& area() { return *mdi_; }
    QChar instance_digit() const { return lock_.digit(); }

    // A practice item of "Rufe" or "Antworten".
    void inject(Practice kind);
    // Where "Routine" hands its call for the exchange file (while the
    // exchange directory exists); unset, the call goes nowhere.
    void set_routine_sink(std::function<void(const AukletCallRecord&)> sink) { routine_sink_ = std::move(sink); }

    void open_settings_dialog();
    // What follows the settings dialog, whichever button closed it.
    void after_settings_dialog();
    void open_reset_dialog();
    void set_default_arrangement();   // "Auf Standard setzen"
    void toggle_extras();             // Ctrl+Alt+E in the device window
    void set_black_white(bool on);
    bool black_white() const;
    bool extras_visible() const;
    // "Rufe" is enabled unless the channel group is ATIS.
    void refresh_rufe();
    bool noise_running() const;

    // "Beenden": asks, and on "Ja" ends the program.
    void ask_and_close();
    // Ends the program: saves, releases the instance and reports the end.
    void request_close();
    bool closing() const { return close_.closing(); }
    bool finished() const { return close_.finished(); }

signals:
    // State is saved and the instance released: the program may end.
    void programEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build_menus();
    void update_caption();
    void show_extras(bool on);
    void copy_display();
    void show_info();
    void toggle_black_white();
    void window_activated(QMdiSubWindow* window);
    void device_first_activation();
    // The exchange file in the configured folder, remembered to notice a change.
    void open_exchange();
    void text_first_activation();
    void finish_saving();

    InstanceLock lock_;
    QString settings_folder_;
    DeviceHost& host_;
    Station station_;
    QMdiArea* mdi_ = nullptr;
    Tfrm_controller* controller_ = nullptr;
    Tfrm_text* text_ = nullptr;
    QMenu* extras_ = nullptr;
    QMap<QString, QAction*> actions_;
    std::function<void(const AukletCallRecord&)> routine_sink_;
    QString exchange_folder_;
    bool device_activated_ = false;
    bool text_activated_ = false;
    FrameClose close_;
};

}  // namespace navlo::auklet
