#include "practice_calls.h"

#include "device/basetools.h"

namespace navlo::gannet {

namespace {
CallRecord base(const QString& address, const QString& self_id, int type, int category, int channel, int reply = 0) {
    CallRecord c;
    c.address = address;
    c.self_id = self_id;
    c.type = std::uint8_t(type);
    c.category = std::uint8_t(category);
    c.channel = std::uint8_t(channel);
    c.reply = std::uint8_t(reply);
    return c;
}

QString random_station(PracticeContext& ctx) { return random_coast_station(ctx.now.time().msec(), ctx.random); }

PositionBlock built_position(PracticeContext& ctx) {
    return ctx.builder->build(ctx.own_position, ctx.now, ctx.utc_offset, ctx.random);
}

// Nature Random(13) with 0 becoming 1; a position in (n-1) of n cases.
void distress_details(CallRecord& c, PracticeContext& ctx, int position_odds) {
    c.nature = std::uint8_t(std::max(1, ctx.random(13)));
    if (ctx.random(position_odds) > 0) c.pos = built_position(ctx);
}

// The newest sent call of this type (not a reply) that this station sent.
const CallRecord* newest_sent(const PracticeContext& ctx, int type) {
    if (!ctx.sent) return nullptr;
    for (const CallRecord& c : *ctx.sent)
        if (!c.is_empty_slot() && c.type == type && c.reply == 0 && c.self_id == ctx.own_mmsi) return &c;
    return nullptr;
}

// The answering station and working channel of an answer to `found`.
CallRecord answer_to(const CallRecord* found, PracticeContext& ctx, int type, int reply_channel_default) {
    const QString from = found ? found->address : random_station(ctx);
    const int channel = found && found->channel ? found->channel : reply_channel_default;
    return base(ctx.own_mmsi, from, type, 1, channel, 1);
}
}  // namespace

QString random_coast_station(int msec, const std::function<int(int)>& random) {
    int pick = 0;
    for (int i = 0; i <= msec; ++i) pick = random(4);
    switch (pick) {
    case 0: return QStringLiteral("211333330");
    case 1: return QStringLiteral("211567330");
    case 2: return QStringLiteral("211346560");
    default: return QStringLiteral("21134") + int_to_str0z(random(9999), 4);
    }
}

bool group_call_possible(const QStringList& groups) {
    for (int i = 0; i < 20 && i < groups.size(); ++i)
        if (!groups[i].isEmpty()) return true;
    return false;
}

CallRecord practice_call(PracticeCall kind, PracticeContext& ctx) {
    const QString& own = ctx.own_mmsi;
    switch (kind) {
    case PracticeCall::IndividualRoutine:
    case PracticeCall::IndividualSafety: {
        const QString from = random_station(ctx);
        const int r = ctx.random(4);
        const int channel = r <= 1 ? 10 : r == 2 ? 8 : 6;
        return base(own, from, 2, kind == PracticeCall::IndividualRoutine ? 1 : 2, channel);
    }
    case PracticeCall::AllShips: return base("", random_station(ctx), 4, 2, 16);
    case PracticeCall::PositionRequest: return base(own, random_station(ctx), 5, 1, 16);
    case PracticeCall::PositionReport: {
        CallRecord c = base(own, random_station(ctx), 9, 1, 22);
        c.pos = built_position(ctx);
        return c;
    }
    case PracticeCall::GroupCall: {
        const QString from = random_station(ctx);
        const int r = ctx.random(4);
        const int channel = r == 1 ? 8 : r == 2 ? 10 : 6;
        QStringList set;
        for (int i = 0; i < 20 && i < ctx.groups.size(); ++i)
            if (!ctx.groups[i].isEmpty()) set << ctx.groups[i];
        const int n = std::max(1, ctx.random(40));   // the n-th set entry, counting round
        const QString group = set.isEmpty() ? QString() : set[(n - 1) % set.size()];
        return base(group, from, 3, 1, channel);
    }
    case PracticeCall::PollingRequest: return base(own, random_station(ctx), 10, 1, 22);
    case PracticeCall::DistressCall: {
        CallRecord c = base("", random_station(ctx), 1, 4, 16);
        distress_details(c, ctx, 5);
        return c;
    }
    case PracticeCall::DistressRelay: {
        CallRecord c = base("", kPracticeCoastStation, 7, 4, 16);
        c.distress_mmsi = QStringLiteral("211789200");
        distress_details(c, ctx, 10);
        return c;
    }
    }
    return {};
}

CallRecord practice_answer(PracticeAnswer kind, PracticeContext& ctx) {
    switch (kind) {
    case PracticeAnswer::PositionReply: {
        CallRecord c = answer_to(newest_sent(ctx, 5), ctx, 5, 16);
        c.channel = 16;
        c.pos = built_position(ctx);
        return c;
    }
    case PracticeAnswer::IndividualAble:
    case PracticeAnswer::IndividualUnable: {
        CallRecord c = answer_to(newest_sent(ctx, 2), ctx, 2, 22);
        if (kind == PracticeAnswer::IndividualAble) {
            c.comply = 1;
        } else {
            c.comply = 0;
            c.reason = ctx.random(2) > 0 ? 3 : 1;   // "Busy" or "No reason given"
        }
        return c;
    }
    case PracticeAnswer::DistressAcknowledge: {
        if (!ctx.own_alert_waiting) return {};   // cancelled or acknowledged already, or never sent
        CallRecord c = base("", kPracticeCoastStation, 7, 4, 16, 1);
        c.distress_mmsi = ctx.own_mmsi;
        c.nature = 1;
        c.pos = ctx.own_position;
        if (ctx.sent)
            for (const CallRecord& s : *ctx.sent)
                if (!s.is_empty_slot() && s.type == 1) {
                    c.nature = s.nature;
                    c.pos = s.pos;
                    break;
                }
        return c;
    }
    case PracticeAnswer::PollingReply: return answer_to(newest_sent(ctx, 10), ctx, 11, 22);
    }
    return {};
}

}  // namespace navlo::gannet
