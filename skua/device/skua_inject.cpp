// The practice menus: calls and answers made up by the program, taken in at
// the next pump as if they had been heard.
#include "skua_device.h"

#include "injected_calls.h"

namespace navlo::skua {

namespace {

InjectionSource source_of(DeviceHost& host, const QDateTime& now, const DeviceState& s) {
    return {[&host](int n) { return host.random(n); }, now, s.own_mmsi, s.own_position, s.groups};
}

}  // namespace

void SkuaDevice::inject_call(int kind, int variant) {
    if (const auto call = injected_call(kind, variant, source_of(host_, clock(), state_))) inject_received(*call);
}

void SkuaDevice::inject_answer(int kind) {
    if (const auto call = injected_answer(kind, state_.transmitted.front(), source_of(host_, clock(), state_)))
        inject_received(*call);
}

}  // namespace navlo::skua
