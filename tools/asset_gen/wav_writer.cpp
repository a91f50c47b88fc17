/*
 * Builds a complete mono 16-bit PCM WAV file in memory. A fixed 44-byte RIFF header is written
 * field by field as little-endian numbers, then each float sample is clamped to -1..1, scaled and
 * stored as a signed 16-bit value.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace navlo::asset_gen {

namespace {
void put_u16(QByteArray& out, std::uint16_t v) {
    // Little-endian: the low byte goes first, as RIFF requires.
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}
void put_u32(QByteArray& out, std::uint32_t v) {
    put_u16(out, std::uint16_t(v & 0xFFFF));
    put_u16(out, std::uint16_t(v >> 16));
}
}  // namespace

QByteArray wav_bytes(const std::vector<float>& samples, int sample_rate) {
    constexpr std::uint16_t kChannels = 1, kBits = 16, kBlockAlign = kChannels * kBits / 8;
    const auto data_size = std::uint32_t(samples.size() * kBlockAlign);

    QByteArray out;
    out.reserve(int(44 + data_size));
    out.append("RIFF", 4);
    // The RIFF size counts everything after its own field: the 36 header bytes left plus the data.
    put_u32(out, 36 + data_size);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, kChannels);
    put_u32(out, std::uint32_t(sample_rate));
    // Byte rate is the sample rate times 2 bytes per sample.
    put_u32(out, std::uint32_t(sample_rate) * kBlockAlign);
    put_u16(out, kBlockAlign);
    put_u16(out, kBits);
    out.append("data", 4);
    put_u32(out, data_size);
    for (float s : samples) {
        // Scaling by 32767 keeps both ends in range, so -1 gives -32767. lround rounds half away
        // from zero, so 0.5 gives 16384.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        // Going through int16_t keeps negative values as their two's-complement bits.
        put_u16(out, std::uint16_t(std::int16_t(v)));
    }
    return out;
}

}  // namespace navlo::asset_gen
