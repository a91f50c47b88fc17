// One 20 ms voice frame on the wire:
//   magic (4 bytes, big-endian), sequence number (4 bytes, big-endian),
//   sender name length (1 byte, 1..30), sender name (ASCII),
//   16 kHz mono 16-bit little-endian PCM, at most one frame.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <optional>

namespace navlo::vox {

inline constexpr quint32 kMagic = 0x4E564F58;   // "NVOX"
inline constexpr int kSampleRate = 16000;
inline constexpr int kFrameMs = 20;
inline constexpr int kFrameBytes = kSampleRate * kFrameMs / 1000 * 2;   // 640

struct VoxFrame {
    quint32 sequence = 0;
    QString sender;
    QByteArray pcm;
};

QByteArray encode_frame(const VoxFrame& frame);

// Nothing unless the datagram is whole: right magic, a name of 1..30
// characters, and an even PCM length of 2..kFrameBytes.
std::optional<VoxFrame> decode_frame(const QByteArray& datagram);

// The listener's gate: a whole frame from one of `peer_addresses` whose
// sender name is `peer_name` (without regard to case). Everything else is dropped.
std::optional<VoxFrame> accept_frame(const QByteArray& datagram, const QHostAddress& source,
                                     const QString& peer_name, const QList<QHostAddress>& peer_addresses);

}  // namespace navlo::vox
