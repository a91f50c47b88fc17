#include "tone_synth.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace navlo {

namespace {
constexpr int kRate = 22050;
}

ToneSynth::ToneSynth(QObject* parent) : QObject(parent) {
    has_device_ = !QMediaDevices::defaultAudioOutput().isNull();
}

ToneSynth::~ToneSynth() {
    if (sink_) sink_->stop();
}

QByteArray ToneSynth::synthesize(int frequency_hz, int duration_ms, int sample_rate) {
    const int n = std::max(0, int(std::int64_t(duration_ms) * sample_rate / 1000));
    const int fade = std::min(n / 2, sample_rate / 200);   // 5 ms
    QByteArray pcm(qsizetype(n) * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<std::int16_t*>(pcm.data());
    for (int i = 0; i < n; ++i) {
        double amp = 0.5;
        if (i < fade) amp *= double(i) / fade;
        else if (i >= n - fade) amp *= double(n - 1 - i) / fade;
        out[i] = std::int16_t(std::lround(32767 * amp * std::sin(2 * std::numbers::pi * frequency_hz * i / sample_rate)));
    }
    return pcm;
}

void ToneSynth::play(int frequency_hz, int duration_ms) {
    if (!has_device_ || frequency_hz <= 0 || duration_ms <= 0) return;
    if (sink_) sink_->stop();
    buffer_.close();
    QAudioFormat format;
    format.setSampleRate(kRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format)) return;
    pcm_ = synthesize(frequency_hz, duration_ms, kRate);
    buffer_.setData(pcm_);
    buffer_.open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->start(&buffer_);
}

}  // namespace navlo
