// Rules the trainers' VHF radios have in common.
#pragma once

#include <cstdlib>

namespace navlo {

// Transmit power of a channel's power class (0: low only, 1: high when the
// HI/LO switch says so, 2: always high): true for the high power.
inline bool high_power(int power_class, bool high_low) { return high_low ? power_class >= 1 : power_class == 2; }

// A channel knob turned from `old_position` to `new_position`: one step up or
// down for a movement of at most five detents, none for a jump (an endless
// knob passing its seam) or no movement.
inline int knob_detent_step(int old_position, int new_position) {
    const int diff = new_position - old_position;
    if (diff == 0 || std::abs(diff) > 5) return 0;
    return diff > 0 ? 1 : -1;
}

}  // namespace navlo
