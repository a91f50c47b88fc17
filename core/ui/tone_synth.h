// Synthesised beeps through the default audio output, without blocking.
// Without an audio device every call is silently ignored.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <memory>

class QAudioSink;

namespace navlo {

class ToneSynth : public QObject {
    Q_OBJECT
public:
    explicit ToneSynth(QObject* parent = nullptr);
    ~ToneSynth() override;

    // Replaces a tone still sounding.
    void play(int frequency_hz, int duration_ms);
    bool has_device() const { return has_device_; }

    // 16-bit mono PCM of a sine with short fades (no clicks); exposed for tests.
    static QByteArray synthesize(int frequency_hz, int duration_ms, int sample_rate);

private:
    bool has_device_ = false;
    std::unique_ptr<QAudioSink> sink_;
    QBuffer buffer_;
    QByteArray pcm_;
};

}  // namespace navlo
