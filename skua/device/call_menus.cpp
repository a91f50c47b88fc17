/*
 * Registers the call menus in the device's dispatch table and holds the helpers they share. Each
 * handler builds a fresh CallMenus on the device, so the menus keep no state of their own between
 * calls.
 */
#include "call_menus.h"

#include "station_menus.h"

namespace navlo::skua {

void install_call_menus(SkuaDevice& dev) {
    // The lambdas capture dev by reference, so the device must outlive its menu table.
    dev.set_menu(kCall, [&dev] { CallMenus(dev).compose(); });
    dev.set_menu(kSos, [&dev] { CallMenus(dev).distress(); });
    dev.set_menu(kDigit0, [&dev] { CallMenus(dev).transmitted_and_saved(); });
    dev.set_menu(4, [&dev] { CallMenus(dev).own_position(); });
    install_station_menus(dev);
}

void check_group_address(SkuaCall& c) {
    if (!is_group_mmsi(c.address)) c.address = kNotEntered;
}

void CallMenus::new_call(std::uint8_t category, std::uint8_t type) {
    SkuaCall& c = call();
    // Resetting to unset_call() first keeps nothing of the previous call.
    c = unset_call();
    c.category = category;
    c.type = type;
    c.answer = 0;
    take_frequencies(c, state().frequencies);
}

std::uint8_t CallMenus::any_key() {
    dev_.set_keep_waiting(true);
    return dev_.wait_key();
}

std::uint8_t CallMenus::ask(const QString& line1, const QString& line2) {
    dev_.show(line1, line2);
    return any_key();
}

void CallMenus::notice(const QString& line1, const QString& line2, int seconds) {
    dev_.show(line1, line2);
    dev_.wait_seconds(seconds);
}

}  // namespace navlo::skua
