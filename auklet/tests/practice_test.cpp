/*
 * Tests build_practice_call, which makes a practice call that looks as if another station sent it
 * to the own MMSI. A Script supplies scripted draws for the random caller and channel. The
 * transmitted log supplies the own call that an answer replies to. Each case checks the fields of
 * the result. The last test checks which kinds practice_dsc_only marks.
 */
#include "device/practice.h"

#include <gtest/gtest.h>

#include <deque>

using namespace navlo;
using namespace navlo::auklet;

namespace {

const QString kOwn = QStringLiteral("211777770");

// Scripted draws: the first decides "book or built" (9: built), then the five digits, then the channel.
struct Script {
    // Copies of the Random share this deque, so each draw consumes the next scripted value
    // whichever copy asks.
    std::shared_ptr<std::deque<int>> draws;
    explicit Script(std::initializer_list<int> d) : draws(std::make_shared<std::deque<int>>(d)) {}
    Random random() const {
        return [q = draws](int n) {
            if (q->empty()) return 0;
            const int v = q->front();
            q->pop_front();
            // The scripted value is reduced modulo n, so 12345 stays 12345 for a draw over 100000
            // and 9 stays 9 for a draw over 10. An empty script gives 0.
            return n > 0 ? v % n : 0;
        };
    }
};

// Builds an entry as this station transmitted it: self_id is always kOwn, and `to` is the station
// that was called.
AukletLogEntry sent(int format, const char* to, int category, int channel, int ack = 0) {
    AukletLogEntry e;
    e.call.to = QString::fromLatin1(to);
    e.call.self_id = kOwn;
    e.call.format = format;
    e.call.category = category;
    e.call.channel = channel;
    e.call.ack = ack;
    return e;
}

// in.transmitted keeps a pointer to `log`, so the log must outlive every use of the returned
// input. The own position is 54°20' N 7°30' E. With a clock offset of -2, the 10:00 clock gives
// hour 8 in built positions.
PracticeInput input(const CallLog& log, Random random) {
    PracticeInput in;
    in.own_mmsi = kOwn;
    in.transmitted = &log;
    in.own_position.lat = 5420;
    in.own_position.lon = 730;
    in.own_position.hour = 9;
    in.clock = {QDateTime(QDate(2026, 6, 1), QTime(10, 0)), -2};
    in.random = std::move(random);
    return in;
}

}  // namespace

TEST(AukletPractice, EveryItemFillsItsFields) {
    CallLog log;
    log.fill(AukletLogEntry::cleared());
    // The entries are ordered newest first. Answers skip log[1] because it is an acknowledgement,
    // and use log[2] (channel 72) for Able, Unable and ProposeNewChannel and log[0] for
    // TestAnswer.
    log[0] = sent(kTest, "002111240", 2, 16);
    log[1] = sent(kIndividual, "211000010", 3, 8, 1);   // an own acknowledgement is not answered
    log[2] = sent(kIndividual, "211000020", 2, 72);

    struct Case {
        Practice kind;
        std::initializer_list<int> draws;
        const char* to;
        const char* self_id;
        int format, category, channel, ack, comply;
    };
    // Draws 9, 12345 build "211123450"; the next picks the working channel (0: 10, 2: 8, 3: 6).
    const Case cases[] = {
        {Practice::Routine, {9, 12345, 0}, "211777770", "211123450", 2, 1, 10, 0, 1},
        {Practice::IndividualSafety, {9, 12345, 2}, "211777770", "211123450", 2, 2, 8, 0, 1},
        {Practice::IndividualUrgency, {9, 12345, 3}, "211777770", "211123450", 2, 3, 6, 0, 1},
        {Practice::AllShipsSafety, {9, 12345}, "211777770", "211123450", 4, 2, 6, 0, 0},
        {Practice::CancelDistress, {9, 12345}, "211777770", "211123450", 1, 4, 16, 1, 0},
        {Practice::TestCall, {9, 12345}, "211777770", "211123450", 8, 2, 16, 0, 1},
        {Practice::Able, {}, "211777770", "211000020", 2, 2, 72, 1, 1},
        {Practice::Unable, {}, "211777770", "211000020", 2, 2, 72, 1, 0},
        {Practice::ProposeNewChannel, {}, "211777770", "211000020", 2, 2, 2, 1, 1},
        {Practice::TestAnswer, {}, "211777770", "002111240", 8, 2, 16, 1, 0},
        {Practice::DistressAcknowledge, {}, "", "002111240", 7, 4, 16, 1, 1},
    };
    // A fresh Script per case makes every kind start from its own draws. The kinds without draws
    // take the caller from the log.
    for (const Case& c : cases) {
        const Script script(c.draws);
        const std::optional<AukletCallRecord> call = build_practice_call(c.kind, input(log, script.random()));
        ASSERT_TRUE(call) << int(c.kind);
        EXPECT_EQ(call->to, c.to) << int(c.kind);
        EXPECT_EQ(call->self_id, c.self_id) << int(c.kind);
        EXPECT_EQ(call->format, c.format) << int(c.kind);
        EXPECT_EQ(call->category, c.category) << int(c.kind);
        EXPECT_EQ(call->channel, c.channel) << int(c.kind);
        EXPECT_EQ(call->ack, c.ack) << int(c.kind);
        EXPECT_EQ(call->comply, c.comply) << int(c.kind);
        EXPECT_EQ(call->reason, 0) << int(c.kind);
    }
}

TEST(AukletPractice, DistressItemsCarryTheDistressFields) {
    CallLog log;
    log.fill(AukletLogEntry::cleared());
    const Script script({9, 12345});
    const auto alert = build_practice_call(Practice::Undesignated, input(log, script.random()));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->distress_id, alert->self_id);
    EXPECT_EQ(alert->nature, 1);
    EXPECT_EQ(alert->format, 1);
    EXPECT_EQ(alert->ack, 0);
    EXPECT_TRUE(alert->pos.has_position());
    // The built alert's position is timed with the input clock: 10 h plus the offset -2.
    EXPECT_EQ(alert->pos.hour, 8);   // 10 h local - 2 h

    // A cancellation carries the distress ID but neither a position nor a time.
    const auto cancel = build_practice_call(Practice::CancelDistress, input(log, Script({9, 1}).random()));
    EXPECT_FALSE(cancel->pos.has_position());
    EXPECT_FALSE(cancel->pos.has_time());
    EXPECT_EQ(cancel->distress_id, cancel->self_id);
}

TEST(AukletPractice, DistressAcknowledgeNamesTheOwnAlert) {
    CallLog log;
    log.fill(AukletLogEntry::cleared());
    // No own alert: nature 1 and the own position.
    PracticeInput in = input(log, Script({}).random());
    // With no own distress alert in the log, the acknowledgement falls back to the own MMSI,
    // nature 1 and the own position.
    auto ack = build_practice_call(Practice::DistressAcknowledge, in);
    EXPECT_EQ(ack->distress_id, kOwn);
    EXPECT_EQ(ack->nature, 1);
    EXPECT_EQ(ack->pos, in.own_position);

    AukletLogEntry alert = sent(kDistressAlert, "", 4, 16);
    alert.call.distress_id = kOwn;
    alert.call.nature = 7;
    alert.call.pos.lat = 5433;
    log[1] = alert;
    log[0] = sent(kIndividual, "211000010", 1, 8);
    // The alert is at log[1], behind a newer individual call, so the search must pass over
    // non-alert entries. Nature 7 and latitude 5433 come from the alert.
    ack = build_practice_call(Practice::DistressAcknowledge, input(log, Script({}).random()));
    EXPECT_EQ(ack->nature, 7);
    EXPECT_EQ(ack->pos.lat, 5433);
}

TEST(AukletPractice, AnswersNeedAnOwnCall) {
    CallLog log;
    log.fill(AukletLogEntry::cleared());
    for (Practice kind : {Practice::Able, Practice::Unable, Practice::ProposeNewChannel, Practice::TestAnswer})
        EXPECT_FALSE(build_practice_call(kind, input(log, Script({}).random()))) << int(kind);
    // Only the station's own acknowledgements: still nothing to answer.
    log[0] = sent(kIndividual, "211000010", 1, 8, 1);
    log[1] = sent(kTest, "002111240", 2, 16, 1);
    for (Practice kind : {Practice::Able, Practice::TestAnswer})
        EXPECT_FALSE(build_practice_call(kind, input(log, Script({}).random()))) << int(kind);
}

TEST(AukletPractice, ProposedChannels) {
    // Each pair is asked channel → proposed channel. 106 and 108 get the same proposals as 6 and
    // 8, and both 72 and 16 get 2.
    const std::pair<int, int> cases[] = {{6, 5}, {106, 5}, {8, 21}, {108, 21}, {72, 2}, {16, 2}};
    for (const auto& [asked, proposed] : cases) {
        CallLog log;
        log.fill(AukletLogEntry::cleared());
        log[0] = sent(kIndividual, "211000010", 1, asked);
        // The optional is dereferenced unchecked. This relies on log[0] being a
        // non-acknowledgement individual call, which always gives ProposeNewChannel something to
        // answer.
        EXPECT_EQ(build_practice_call(Practice::ProposeNewChannel, input(log, Script({}).random()))->channel, proposed)
            << asked;
    }
}

// Of the kinds tested, only the answers, the distress alert and its cancellation, and the
// all-ships safety call are restricted to DSC.
TEST(AukletPractice, OnlyTheMarkedItemsAreRestrictedToDsc) {
    for (Practice kind : {Practice::AllShipsSafety, Practice::Undesignated, Practice::CancelDistress, Practice::Able,
                          Practice::Unable, Practice::ProposeNewChannel, Practice::TestAnswer})
        EXPECT_TRUE(practice_dsc_only(kind)) << int(kind);
    for (Practice kind : {Practice::Routine, Practice::IndividualSafety, Practice::IndividualUrgency, Practice::TestCall,
                          Practice::DistressAcknowledge})
        EXPECT_FALSE(practice_dsc_only(kind)) << int(kind);
}
