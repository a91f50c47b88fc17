/*
 * Builds a PracticeSetup snapshot from the engine's settings, lists, state and host, and hands it
 * to the practice call builder. Each inject function first checks that the power is on and that no
 * received call is pending, then puts the built record into the engine's channel. Both return
 * false when refused or when there is nothing to answer.
 */
#include "vhf_practice.h"

#include "gps_refresh.h"

namespace navlo::fulmar {

namespace {
bool practice_allowed(VhfEngine& engine) { return engine.power_on() && !engine.channel().call_pending(); }
}  // namespace

PracticeSetup vhf_practice_setup(VhfEngine& engine) {
    PracticeSetup s;
    Settings& settings = engine.settings();
    DeviceHost& host = engine.host();
    s.own_mmsi = settings.text("Controller", "MMSI");
    s.groups = engine.group_identities();
    s.sent = &engine.lists().sent;
    s.own_position = engine.own_position();
    s.now = host.wall_clock();
    s.utc_offset = settings.integer("Controller", "UTCSETTIME");
    // The random source captures the host by reference, so the setup must not outlive the engine's
    // host.
    s.random = [&host](int n) { return host.random(n); };
    s.own_alert_waiting = engine.state().waiting_ack || engine.state().distress_hold;
    s.rules = PracticeRules{3, 12, 1};
    const PositionBlock own = s.own_position;
    const QDateTime now = s.now;
    const int offset = s.utc_offset;
    // The position function captures copies of own, now and offset, so later calls use the values
    // from this moment.
    s.position = [own, now, offset] { return gps_refreshed(own, now, offset); };
    return s;
}

bool inject_practice_call(VhfEngine& engine, PracticeCall kind) {
    if (!practice_allowed(engine)) return false;
    // Group calls are also refused when group_call_possible rejects the own group identities.
    if (kind == PracticeCall::GroupCall && !group_call_possible(engine.group_identities())) return false;
    PracticeSetup setup = vhf_practice_setup(engine);
    engine.channel().inject(build_practice_call(kind, setup));
    return true;
}

bool inject_practice_answer(VhfEngine& engine, PracticeAnswer kind) {
    if (!practice_allowed(engine)) return false;
    PracticeSetup setup = vhf_practice_setup(engine);
    const CallRecord call = build_practice_answer(kind, setup);
    if (call.is_empty_slot()) return false;   // nothing to answer
    if (kind == PracticeAnswer::DistressAcknowledge) engine.channel().append_call(call);
    engine.channel().inject(call);
    return true;
}

}  // namespace navlo::fulmar
