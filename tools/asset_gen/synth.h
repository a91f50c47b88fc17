// Building blocks for the device sounds: tone sequences with soft edges,
// a key click and filtered noise. All at one sample rate, samples in -1..1.
#pragma once

#include <span>
#include <vector>

namespace navlo::asset_gen {

inline constexpr int kSampleRate = 22050;

// One step of a tone sequence; hz == 0 is a pause.
struct ToneStep {
    double hz;
    double ms;
};

// Plays the steps back to back. The phase runs on across a change of pitch,
// so alternating alarm tones switch without a click; every stretch of sound
// fades in and out over `ramp_ms`.
std::vector<float> tone_sequence(std::span<const ToneStep> steps, double amplitude = 0.5, double ramp_ms = 4);

// `steps` repeated `times` times.
std::vector<ToneStep> repeated(std::span<const ToneStep> steps, int times);

// A short sine burst that dies away quickly: the key click.
std::vector<float> click(double hz, double ms, double decay_ms, double amplitude);

// Band-limited hiss that loops without a seam: the end runs on into the start.
std::vector<float> looping_noise(double ms, double low_hz, double high_hz, double rms, unsigned seed);

}  // namespace navlo::asset_gen
