// Practice calls the program makes up instead of hearing them on the
// exchange: the calls of the "Calls" menu and the answers of the "Answers"
// menu, built from a fixed list of stations and the host's random numbers.
#pragma once

#include "skua_call.h"

#include <QDateTime>
#include <functional>
#include <optional>
#include <span>

namespace navlo::skua {

// What an injected call is made from.
struct InjectionSource {
    std::function<int(int)> random;   // uniform 0..n-1
    QDateTime now;                    // the device clock, UTC
    QString own_mmsi;
    Position own_position;
    std::span<const QString> groups;  // the group slots of the device state
};

// Kinds of the "Calls" menu.
enum InjectedKind { kInjectSelective = 1, kInjectAllShips, kInjectDistress, kInjectRelay, kInjectSpecial };
// Kinds of the "Answers" menu.
enum InjectedAnswer { kAnswerAble = 1, kAnswerUnable, kAnswerDistressAckn, kAnswerRelayAckn };

// The call of menu item `kind` / `variant` (selective and all ships: 1
// routine, 2 safety, 3 urgency; relay: 1 all, 2 selective; special: 1..6 as
// the special calls), ready to be taken in; nothing for an unknown item.
std::optional<SkuaCall> injected_call(int kind, int variant, const InjectionSource& src);

// The answer of kind `kind` to `sent` (the newest transmitted call). "able"
// and "unable" answer nothing when no call was sent.
std::optional<SkuaCall> injected_answer(int kind, const SkuaCall& sent, const InjectionSource& src);

// The communication type a channel implies: duplex for the duplex channels, else simplex.
std::uint8_t communication_for(int channel);

}  // namespace navlo::skua
