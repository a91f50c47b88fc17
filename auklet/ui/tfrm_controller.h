// The device window "Controller": the radio's front picture stretched over
// the client area, the display painted into its window, the pressed keys,
// the lifted distress cover and the knob mark drawn over it. Mouse and
// keyboard become panel events of the radio's engine. It cannot be closed,
// only minimised.
#pragma once

#include "device/kv_device.h"
#include "display_painter.h"
#include "ui/held_keys.h"

#include <QMdiSubWindow>
#include <set>

namespace navlo::auklet {

class KvPanelView;

class Tfrm_controller : public QMdiSubWindow {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 563;
    static constexpr int kDefaultHeight = 302;

    Tfrm_controller(DeviceHost& host, Station& station, const PictureStore& pictures = PictureStore::program(),
                    QWidget* parent = nullptr);
    ~Tfrm_controller() override;

    // The first activation initialises the radio; later ones change nothing.
    void activate();
    // The 10 ms timer: key releases, the device pass, the display.
    void tick();

    KvDevice& device() { return device_; }
    QWidget* panel() const;

    // White or yellow display background (the "S/W" item of "Extras").
    void set_black_white(bool on);
    bool black_white() const { return black_white_; }
    // The display picture framed by one pixel, as "Bildschirmcopy" copies it.
    QImage display_picture() const;
    // How often the display picture was painted.
    int display_paints() const { return painter_.paints(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class KvPanelView;
    void refresh_display();

    DeviceHost& host_;
    KvDevice device_;
    const PictureStore& pictures_;
    DisplayPainter painter_;
    HeldKeys held_;
    bool black_white_ = false;
    std::int64_t seen_changes_ = -1;
    KvPanelView* view_;
};

}  // namespace navlo::auklet
