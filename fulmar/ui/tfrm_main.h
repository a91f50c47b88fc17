// Fulmar's frame window: holds the controller, the radio and the plain-text
// window, owns the settings, the instance lock, the exchange channel and the
// engine, and offers the menus, including the practice menus "Rufe" and
// "Antworten" that inject calls without a second station.
#pragma once

#include "device/exchange.h"
#include "device/instance_lock.h"
#include "device/practice_call_builder.h"
#include "device/settings.h"
#include "ui/frame_close.h"
#include "device/variant.h"
#include "device/vhf_engine.h"

#include <QMainWindow>
#include <QMap>
#include <QTimer>
#include <functional>
#include <memory>

class QAction;
class QMdiArea;
class QMenu;

namespace navlo {
class Tfrm_text;
}

namespace navlo::fulmar {

class DeviceSubWindow;

class FrameExtension;
class Tfrm_Main;

// How a trainer makes its two device windows (fulmar's by default); `reduced`
// asks for the 80 % layout of small or high-resolution screens. A trainer may
// add its own windows and menus to the frame.
struct WindowMakers {
    std::function<DeviceSubWindow*(VhfEngine&, bool reduced)> controller;
    std::function<DeviceSubWindow*(VhfEngine&, bool reduced)> radio;
    std::function<std::unique_ptr<FrameExtension>(Tfrm_Main&)> extension = {};
};
WindowMakers fulmar_window_makers();

class Tfrm_Main : public QMainWindow {
    Q_OBJECT
public:
    Tfrm_Main(const Variant& variant, InstanceLock lock, QString settings_folder, DeviceHost& host,
              const WindowMakers& makers = fulmar_window_makers(), QWidget* parent = nullptr);
    ~Tfrm_Main() override;

    // Menu entries by path without '&', e.g. "Rufe/Individual call/Routine"; nullptr when unknown.
    QAction* action(const QString& path) const;
    QMenu* menu(const QString& title) const;

    void inject_practice_call(PracticeCall kind);
    void inject_practice_answer(PracticeAnswer kind);
    // The special functions' pictures without the file dialog: the display
    // framed in a bitmap 5 pixels larger.
    QImage framed_controller() const;
    QImage framed_radio() const;

    Settings& settings() { return settings_; }
    CallLists& lists() { return engine_.lists(); }
    ExchangeChannel& channel() { return channel_; }
    VhfEngine& engine() { return engine_; }
    DeviceSubWindow& controller() { return *controller_; }
    DeviceSubWindow& radio() { return *radio_; }
    Tfrm_text& text_window() { return *text_; }
    QMdiArea& mdi_area() { return *mdi_; }
    const QString& settings_folder() const { return settings_folder_; }
    // Adds an item to a menu of the bar (path without '&' afterwards reaches it through action()).
    QAction* add_menu_action(QMenu* menu, const QString& path);
    FrameExtension* extension() { return extension_.get(); }
    QChar instance_digit() const { return lock_.digit(); }
    QString exchange_directory() const;
    bool closing() const { return close_.closing(); }
    bool finished() const { return close_.finished(); }
    bool sound_card() const { return settings_.flag("Computer", "SoundCard"); }

    // Runs the engine until the program closes (the program starts it once
    // the frame is shown; tests call it with their host's script).
    void start_engine();
    bool engine_running() const { return engine_.running(); }
    // Ends the program in whatever state the engine is: "Beenden", the
    // frame's close button and the termination signals all end here.
    void request_close();

    // What the sound-card confirmation and the help pages use; tests replace them.
    void set_sound_card_check(std::function<bool()> check) { sound_card_check_ = std::move(check); }
    void set_help_opener(std::function<bool(const QString&)> opener) { help_opener_ = std::move(opener); }
    void open_settings_dialog();
    // The start-up picture is gone (the program reports it).
    void splash_closed();
    // The engine's displays changed (the host reports it): both windows repaint.
    void redraw_displays();

signals:
    void engineStarted();
    // State is saved and the instance released: the program may end.
    void programEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build_menus();
    void update_caption();
    void place_children();
    void reset_windows();   // "Zurücksetzen": the device windows at their first places
    void show_child(QWidget* child);
    // Offers to save a framed display picture as a bitmap.
    void save_display(const std::function<QImage()>& framed, const QString& title, const QString& name);
    void save_state();
    void finish_saving();   // saves, releases the instance and reports the end

    const Variant& variant_;
    InstanceLock lock_;
    QString settings_folder_;
    DeviceHost& host_;
    Settings settings_;
    ExchangeChannel channel_;
    VhfEngine engine_;
    QMdiArea* mdi_;
    DeviceSubWindow* controller_;
    DeviceSubWindow* radio_;
    Tfrm_text* text_;
    QTimer fast_timer_;
    QMap<QString, QAction*> actions_;
    std::function<bool()> sound_card_check_;
    std::function<bool(const QString&)> help_opener_;
    std::unique_ptr<FrameExtension> extension_;
    FrameClose close_;
};

}  // namespace navlo::fulmar
