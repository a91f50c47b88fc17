/*
 * Builds mono sample buffers at kSampleRate: tone sequences, a key click and seamlessly looping
 * filtered noise. Durations in milliseconds become sample counts via samples_for; the
 * raised-cosine rise shapes the fades of tones and clicks, and a cascade of Biquad sections shapes
 * the noise band.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace navlo::asset_gen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Rounds half away from zero: 250 ms is 5512.5 samples, giving 5513.
int samples_for(double ms) { return int(std::lround(ms * kSampleRate / 1000.0)); }

// Raised-cosine rise from 0 to 1 over `n` samples, `i` samples in.
double rise(int i, int n) { return i >= n ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * (i + 0.5) / n); }

// Second-order filter section (the usual audio cookbook form).
struct Biquad {
    // Coefficients normalised by a0; the defaults pass the input through unchanged.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The last two inputs and outputs, so each filter carries state and one object serves one
    // stage only.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    // Q of 1/√2 gives a flat pass band; high- and low-pass share a1 and a2 and differ only in the
    // b terms.
    static Biquad make(bool highpass, double hz) {
        const double w = kTwoPi * hz / kSampleRate;
        const double q = std::numbers::sqrt2 / 2;  // flat pass band
        const double alpha = std::sin(w) / (2 * q);
        const double c = std::cos(w);
        const double a0 = 1 + alpha;
        Biquad f;
        f.b1 = (highpass ? -(1 + c) : (1 - c)) / a0;
        f.b0 = f.b2 = (highpass ? (1 + c) : (1 - c)) / 2 / a0;
        f.a1 = -2 * c / a0;
        f.a2 = (1 - alpha) / a0;
        return f;
    }
    double operator()(double x) {
        // Direct form I: the new output from the current input, the two past inputs and the two
        // past outputs.
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

}  // namespace

std::vector<float> tone_sequence(std::span<const ToneStep> steps, double amplitude, double ramp_ms) {
    std::vector<double> hz;
    // Expands the steps into one frequency per sample, so pitch changes and pauses fall on exact
    // sample positions.
    for (const ToneStep& s : steps) hz.insert(hz.end(), size_t(samples_for(s.ms)), s.hz);

    std::vector<float> out(hz.size(), 0.0f);
    // At least one sample: 4 ms gives 88 samples.
    const int ramp = std::max(1, samples_for(ramp_ms));
    double phase = 0;
    size_t i = 0;
    while (i < hz.size()) {
        if (hz[i] == 0) {
            ++i;
            // Each pause resets the phase, so every sounding stretch starts at zero.
            phase = 0;
            continue;
        }
        size_t end = i;
        while (end < hz.size() && hz[end] != 0) ++end;
        const int length = int(end - i);
        // Short stretches fade over at most half their length: a 60 ms beep (1323 samples) fades
        // over 88, a 5-sample stretch over 2.
        const int edge = std::min(ramp, length / 2);
        for (int k = 0; k < length; ++k) {
            const double gain = std::min(rise(k, edge), rise(length - 1 - k, edge));
            out[i + size_t(k)] = float(amplitude * gain * std::sin(phase));
            // The frequency is read per sample, so the phase carries on through a pitch change
            // within a stretch; fmod keeps it between 0 and 2π.
            phase = std::fmod(phase + kTwoPi * hz[i + size_t(k)] / kSampleRate, kTwoPi);
        }
        i = end;
    }
    return out;
}

std::vector<ToneStep> repeated(std::span<const ToneStep> steps, int times) {
    std::vector<ToneStep> out;
    for (int t = 0; t < times; ++t) out.insert(out.end(), steps.begin(), steps.end());
    return out;
}

std::vector<float> click(double hz, double ms, double decay_ms, double amplitude) {
    const int n = samples_for(ms);
    // 0.5 ms gives 11 samples of attack and 1.5 ms gives 33 of release.
    const int attack = samples_for(0.5), release = samples_for(1.5);
    std::vector<float> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        // The envelope is the product of the attack, release and an exponential decay with time
        // constant decay_ms.
        const double env = rise(i, attack) * rise(n - 1 - i, release) * std::exp(-t * 1000 / decay_ms);
        out[size_t(i)] = float(amplitude * env * std::sin(kTwoPi * hz * t));
    }
    return out;
}

std::vector<float> looping_noise(double ms, double low_hz, double high_hz, double rms, unsigned seed) {
    const int n = samples_for(ms);
    const int overlap = samples_for(80);
    // 80 ms of overlap is 1764 samples; 50 ms of settling is 1103.
    const int settle = samples_for(50);  // lets the filters forget their zero start

    std::mt19937 random(seed);
    std::normal_distribution<double> white(0.0, 1.0);
    Biquad hp1 = Biquad::make(true, low_hz), hp2 = Biquad::make(true, low_hz);
    Biquad lp1 = Biquad::make(false, high_hz), lp2 = Biquad::make(false, high_hz);
    std::vector<double> raw(size_t(settle + n + overlap));
    // Two high-pass and two low-pass sections in series give steeper band edges than one of each.
    for (double& v : raw) v = lp2(lp1(hp2(hp1(white(random)))));
    raw.erase(raw.begin(), raw.begin() + settle);

    // The first `overlap` samples cross-fade from the run-on past the end back
    // to the fresh start, so sample n-1 is followed by what would have come next.
    std::vector<double> loop(raw.begin(), raw.begin() + n);
    for (int i = 0; i < overlap; ++i) {
        const double w = double(i) / overlap;
        // Square-root weights keep the power even across the fade; at i = 0 the sample is raw[n],
        // which follows raw[n-1], so the end runs straight into the start.
        loop[size_t(i)] = std::sqrt(w) * raw[size_t(i)] + std::sqrt(1 - w) * raw[size_t(n + i)];
    }

    double sum = 0;
    for (double v : loop) sum += v * v;
    // Scales to the requested RMS over the whole loop, then clamps every sample to ±0.95.
    const double scale = rms / std::sqrt(sum / n);
    std::vector<float> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out[size_t(i)] = float(std::clamp(loop[size_t(i)] * scale, -0.95, 0.95));
    return out;
}

}  // namespace navlo::asset_gen
