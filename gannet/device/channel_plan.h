// The HZ9's channel list and the tables that go with it: 57 positions,
// channels 1..28 and 60..88, duplex channels, transmit power classes,
// channel names and the scan tags of the three channel modes.
#pragma once

#include <QString>

namespace navlo::gannet {

inline constexpr int kPositions = 57;

int channel_at(int position);        // 0 outside 1..57
int position_of(int channel);        // 0 when the channel is not in the list
bool is_duplex(int channel, int mode);
// 0 low power only, 1 normal, 2 channel 16.
int power_class(int channel, int mode);
// Transmit power in watts as the main screen shows it.
int transmit_watts(int channel, int mode, bool high_low, bool ch16_high);
// "TAGD_07", "TAGI_07" or "TAGA_07" for mode 1, 2 or 3.
QString tag_key(int mode, int position);
// The channel-16 counterpart of the mode: 16, or 10 in mode 3.
inline int priority_channel(int mode) { return mode == 3 ? 10 : 16; }

}  // namespace navlo::gannet
