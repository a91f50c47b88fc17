// Received calls: the reception screens, alarms, replies and the received-call lists.
#include "hz9_device.h"

namespace navlo::gannet {

void Hz9Device::receive_call() { channel_.take_call(); }
std::uint8_t Hz9Device::alarm_until_key(bool, bool) { return 0; }
void Hz9Device::show_position_screen(const CallRecord&, const QString&) {}
void Hz9Device::browse_received_calls() {}
void Hz9Device::show_call_detail(CallList&, int) {}

}  // namespace navlo::gannet
