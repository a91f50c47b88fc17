// A tiny WAV writer: 16-bit PCM, one channel.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace navlo::asset_gen {

// Samples are in -1..1; values beyond are clipped.
QByteArray wav_bytes(const std::vector<float>& samples, int sample_rate);

}  // namespace navlo::asset_gen
