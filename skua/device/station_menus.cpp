/*
 * Binds each station key to its menu and provides the helpers that the menus share: paging,
 * quieting the alarm and a timed hold.
 */
#include "station_menus.h"

#include <algorithm>

namespace navlo::skua {

void install_station_menus(SkuaDevice& dev) {
    using Entry = std::pair<std::uint8_t, void (StationMenus::*)()>;
    static constexpr Entry kMenus[] = {
        {kNext, &StationMenus::received_calls},   {7, &StationMenus::received_distress},
        {8, &StationMenus::own_identification},   {2, &StationMenus::configuration},
        {1, &StationMenus::alarm_selection},      {3, &StationMenus::dimmer},
        {5, &StationMenus::contrast},             {6, &StationMenus::tone_setting},
        {9, &StationMenus::directory},
    };
    // A fresh StationMenus is built on every key press. `dev` is captured by reference.
    for (const auto& [key, menu] : kMenus) dev.set_menu(key, [&dev, menu] { (StationMenus(dev).*menu)(); });
}

std::uint8_t StationMenus::page_through(const std::vector<PagerScreen>& pages, std::initializer_list<std::uint8_t> ends) {
    for (std::size_t p = 0;; p = (p + 1) % pages.size()) {
        dev_.show(pages[p].line1, pages[p].line2);
        std::uint8_t k;
        do k = menus_.any_key();
        while (!unwinds(k) && k != kNext && std::find(ends.begin(), ends.end(), k) == ends.end());
        if (k != kNext) return k;
    }
}

void StationMenus::quiet() {
    dev_.clear_alarm();
    dev_.set_blinking(false);
}


std::uint8_t StationMenus::hold(int seconds) {
    dev_.arm_deadline(seconds);
    const std::uint8_t k = dev_.wait_for({});
    // The deadline is dropped right away so that later waits do not inherit it.
    dev_.drop_deadline();
    return k;
}

}  // namespace navlo::skua
