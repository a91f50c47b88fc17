// The DeviceHost of the running program: pump() sleeps in the Qt event loop
// until an event arrives or the deadline passes.
#pragma once

#include "device/device_host.h"
#include "tone_synth.h"

#include <QElapsedTimer>
#include <QObject>
#include <QRandomGenerator>
#include <QTimer>
#include <map>
#include <functional>

namespace navlo {

class GuiHost : public QObject, public DeviceHost {
    Q_OBJECT
public:
    explicit GuiHost(QObject* parent = nullptr);

    void pump(int max_wait_ms) override;
    std::int64_t now_ms() const override { return clock_.elapsed(); }
    QDateTime wall_clock() const override { return QDateTime::currentDateTime(); }
    void start_tone(int frequency_hz, int duration_ms) override { tones_.play(frequency_hz, duration_ms); }
    void stop_tone() override { tones_.stop_tone(); }
    int random(int n) override { return n < 1 ? 0 : int(rng_.bounded(n)); }
    void display_changed() override { emit displayChanged(); }
    bool play_sound(int player, const QString& file_name, bool loop = false) override;
    bool sound_playing(int player) const override;
    void stop_sound(int player) override;
    void message_beep() override;
    void receiver_noise(bool on) override { tones_.set_noise(on); }
    void set_output_volume(double volume) override;

    // Loads a sound file on a player without playing it, so that its first
    // play sounds at once (the key click at the first press, for one).
    void prepare_sound(int player, const QString& file_name, bool loop = false);

    // The engine's timer work (polling, blinking, hold timing), run by a QTimer.
    void set_tick(int interval_ms, std::function<void()> tick);
    // A new interval for the running tick (also from inside the tick itself).
    void set_tick_interval(int interval_ms);

signals:
    void displayChanged();

private:
    QElapsedTimer clock_;
    QTimer wake_;   // bounds the sleep in pump()
    QTimer tick_timer_;
    std::function<void()> tick_;
    QRandomGenerator rng_;
    ToneSynth tones_;
    class SoundPlayer* player(int id);
    // The samples of a plain sound file (a click, an alarm), read once; null for others.
    const QByteArray* short_clip(const QString& file);

    std::map<int, class SoundPlayer*> players_;
    double volume_ = 1.0;
    std::map<QString, QByteArray> clips_;              // file -> samples; empty: not a short clip
    std::map<int, std::int64_t> clip_playing_until_;   // player -> end of its clip
};

}  // namespace navlo
