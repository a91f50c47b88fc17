// "DSC.CCF" in the exchange folder: who talks on which voice channel.
// 201 records of 71 bytes, addressed by record number.
#pragma once

#include <QString>
#include <optional>

namespace navlo {

inline constexpr int kCcfRecords = 201;
inline constexpr int kCcfRecordSize = 71;

struct VoiceChannelEntry {
    QString calling;     // computer name of the station that opened the connection; empty: free
    QString answering;   // empty: nobody answered
};

// `folder` is "" or ends with '/'. Clears entries this computer left from an
// earlier run; creates the file with empty entries when it is missing.
void dsc_ccf_upkeep(const QString& folder, const QString& computer_name);

std::optional<VoiceChannelEntry> read_voice_channel(const QString& folder, int record);
bool write_voice_channel(const QString& folder, int record, const VoiceChannelEntry& entry);

}  // namespace navlo
