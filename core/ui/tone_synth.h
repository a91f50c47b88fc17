// Synthesised sound of a trainer without the sound card: short tones (key
// clicks, alarm patterns, the error beep) and, while the squelch is open,
// receiver noise. Each has one audio output pulling from its generator: the
// tones' with a short buffer, so that a click sounds at once, stopped after
// a few quiet seconds; the noise's with a long one, which costs little CPU
// while it runs. Outputs are made at their first sound and reused, never
// rebuilt per tone. Without an audio device every call is silently ignored
// and nothing blocks.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <map>
#include <memory>
#include <random>

class QAudioSink;

namespace navlo {

// The generator: 16-bit mono samples of the sounds now playing (one voice
// per player: a tone, a click, an alarm sound), the noise while it is on,
// silence otherwise. It never runs dry, so the output never stalls.
class ToneSource : public QIODevice {
    Q_OBJECT
public:
    explicit ToneSource(int sample_rate, QObject* parent = nullptr);

    static constexpr int kToneVoice = -1;
    void start_tone(int frequency_hz, int duration_ms);    // replaces a tone still sounding
    void start_samples(int voice, const QByteArray& pcm);   // replaces what the voice plays (16-bit mono)
    void stop_voice(int voice);
    void set_noise(bool on);
    bool noise() const { return noise_; }
    // Samples handed out since the last tone ended with the noise off.
    std::int64_t quiet_samples() const { return quiet_; }
    int sample_rate() const { return rate_; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 max_size) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    int rate_;
    struct Voice {
        QByteArray pcm;
        qsizetype pos = 0;    // samples already handed out
    };
    std::map<int, Voice> voices_;
    bool noise_ = false;
    std::int64_t quiet_ = 0;
    std::minstd_rand rng_{12345};
    double low_ = 0;          // state of the noise's soft low-pass
};

class ToneSynth : public QObject {
    Q_OBJECT
public:
    explicit ToneSynth(QObject* parent = nullptr);
    ~ToneSynth() override;

    // Replaces a tone still sounding.
    void play(int frequency_hz, int duration_ms);
    // Prepared samples (16-bit mono at sample_rate()) read from a sound file,
    // on the voice of `player`: they sound at once, also the first time.
    void play_samples(int player, const QByteArray& pcm);
    void stop_samples(int player);
    // Ends the tone of play() if it still sounds.
    void stop_tone();
    // Volume of both outputs, 0..1.
    void set_volume(double volume);
    static constexpr int sample_rate() { return 22050; }
    // Receiver noise on or off (idempotent: call it as often as you like).
    void set_noise(bool on);
    bool has_device() const { return has_device_; }

    // Below this a tone is played as square-wave clicks rather than a sine.
    static constexpr int kLowestSine = 100;
    // 16-bit mono PCM of a sine with short fades (no clicks), or for a
    // frequency below kLowestSine a square wave with sharp edges; exposed for tests.
    static QByteArray synthesize(int frequency_hz, int duration_ms, int sample_rate);

private:
    static QByteArray square_clicks(int frequency_hz, int samples, int sample_rate);
    struct Output {
        ToneSource source;
        int buffer_bytes;
        std::unique_ptr<QAudioSink> sink;
    };
    void ensure_running(Output& out);
    void stop_when_quiet();

    bool has_device_ = false;
    double volume_ = 1.0;
    Output tones_;
    Output noise_;
    QTimer idle_check_;
};

}  // namespace navlo
