// The radio's channel table: 68 channel numbers, the per-channel flags of
// the 57 channels of the channel screen by channel group, and the built-in
// channel names. Indexes are 1-based as the settings keys count them.
#pragma once

#include <QString>

namespace navlo::auklet::channels {

inline constexpr int kCount = 68;          // 1..28, 60..88, then the intership entries
inline constexpr int kScreenChannels = 57; // indexes 1..57 are on the channel screen

// The number at `index` (1..68); 0 outside.
int number(int index);
// The index of `number` (1..68); 0 when it is not in the table.
int index_of(int number);
// Index + `step` on the channel screen, 57 wrapping to 1 and back.
int step_index(int index, int step);

// Flags of index 1..57; group 0 INT and 1 DSC share one pair of tables, 2 ATIS has its own.
bool duplex(int index, int group);
bool high_power_allowed(int index, int group);

// "CALLING     " for channel 16: twelve characters.
QString builtin_name(int index);

}  // namespace navlo::auklet::channels
