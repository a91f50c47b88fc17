/*
 * Checks the practice-call generators against a scripted random source. Each test loads a queue of
 * draws, then calls random_coast_station, practice_call, practice_answer or
 * PositionBuilder::build. It then checks the record's fields. Which draw is consumed at which step
 * fixes every expected value. The order of the draws in each script is therefore part of the
 * expectation. The fixture supplies a context with an own MMSI, a list of sent calls, a fixed
 * local time, a UTC offset and the scripted random source.
 */
#include "device/practice_calls.h"

#include <gtest/gtest.h>

#include <deque>

using namespace navlo;
using namespace navlo::gannet;

namespace {
// Random(n) from a script of draws; 0 once the script is used up.
struct ScriptedRandom {
    std::deque<int> draws;
    std::vector<int> asked;
    // Records each range n it is asked for, so a test can check how many draws a generator made
    // and of what sizes.
    int operator()(int n) {
        asked.push_back(n);
        if (draws.empty()) return 0;
        const int v = draws.front();
        draws.pop_front();
        // The modulo keeps the draw inside [0, n): the draw 42 with n = 9999 gives 42, and 7 with
        // n = 4 would give 3.
        return v % n;
    }
};

struct Fixture {
    ScriptedRandom rnd;
    CallList sent;
    PositionBuilder builder;
    PracticeContext ctx;
    Fixture() {
        ctx.own_mmsi = "211001610";
        ctx.sent = &sent;
        ctx.now = QDateTime(QDate(2026, 6, 1), QTime(12, 10, 0, 0));   // msec 0: one coast-station draw
        ctx.utc_offset = -1;
        // The lambda captures this, so a copy of the fixture would still draw from the original's
        // rnd. The tests construct each fixture in place.
        ctx.random = [this](int n) { return rnd(n); };
        ctx.builder = &builder;
    }
};
}  // namespace

TEST(PracticeCalls, RandomCoastStation) {
    ScriptedRandom r{{3, 1, 3, 42}, {}};
    // msec 2: three draws of Random(4), the last decides; 3 adds four digits.
    EXPECT_EQ(random_coast_station(2, std::ref(r)), "211340042");
    ScriptedRandom r2{{1}, {}};
    EXPECT_EQ(random_coast_station(0, std::ref(r2)), "211567330");
    // Only r's requests are checked: its three Random(4) draws and one Random(9999). r2 keeps its
    // own list.
    EXPECT_EQ(r.asked, (std::vector<int>{4, 4, 4, 9999}));
}

TEST(PracticeCalls, IncomingCallItemsCarryTheirAddressTypeCategoryAndChannel) {
    struct Case {
        PracticeCall kind;
        std::deque<int> draws;
        QString address;
        int type, category, channel;
    } cases[] = {
        {PracticeCall::IndividualRoutine, {0, 1}, "211001610", 2, 1, 10},
        {PracticeCall::IndividualSafety, {0, 2}, "211001610", 2, 2, 8},
        {PracticeCall::IndividualSafety, {0, 3}, "211001610", 2, 2, 6},
        {PracticeCall::AllShips, {0}, "", 4, 2, 16},
        {PracticeCall::PositionRequest, {0}, "211001610", 5, 1, 16},
        {PracticeCall::PollingRequest, {0}, "211001610", 10, 1, 22},
    };
    // Each case gets a fresh fixture, so the draws and the sent list start anew. The first draw,
    // 0, feeds the coast-station choice. For the individual calls the cases expect the second draw
    // to pick the channel: 1 gives 10, 2 gives 8, 3 gives 6.
    for (auto& c : cases) {
        Fixture f;
        f.rnd.draws = c.draws;
        const CallRecord r = practice_call(c.kind, f.ctx);
        EXPECT_EQ(r.address, c.address);
        EXPECT_EQ(r.self_id, "211333330");
        EXPECT_EQ(r.type, c.type);
        EXPECT_EQ(r.category, c.category);
        EXPECT_EQ(r.channel, c.channel);
        EXPECT_EQ(r.reply, 0);
        EXPECT_FALSE(r.pos.has_position());
    }
}

TEST(PracticeCalls, GroupCallCountsRoundTheSetEntries) {
    Fixture f;
    // Seventy empty entries: no group call is possible until set entries appear in the range that
    // counts.
    f.ctx.groups = QStringList(70);
    EXPECT_FALSE(group_call_possible(f.ctx.groups));
    f.ctx.groups[20] = "029999999";   // entry 21 does not count
    EXPECT_FALSE(group_call_possible(f.ctx.groups));
    f.ctx.groups[3] = "021100000";
    f.ctx.groups[7] = "021200000";
    EXPECT_TRUE(group_call_possible(f.ctx.groups));

    f.rnd.draws = {0, 1, 5};   // station, channel 8, 5th set entry = the first of two, counted round
    CallRecord r = practice_call(PracticeCall::GroupCall, f.ctx);
    EXPECT_EQ(r.address, "021100000");
    EXPECT_EQ(r.channel, 8);
    EXPECT_EQ(r.type, 3);
    f.rnd.draws = {0, 2, 0};   // a draw of 0 counts as 1
    r = practice_call(PracticeCall::GroupCall, f.ctx);
    EXPECT_EQ(r.address, "021100000");
    EXPECT_EQ(r.channel, 10);
    // The draw 4, counted round the two set entries (first, second, first, second), lands on the
    // second.
    f.rnd.draws = {0, 0, 4};
    EXPECT_EQ(practice_call(PracticeCall::GroupCall, f.ctx).address, "021200000");
}

TEST(PracticeCalls, DistressCallsNatureAndPositionOdds) {
    Fixture f;
    f.rnd.draws = {0, 0, 0};   // station, nature 0 -> 1, no position (the 1 in 5)
    CallRecord r = practice_call(PracticeCall::DistressCall, f.ctx);
    EXPECT_EQ(r.type, 1);
    EXPECT_EQ(r.category, 4);
    EXPECT_EQ(r.channel, 16);
    EXPECT_EQ(r.nature, 1);
    EXPECT_FALSE(r.pos.has_position());
    EXPECT_FALSE(r.pos.has_time());

    f.rnd.draws = {0, 7, 4, 6, 6};   // nature 7, position; default position with no drift
    r = practice_call(PracticeCall::DistressCall, f.ctx);
    EXPECT_EQ(r.nature, 7);
    EXPECT_EQ(r.pos.lat, 5412510);
    EXPECT_EQ(r.pos.lon, 525340);
    EXPECT_EQ(r.pos.hour, 11);   // local 12:10 with offset -1
    EXPECT_EQ(r.pos.minute, 10);
    EXPECT_EQ(r.pos.datetime, "202606011110");

    // The relay record expects a fixed self id and a distress MMSI instead of a drawn coast
    // station, and takes its nature from the first draw.
    f.rnd.draws = {12, 9};
    r = practice_call(PracticeCall::DistressRelay, f.ctx);
    EXPECT_EQ(r.self_id, "002111240");
    EXPECT_EQ(r.distress_mmsi, "211789200");
    EXPECT_EQ(r.type, 7);
    EXPECT_EQ(r.nature, 12);
    EXPECT_TRUE(r.pos.has_position());
}

TEST(PracticeCalls, AnswersReplyToTheNewestMatchingSentCall) {
    Fixture f;
    CallRecord older;
    older.self_id = f.ctx.own_mmsi;
    older.address = "211000001";
    older.type = 2;
    older.channel = 72;
    CallRecord newest = older;
    newest.address = "211000002";
    newest.channel = 0;
    CallRecord not_mine = older;
    not_mine.self_id = "211999999";
    // push_front puts each later call ahead of the earlier ones, so not_mine is frontmost. Because
    // its self_id differs, the newest own call, to 211000002, is the one answered. The answer
    // swaps the address and the self id.
    CallLists::push_front(f.sent, older);
    CallLists::push_front(f.sent, newest);
    CallLists::push_front(f.sent, not_mine);

    CallRecord r = practice_answer(PracticeAnswer::IndividualAble, f.ctx);
    EXPECT_EQ(r.self_id, "211000002");
    EXPECT_EQ(r.address, f.ctx.own_mmsi);
    EXPECT_EQ(r.channel, 22);   // the call had no channel
    EXPECT_EQ(r.reply, 1);
    EXPECT_EQ(r.comply, 1);

    // In the unable answer the draw picks the reason: draw 1 gives reason 3 and draw 0 gives
    // reason 1.
    f.rnd.draws = {1};
    r = practice_answer(PracticeAnswer::IndividualUnable, f.ctx);
    EXPECT_EQ(r.comply, 0);
    EXPECT_EQ(r.reason, 3);
    f.rnd.draws = {0};
    EXPECT_EQ(practice_answer(PracticeAnswer::IndividualUnable, f.ctx).reason, 1);

    // Nothing sent: a random coast station answers.
    r = practice_answer(PracticeAnswer::PollingReply, f.ctx);
    EXPECT_EQ(r.self_id, "211333330");
    EXPECT_EQ(r.type, 11);
    EXPECT_EQ(r.channel, 22);

    CallRecord alert;
    alert.self_id = f.ctx.own_mmsi;
    alert.type = 1;
    alert.nature = 4;
    alert.pos.lat = 5500000;
    // The own distress alert goes in front of every other sent call; the acknowledgement copies
    // its nature and position.
    CallLists::push_front(f.sent, alert);
    // Only an own alert still waiting for its acknowledgement is answered.
    EXPECT_TRUE(practice_answer(PracticeAnswer::DistressAcknowledge, f.ctx).is_empty_slot());
    f.ctx.own_alert_waiting = true;
    r = practice_answer(PracticeAnswer::DistressAcknowledge, f.ctx);
    EXPECT_EQ(r.address, "");
    EXPECT_EQ(r.distress_mmsi, f.ctx.own_mmsi);
    EXPECT_EQ(r.self_id, "002111240");
    EXPECT_EQ(r.type, 7);
    EXPECT_EQ(r.reply, 1);
    EXPECT_EQ(r.nature, 4);
    EXPECT_EQ(r.pos.lat, 5500000);
}

TEST(PositionBuilderTest, DriftsOncePerMinuteWithCarry) {
    PositionBlock own;
    own.lat = 5459500;
    own.lon = 525340;
    own.hour = 10;
    PositionBuilder b;
    int draws = 0;
    // The comma operator counts each draw and returns 7 only for Random(130). By the drift rule,
    // draw - 6 minutes, that makes a step of +1'.
    auto rnd = [&](int n) { return ++draws, n == 130 ? 7 : 0; };   // drift 1' from the 00/30 draw
    const QDateTime half = QDateTime(QDate(2026, 12, 31), QTime(23, 30));
    // The local time 23:30 on 31 December with offset 1 becomes 00:30 UTC. The date in the
    // datetime string therefore rolls to the next day and year.
    PositionBlock p = b.build(own, half, 1, rnd);   // first call: no drift yet, then drawn anew
    EXPECT_EQ(p.lat, 5459500);
    EXPECT_EQ(p.datetime, "202701010030");           // the date moves with the UTC hour
    EXPECT_EQ(p.hour, 0);
    // One minute later the drift drawn at the half hour is applied once. The latitude 54° 59.500'
    // becomes 55° 00.500', and the longitude 5° 25.340' becomes 5° 26.340'.
    p = b.build(own, half.addSecs(60), 1, rnd);
    EXPECT_EQ(p.lat, 5500500);                        // 59.500' + 1' carries into the degrees
    EXPECT_EQ(p.lon, 526340);
}

TEST(PositionBuilderTest, DriftStaysOnTheGlobe) {
    struct Case {
        std::int32_t lat;
        const char* ns;
        std::int32_t lon;
        const char* ew;
        int draw;   // Random(130) at the half hour: the drift step is draw - 6 minutes
        std::int32_t want_lat;
        const char* want_ns;
        std::int32_t want_lon;
        const char* want_ew;
    } cases[] = {
        {5459500, "N", 525340, "E", 7, 5500500, "N", 526340, "E"},          // +1': carry into the degrees
        {5400500, "N", 500500, "E", 0, 5354500, "N", 454500, "E"},          // -6': borrow from the degrees
        {2000, "N", 3000, "E", 0, 4000, "S", 3000, "W"},                    // across the equator and 0 degrees
        {8958000, "N", 17958000, "E", 129, 9000000, "N", 17759000, "W"},    // the pole stops it; the date line wraps
    };
    // Positions are degrees × 100000 plus thousandths of a minute. In the last case 89° 58' + 123'
    // stops at 90° 00'. On the longitude, 179° 58' E + 2° 03' = 182° 01' wraps to 177° 59' W.
    for (const auto& c : cases) {
        PositionBlock own;
        own.hour = 10;
        own.lat = c.lat;
        own.ns = c.ns;
        own.lon = c.lon;
        own.ew = c.ew;
        PositionBuilder b;
        auto rnd = [&](int n) { return n == 130 ? c.draw : 0; };
        const QDateTime half = QDateTime(QDate(2026, 6, 1), QTime(10, 30));
        // The first build at the half hour draws the step without moving. The second, a minute
        // later, shows a single step.
        b.build(own, half, 0, rnd);                     // draws the step
        const PositionBlock p = b.build(own, half.addSecs(60), 0, rnd);
        EXPECT_EQ(p.lat, c.want_lat) << c.lat;
        EXPECT_EQ(p.ns, c.want_ns) << c.lat;
        EXPECT_EQ(p.lon, c.want_lon) << c.lon;
        EXPECT_EQ(p.ew, c.want_ew) << c.lon;
        // The minutes part of both values must stay below 60', so each carry or borrow has reached
        // the degrees.
        EXPECT_LT(p.lat % 100000, 60000);
        EXPECT_LT(p.lon % 100000, 60000);
    }
}
