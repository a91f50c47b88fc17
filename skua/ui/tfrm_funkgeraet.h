// The radio window beside the controller: the drawn VHF radio with its keys
// and knobs over the radio model. It shares the channel with the device
// engine; the engine tells it when the channel or the transmit lamp changed.
// Its entry timer runs at the channel-entry delay. The place, state, volume
// and squelch are kept in the station settings.
#pragma once

#include "device/radio_model.h"
#include "radio_painter.h"
#include "ui/held_keys.h"

#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QTimer>
#include <bitset>
#include <cstdint>

namespace navlo {
class Settings;
}

namespace navlo::skua {

class RadioPanel;

class Tfrm_funkgeraet : public QMdiSubWindow {
    Q_OBJECT
public:
    // `channel` is the device engine's radio channel.
    Tfrm_funkgeraet(Settings& settings, bool english, std::uint8_t& channel, QWidget* parent = nullptr);

    RadioModel& model() { return model_; }
    const RadioModel& model() const { return model_; }
    RadioPanel* panel() const { return panel_; }
    // The squelch is open and the volume up: the frame's tones crackle.
    bool noise() const { return model_.noise(); }
    // The engine changed the channel (it is already in the shared value).
    void show_channel(int channel);
    void set_transmit_lamp(bool on) { model_.set_transmitting(on); }
    void set_three_d(bool on);
    bool three_d() const;
    int entry_delay_ms() const { return entry_timer_.interval(); }
    // "FENSTER"/"FUNKG", "FUNKGT", "FUNKGL", "ALLGEMEIN"/"VOL", "SQ", in memory, at program end.
    void save_placement();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Settings& settings_;
    RadioModel model_;
    RadioPanel* panel_;
    QTimer entry_timer_;
};

// The drawn radio and its input; public so tests can send it events and render it.
class RadioPanel : public QWidget {
    Q_OBJECT
public:
    RadioPanel(RadioModel& model, bool three_d, QWidget* parent);

    RadioFace face() const;
    void set_three_d(bool on);
    bool three_d() const { return three_d_; }
    bool key_drawn_pressed(int key) const { return pressed_[std::size_t(key)]; }
    // Puts the knobs at their model values at once (the turning is only a show).
    void finish_turning();

    void press_key(int key);
    void ende_press_key(int key);
    // Keyboard releases whose grace time ran out (all of them with `all`).
    void apply_releases(bool all = false);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void turn_knobs();

    RadioModel& model_;
    bool three_d_;
    std::bitset<kRadioKeyCount + 1> pressed_;
    int volume_shown_, squelch_shown_;
    QTimer turn_timer_;
    QElapsedTimer clock_;
    HeldKeys held_keys_;
    QTimer release_timer_;
};

}  // namespace navlo::skua
