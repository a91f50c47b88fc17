// The gannet's frame window: holds the device window and the plain-text
// window, owns the settings, the call lists, the instance lock and the
// exchange channel, and offers the menus, including the practice menus
// "Rufe" and "Antworten" that inject calls without a second station.
#pragma once

#include "device/call_lists.h"
#include "device/device_host.h"
#include "device/exchange.h"
#include "device/instance_lock.h"
#include "device/position_builder.h"
#include "device/practice_calls.h"
#include "device/settings.h"
#include "ui/frame_close.h"

#include <QMainWindow>
#include <QMap>
#include <functional>

class QAction;
class QMdiArea;
class QMenu;

namespace navlo {
class Tfrm_text;
}

namespace navlo::gannet {

class Tfrm_controller;

inline const char* const kVersion = "1.13";
inline const char* const kCallMemoryName = "DSCGannetCT.00";
inline const char* const kExchangeFileName = "RIREZ5.DAT";

class Tfrm_Main : public QMainWindow {
    Q_OBJECT
public:
    Tfrm_Main(InstanceLock lock, QString settings_folder, DeviceHost& host, QWidget* parent = nullptr);
    ~Tfrm_Main() override;

    // Menu entries by path, e.g. "Rufe/Individual call/Routine"; nullptr when unknown.
    QAction* action(const QString& path) const;
    QMenu* menu(const QString& title) const;

    void inject_practice_call(PracticeCall kind);
    void inject_practice_answer(PracticeAnswer kind);
    // "Controller als BMP" without the file dialog.
    bool save_display_bmp(const QString& file) const;
    QImage framed_display(int width, int height, int offset) const;

    Settings& settings() { return settings_; }
    CallLists& lists() { return lists_; }
    ExchangeChannel& channel() { return channel_; }
    Tfrm_controller& controller() { return *controller_; }
    Tfrm_text& text_window() { return *text_; }
    QChar instance_digit() const { return lock_.digit(); }
    QString exchange_directory() const;
    bool closing() const { return close_.closing(); }
    bool finished() const { return close_.finished(); }
    // Ends the program in whatever state the device is: the frame's close
    // button, "Beenden" and the termination signals all end here. Modal
    // dialogs are cancelled, the device loop returns, state is saved and the
    // frame goes; one request is always enough.
    void request_close();

    // Sound files by name from the program folder (player 1).
    void sbeep(const QString& name);

    bool sound_card() const { return sound_card_; }

signals:
    // State is saved and the instance released: the program may end.
    void programEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Keys typed anywhere in the frame (the plain-text window, the work area)
    // go to the radio while no dialog or menu is open.

private:
    void finish_saving();   // saves, releases the instance and reports the end
    void place_window();
    void build_menus();
    void update_caption();
    void open_settings_dialog();
    void copy_display_to_clipboard();
    void save_display_dialog();
    bool save_state();
    bool practice_allowed() const;
    PracticeContext practice_context();

    InstanceLock lock_;
    QString settings_folder_;
    DeviceHost& host_;
    Settings settings_;
    CallLists lists_;
    ExchangeChannel channel_;
    PositionBuilder builder_;
    QMdiArea* mdi_;
    Tfrm_controller* controller_;
    Tfrm_text* text_;
    QMap<QString, QAction*> actions_;
    bool sound_card_ = false;
    FrameClose close_;
};

}  // namespace navlo::gannet
