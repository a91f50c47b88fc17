// The HZ9's DSC menu, set-up and set-mode menus, address entry and position entry.
#include "hz9_device.h"

namespace navlo::gannet {

void Hz9Device::dsc_menu() {}
void Hz9Device::reduced_menu() {}
void Hz9Device::setup_menu(bool) {}
void Hz9Device::set_mode_menu() {}
void Hz9Device::add_address(bool) {}
void Hz9Device::delete_address(bool) {}
void Hz9Device::offset_time() {}
void Hz9Device::show_number_until_clr(const QString&, const QString&) {}
void Hz9Device::choice_menu(const QString&, const QString&, const QString&, const QString&, MenuMemory&) {}
bool Hz9Device::position_input(PositionBlock&) { return false; }
void Hz9Device::distress_setting() {}
void Hz9Device::developer_test_screens() {}

}  // namespace navlo::gannet
