// The radio's two channel plans: the international plan (56 channels, no
// channel 70 for voice) and the inland-waterway plan (57 channels). Each
// channel has the use shown on the display's line 4, a duplex flag and a
// power class (0: 1 W only, 1: 25 W when HI/LO is high, 2: always 25 W).
#pragma once

#include <span>

namespace navlo::fulmar {

struct ChannelInfo {
    int number;
    const char* use;
    bool duplex;
    int power_class;
};

// The plan's channels in dialling order.
std::span<const ChannelInfo> channel_plan(bool international);
// The 1-based place of a channel in its plan, 0 when the plan has no such channel.
int plan_index(bool international, int channel);

}  // namespace navlo::fulmar
