// Composing and sending calls, the acknowledgement wait and the distress alert.
#include "hz9_device.h"

namespace navlo::gannet {

bool Hz9Device::select_address(const QString&) { return false; }
bool Hz9Device::select_group() { return false; }
bool Hz9Device::select_category() { return false; }
bool Hz9Device::select_traffic_channel() { return false; }
int Hz9Device::ready_screen() { return kClr; }
void Hz9Device::compose_individual() {}
void Hz9Device::compose_group() {}
void Hz9Device::compose_all_ships() {}
void Hz9Device::compose_position_request() {}
void Hz9Device::compose_position_reply() {}
void Hz9Device::compose_position_report() {}
void Hz9Device::compose_pos_report_reply() {}
void Hz9Device::compose_polling_request() {}
void Hz9Device::compose_polling_reply() {}
void Hz9Device::compose_individual_ack(int) {}
bool Hz9Device::send_call(bool) { return false; }
void Hz9Device::wait_for_ack() {}
void Hz9Device::distress_alert() {}
void Hz9Device::distress_wait() {}
void Hz9Device::distress_wait_tick() {}
PositionBlock Hz9Device::position_builder() {
    return builder_.build(own_pos_, host_.wall_clock(), settings_.integer("Controller", "UTCSETTIME"),
                          [this](int n) { return host_.random(n); });
}

}  // namespace navlo::gannet
