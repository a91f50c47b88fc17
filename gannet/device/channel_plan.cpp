/*
 * Maps the 57 list positions to channel numbers and back, and answers per channel and channel mode
 * whether it is duplex, its power class, its transmit power and its scan-tag settings key.
 */
#include "channel_plan.h"

#include "device/basetools.h"
#include "device/radio_rules.h"

namespace navlo::gannet {

int channel_at(int position) {
    if (position < 1 || position > kPositions) return 0;
    // Positions 29..57 become channels 60..88, so 29 gives 60 and 57 gives 88.
    return position <= 28 ? position : position + 31;
}

int position_of(int channel) {
    if (channel >= 1 && channel <= 28) return channel;
    if (channel >= 60 && channel <= 88) return channel - 31;
    return 0;
}

bool is_duplex(int ch, int mode) {
    // Channel 77 is duplex in every mode except mode 3.
    if (ch == 77) return mode != 3;
    return (ch >= 1 && ch <= 5) || ch == 7 || (ch >= 18 && ch <= 28) || (ch >= 60 && ch <= 66) ||
           (ch >= 78 && ch <= 86);
}

int power_class(int ch, int mode) {
    if (ch == 16) return 2;
    // Outside mode 3 every channel but 16 has the normal class.
    if (mode != 3) return 1;
    const bool low_only = ch == 6 || ch == 8 || (ch >= 10 && ch <= 15) || ch == 17 || ch == 71 || ch == 72 ||
                          (ch >= 74 && ch <= 77);
    return low_only ? 0 : 1;
}

int transmit_watts(int ch, int mode, bool high_low, bool ch16_high) {
    // Channel 16 follows its own flag and ignores high_low.
    if (ch == 16) return ch16_high ? 25 : 1;
    return high_power(power_class(ch, mode), high_low) ? 25 : 1;
}

QString tag_key(int mode, int position) {
    const char* prefix = mode == 1 ? "TAGD_" : mode == 2 ? "TAGI_" : "TAGA_";
    // Any mode other than 1 and 2 gets "TAGA_".
    return QString::fromLatin1(prefix) + int_to_str0(position, 2);
}

}  // namespace navlo::gannet
