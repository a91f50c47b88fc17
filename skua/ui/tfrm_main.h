// The skua frame "Navlo Skua": a multiple-document window holding the
// controller, the radio window and the plain-text window. It owns the
// station settings and the device engine, offers the practice menus, the
// window arrangement, the options dialog, help and info, sounds the alarm
// and the squelch noise on its 20 ms tick, and ends the program in order:
// the engine returns first, then everything is saved.
#pragma once

#include "device/settings.h"
#include "device/skua_device.h"
#include "device/skua_settings.h"
#include "device/tone_sequencer.h"
#include "tfrm_optionen.h"
#include "ui/frame_close.h"

#include <QMainWindow>
#include <QMap>
#include <functional>
#include <memory>

class QAction;
class QDialog;
class QMdiArea;
class QMenu;

namespace navlo {
class Tfrm_text;
}

namespace navlo::skua {

class Tfrm_controller;
class Tfrm_funkgeraet;

class Tfrm_main : public QMainWindow {
    Q_OBJECT
public:
    struct Start {
        QStringList parameters;   // the command line without the program's name
        SkuaFiles files;
        QString program_folder;   // where the help pages lie
    };
    Tfrm_main(Start start, DeviceHost& host, QWidget* parent = nullptr);
    ~Tfrm_main() override;

    // Menu entries by their captions without '&', e.g. "Rufe/special call/group"; nullptr when unknown.
    QAction* action(const QString& path) const;
    QMenu* menu(const QString& title) const;

    Settings& settings() { return settings_; }
    SkuaDevice& device() { return *device_; }
    Tfrm_controller& controller() { return *controller_; }
    Tfrm_funkgeraet& radio() { return *radio_; }
    Tfrm_text& text_window() { return *text_; }
    ToneSequencer& tones() { return *tones_; }
    bool english() const { return english_; }

    // The 20 ms tick: keyboard releases that are now certain, then the tones.
    // Returns the interval the tick needs next: slower while nothing waits or sounds.
    int tick();
    // The engine's display changed.
    void model_changed();

    // What the options dialog shows, and what OK does with its values.
    SkuaOptions current_options() const;
    void apply_options(const SkuaOptions& options);
    void arrange();
    // "&able" and "&unable" need a transmitted call to answer.
    void update_answer_items();

    // "Bedienteil": the panel settings dialog, then the link opened with the
    // chosen port ("None" leaves it off); "Reset" reopens a chosen port.
    // The dialog runs through `run_panel_dialog`, which tests answer.
    std::function<int(QDialog&)> run_panel_dialog = [](QDialog& d) { return d.exec(); };
    void panel_settings();
    void panel_reset();

    // Asks nothing: the termination signals and tests end here.
    void request_close();
    bool closing() const { return close_.closing(); }
    bool finished() const { return close_.finished(); }

signals:
    // Everything is saved: the program may end.
    void programEnded();
    // The tick runs slowly while nothing sounds; an alarm or a held key wants it fast again.
    void fastTickWanted();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Outlets;
    void place_window();
    void place_children();
    void build_menus();
    void open_options();
    void finish_saving();

    Start start_;
    DeviceHost& host_;
    Settings settings_;
    bool english_;
    QMdiArea* mdi_;
    Tfrm_text* text_;
    Tfrm_funkgeraet* radio_;
    std::unique_ptr<Outlets> outlets_;
    std::unique_ptr<SkuaDevice> device_;
    Tfrm_controller* controller_;
    std::unique_ptr<ToneSequencer> tones_;
    QMap<QString, QAction*> actions_;
    FrameClose close_;
};

}  // namespace navlo::skua
