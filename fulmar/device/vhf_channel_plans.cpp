/*
 * Builds the two channel plans from compact range tables. international() expands each row into
 * one entry per channel in ascending order. inland() copies that plan, applies the inland
 * overrides, and inserts any channel the copy lacks at its sorted place. channel_plan builds both
 * plans once and hands out spans over them.
 */
#include "vhf_channel_plans.h"

#include <algorithm>
#include <vector>

namespace navlo::fulmar {

namespace {
// A run of channels first..last that share use, duplex and power class; the rows must stay in
// ascending order, because inland() binary-searches the expanded plan.
struct Rows {
    int first, last;
    const char* use;
    bool duplex;
    int power_class;
};

constexpr const char* kNautik = "NAUTIK";
constexpr const char* kShipShip = "SCH-SCHIFF";
constexpr const char* kPort = "SCH-HAFEN";
constexpr const char* kOnBoard = "AN-BORD";
constexpr const char* kTelephone = "TELEPHONE";

// The international plan.
constexpr Rows kInternational[] = {
    {1, 5, kNautik, true, 1},      {6, 6, kShipShip, false, 1},   {7, 7, kNautik, true, 1},
    {8, 8, kShipShip, false, 1},   {9, 9, kNautik, false, 1},     {10, 13, kShipShip, false, 1},
    {14, 14, kPort, false, 1},     {15, 15, kOnBoard, false, 1},  {16, 16, "SELEKTIV", false, 2},
    {17, 17, kOnBoard, false, 1},  {18, 22, kNautik, true, 1},    {23, 23, "INTL", true, 1},
    {24, 28, kTelephone, true, 1}, {60, 66, kNautik, true, 1},    {67, 69, kNautik, false, 1},
    {71, 71, kPort, false, 1},     {72, 72, kShipShip, false, 1}, {73, 73, kNautik, false, 1},
    {74, 74, kPort, false, 1},     {75, 76, kNautik, false, 0},   {77, 77, kShipShip, false, 1},
    {78, 81, kNautik, true, 1},    {82, 86, kTelephone, true, 1}, {87, 88, kNautik, false, 1},
};

// Where the inland plan differs: nullptr and -1 keep the international value.
struct InlandChange {
    int first, last;
    const char* use;
    int duplex;
    int power_class;
};
// Channel 70 is the only channel added; every other row only changes fields of an existing
// channel.
constexpr InlandChange kInlandChanges[] = {
    {70, 70, "DSC", 0, 1},         {11, 12, kPort, -1, -1},       {6, 6, nullptr, -1, 0},
    {8, 8, nullptr, -1, 0},        {10, 15, nullptr, -1, 0},      {17, 17, nullptr, -1, 0},
    {71, 72, nullptr, -1, 0},      {74, 77, nullptr, -1, 0},      {86, 86, nullptr, 0, -1},
};

std::vector<ChannelInfo> international() {
    std::vector<ChannelInfo> plan;
    for (const Rows& r : kInternational)
        for (int ch = r.first; ch <= r.last; ++ch) plan.push_back({ch, r.use, r.duplex, r.power_class});
    return plan;
}

std::vector<ChannelInfo> inland() {
    std::vector<ChannelInfo> plan = international();
    for (const InlandChange& c : kInlandChanges) {
        for (int ch = c.first; ch <= c.last; ++ch) {
            auto it = std::lower_bound(plan.begin(), plan.end(), ch,
                                       [](const ChannelInfo& i, int n) { return i.number < n; });
            // The inserted entry's placeholder values are overwritten by the change row, and
            // inserting at the lower_bound position keeps the plan sorted.
            if (it == plan.end() || it->number != ch) it = plan.insert(it, {ch, "", false, 1});
            if (c.use) it->use = c.use;
            if (c.duplex >= 0) it->duplex = c.duplex != 0;
            if (c.power_class >= 0) it->power_class = c.power_class;
        }
    }
    return plan;
}
}  // namespace

std::span<const ChannelInfo> channel_plan(bool is_international) {
    // Both spans point into statics, so they stay valid for the whole run.
    static const std::vector<ChannelInfo> kInt = international(), kInland = inland();
    return is_international ? std::span<const ChannelInfo>(kInt) : std::span<const ChannelInfo>(kInland);
}

int plan_index(bool is_international, int channel) {
    const std::span<const ChannelInfo> plan = channel_plan(is_international);
    const auto it = std::find_if(plan.begin(), plan.end(), [channel](const ChannelInfo& i) { return i.number == channel; });
    // Example: channel 70 gives 0 in the international plan and 39 in the inland plan, after
    // channels 1–28 and 60–69.
    return it == plan.end() ? 0 : int(it - plan.begin()) + 1;
}

}  // namespace navlo::fulmar
