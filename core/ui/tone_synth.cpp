/*
 * Generates 16-bit mono PCM at 22050 Hz and plays it through Qt audio sinks. ToneSource is a pull
 * device: readData mixes filtered noise and every active voice into each request, drops finished
 * voices and counts silent samples. ToneSynth owns two sources, each with a sink created on first
 * use. One sink carries tones and sample voices with a short buffer; the other carries noise with
 * a long one. A one-second timer stops the tone sink after three quiet seconds, and the next play
 * restarts it through ensure_running.
 */
#include "tone_synth.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace navlo {

namespace {
constexpr int kRate = ToneSynth::sample_rate();
constexpr int kNoiseLevel = 6000;          // about a fifth of full scale: audible, not harsh
constexpr int kQuietStopSeconds = 3;       // the output stops after this long without sound
// The size is in bytes: 22050/16 = 1378 samples of 2 bytes gives 2756.
constexpr int kToneBufferBytes = kRate / 16 * 2;    // about 60 ms: a click sounds at once
constexpr int kNoiseBufferBytes = kRate / 2 * 2;    // half a second: few wake-ups while the noise runs
}  // namespace

// ---- the generator -----------------------------------------------------------------

ToneSource::ToneSource(int sample_rate, QObject* parent) : QIODevice(parent), rate_(sample_rate) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);   // no read-ahead: a tone sounds at the next pull
}

void ToneSource::start_tone(int frequency_hz, int duration_ms) {
    start_samples(kToneVoice, ToneSynth::synthesize(frequency_hz, duration_ms, rate_));
}

void ToneSource::start_samples(int voice, const QByteArray& pcm) {
    // Restarts a sounding voice from sample 0 with the new data; any new sound resets the quiet
    // count.
    voices_[voice] = Voice{pcm, 0};
    quiet_ = 0;
}

void ToneSource::stop_voice(int voice) { voices_.erase(voice); }

void ToneSource::set_noise(bool on) {
    noise_ = on;
    if (on) quiet_ = 0;
}

qint64 ToneSource::readData(char* data, qint64 max_size) {
    // Each sample takes two bytes, so an odd trailing byte is neither filled nor counted.
    const qint64 n = max_size / 2;
    auto* out = reinterpret_cast<std::int16_t*>(data);
    std::uniform_int_distribution<int> white(-kNoiseLevel, kNoiseLevel);
    for (qint64 i = 0; i < n; ++i) {
        int sample = 0;
        if (noise_) {
            // A one-pole low-pass: each value moves halfway from the last one toward the new
            // random sample.
            low_ += 0.5 * (white(rng_) - low_);   // takes the edge off pure white noise
            sample = int(low_);
        }
        out[i] = std::int16_t(sample);
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const auto* pcm = reinterpret_cast<const std::int16_t*>(v.pcm.constData());
        // A voice shorter than the request adds only into the front of the buffer.
        const qint64 take = std::min<qint64>(n, v.pcm.size() / 2 - v.pos);
        for (qint64 i = 0; i < take; ++i) {
            // The clamp keeps overlapping loud sounds from wrapping around the 16-bit range.
            out[i] = std::int16_t(std::clamp(out[i] + pcm[v.pos + i], -32768, 32767));
        }
        v.pos += take;
        // Erasing finished voices here keeps the map limited to sounding ones.
        it = v.pos * 2 >= v.pcm.size() ? voices_.erase(it) : std::next(it);
    }
    if (!noise_ && voices_.empty()) quiet_ += n;
    // The full request is always reported, silence included, so the sink never sees an end of
    // data.
    return n * 2;
}

// ---- the output ----------------------------------------------------------------------

ToneSynth::ToneSynth(QObject* parent)
    : QObject(parent), tones_{ToneSource(kRate), kToneBufferBytes, {}}, noise_{ToneSource(kRate), kNoiseBufferBytes, {}} {
    // This is only a first guess; ensure_running clears it for good if the device refuses the
    // format.
    has_device_ = !QMediaDevices::defaultAudioOutput().isNull();
    idle_check_.setInterval(1000);
    connect(&idle_check_, &QTimer::timeout, this, &ToneSynth::stop_when_quiet);
}

ToneSynth::~ToneSynth() {
    for (Output* out : {&tones_, &noise_})
        if (out->sink) out->sink->stop();
}

QByteArray ToneSynth::synthesize(int frequency_hz, int duration_ms, int sample_rate) {
    // The 64-bit product avoids overflow on long durations: 100 ms gives 2205 samples.
    const int n = std::max(0, int(std::int64_t(duration_ms) * sample_rate / 1000));
    if (frequency_hz > 0 && frequency_hz < kLowestSine) return square_clicks(frequency_hz, n, sample_rate);
    // Fades last 5 ms (110 samples) but at most half the tone, so a very short tone still rises
    // and falls.
    const int fade = std::min(n / 2, sample_rate / 200);   // 5 ms
    QByteArray pcm(qsizetype(n) * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<std::int16_t*>(pcm.data());
    for (int i = 0; i < n; ++i) {
        // Half of full scale leaves headroom for mixing with the noise and other voices.
        double amp = 0.5;
        if (i < fade) amp *= double(i) / fade;
        else if (i >= n - fade) amp *= double(n - 1 - i) / fade;
        out[i] = std::int16_t(std::lround(32767 * amp * std::sin(2 * std::numbers::pi * frequency_hz * i / sample_rate)));
    }
    return pcm;
}

// A sine this low is inaudible, and a tone of a few milliseconds never
// leaves zero: a square wave without fades makes its edges heard as clicks,
// which is how such a tone sounds on a speaker (the crackle of an open squelch).
QByteArray ToneSynth::square_clicks(int frequency_hz, int samples, int sample_rate) {
    QByteArray pcm(qsizetype(samples) * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<std::int16_t*>(pcm.data());
    // Half a period in samples, at least 1: at 50 Hz each level lasts 220 samples.
    const int half_period = std::max(1, sample_rate / (2 * frequency_hz));
    constexpr std::int16_t kLevel = 32767 * 3 / 10;
    for (int i = 0; i < samples; ++i) out[i] = (i / half_period) % 2 == 0 ? kLevel : std::int16_t(-kLevel);
    return pcm;
}

void ToneSynth::play(int frequency_hz, int duration_ms) {
    // Without a device, or with no frequency or duration, nothing starts and the idle timer stays
    // as it is.
    if (!has_device_ || frequency_hz <= 0 || duration_ms <= 0) return;
    tones_.source.start_tone(frequency_hz, duration_ms);
    ensure_running(tones_);
    idle_check_.start();
}

void ToneSynth::play_samples(int player, const QByteArray& pcm) {
    if (!has_device_ || pcm.isEmpty()) return;
    tones_.source.start_samples(player, pcm);
    ensure_running(tones_);
    idle_check_.start();
}

void ToneSynth::stop_samples(int player) { tones_.source.stop_voice(player); }

void ToneSynth::stop_tone() { tones_.source.stop_voice(ToneSource::kToneVoice); }

void ToneSynth::set_volume(double volume) {
    volume_ = volume;
    for (Output* out : {&tones_, &noise_})
        if (out->sink) out->sink->setVolume(volume_);
}

void ToneSynth::set_noise(bool on) {
    // An unchanged state returns early, which makes repeated calls cheap.
    if (!has_device_ || on == noise_.source.noise()) return;
    noise_.source.set_noise(on);
    if (on) ensure_running(noise_);
    else if (noise_.sink) noise_.sink->stop();
}

void ToneSynth::ensure_running(Output& out) {
    if (!out.sink) {
        QAudioFormat format;
        format.setSampleRate(kRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        // has_device_ is never set back to true, so a refused format silences this object for
        // good.
        if (device.isNull() || !device.isFormatSupported(format)) {
            has_device_ = false;
            return;
        }
        out.sink = std::make_unique<QAudioSink>(device, format);
        // The buffer size must be set before start for each output to keep its own latency.
        out.sink->setBufferSize(out.buffer_bytes);
        out.sink->setVolume(volume_);
    }
    // Only a stopped sink is started; an active or idle one keeps pulling.
    if (out.sink->state() == QAudio::StoppedState) out.sink->start(&out.source);
}

void ToneSynth::stop_when_quiet() {
    // Three seconds is 66150 samples at 22050 Hz; the noise sink is never stopped here.
    if (!tones_.sink || tones_.source.quiet_samples() < std::int64_t(kQuietStopSeconds) * kRate) return;
    tones_.sink->stop();
    idle_check_.stop();
}

}  // namespace navlo
