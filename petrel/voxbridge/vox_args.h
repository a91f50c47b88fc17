// The command line of the voice-link program: switches glued to their values
// ("/PO8002"), compared without regard to case, every value checked before
// anything is opened or sent.
#pragma once

#include "device/voice_names.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace navlo::vox {

inline constexpr int kMaxNameChars = petrel::kMaxPeerNameChars;
inline constexpr int kMinPort = petrel::kMinVoicePort;
inline constexpr int kMaxPort = petrel::kMaxVoicePort;

struct VoxArgs {
    bool talking = false;       // /WS
    QString control_file;       // /FN: the process lives while this file exists
    QString peer;               // /PC: the listener (talking) or the talker (listening)
    quint16 port = 0;           // /PO: the listener's port
    QString wav_source;         // /SRC: test mode, a WAV file instead of the microphone
    QString wav_sink;           // /SINK: test mode, a WAV file instead of the loudspeaker
    QString log_file;           // /LOG: "start" and "end" lines
};

using petrel::is_valid_peer_name;

// Parses `args` (without the program name). `private_folder` is the only
// folder a control file may lie in. On failure returns nothing and says why.
std::optional<VoxArgs> parse_vox_args(const QStringList& args, const QString& private_folder,
                                      QString* error);

// True when `path` is an existing regular file (not a link) directly inside
// `private_folder`.
bool is_private_control_file(const QString& path, const QString& private_folder);

}  // namespace navlo::vox
