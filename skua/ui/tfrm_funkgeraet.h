// The radio window beside the controller: for now the channel the device set
// and its transmit lamp as plain text, and the settings the radio keeps
// (place, state, volume and squelch, whose product is the noise of an open
// squelch). The drawn radio with its keys takes this window's place.
#pragma once

#include <QMdiSubWindow>

class QLabel;

namespace navlo {
class Settings;
}

namespace navlo::skua {

class Tfrm_funkgeraet : public QMdiSubWindow {
    Q_OBJECT
public:
    Tfrm_funkgeraet(Settings& settings, bool english, QWidget* parent = nullptr);

    // The squelch is open and the volume up: the frame's tones crackle.
    bool noise() const { return squelch_ > 0 && volume_ > 0; }
    void show_channel(int channel);
    void set_transmit_lamp(bool on);
    void set_three_d(bool on) { three_d_ = on; }
    bool three_d() const { return three_d_; }
    // "FENSTER"/"FUNKG", "FUNKGT", "FUNKGL", "ALLGEMEIN"/"VOL", "SQ", in memory, at program end.
    void save_placement();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void show_state();

    Settings& settings_;
    QLabel* label_;
    int volume_ = 15, squelch_ = 0;
    int channel_ = 16;
    bool transmitting_ = false;
    bool three_d_ = true;
};

}  // namespace navlo::skua
