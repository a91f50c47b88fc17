// The names and ports of the voice link that petrel and voxbridge share:
// which computer names may go on a command line or into a datagram, the
// range of usable ports, this computer's name and the folder of the
// control files.
#pragma once

#include <QString>

namespace navlo::petrel {

// Longest computer name carried on a command line, in a datagram or in DSC.CCF.
inline constexpr int kMaxPeerNameChars = 30;
inline constexpr int kMinVoicePort = 1024;
inline constexpr int kMaxVoicePort = 65535;

// 1..30 letters, digits, "-", "_" or ".", beginning with a letter or digit:
// nothing a program could take for a switch, a path or a second argument.
bool is_valid_peer_name(const QString& name);
bool is_valid_voice_port(qint64 port);

// The computer name of the voice link: NAVLO_COMPUTER_NAME when set (tests,
// several trainers on one machine), else the system's.
QString voice_computer_name();

// The user's private run-time folder for control files (".../Navlo").
QString private_control_folder();

}  // namespace navlo::petrel
