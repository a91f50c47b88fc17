// The call logs on the radio: reading an entry, deleting one, a full log,
// and logs that outlast the program.
#include "radio_fixture.h"

namespace navlo::auklet {
namespace {

using testing::Radio;
using testing::has_symbol;

struct Logs : Radio {
    QTemporaryDir share;
    void SetUp() override {
        Radio::SetUp();
        // The DSC channel group is set before power_up, so the radio comes up with it; the 5000 ms
        // advance then lets start-up finish before the exchange opens on the temporary share.
        s().set_int(kController, "CHANGROUP", kChannelGroupDsc);
        power_up();
        host->advance(5000);
        station->exchange().open(share.path());
    }
    // A call from `from` taken over and its alarm page left.
    void receive_from(const QString& from) {
        AukletCallRecord c;
        c.to = station->own_mmsi();
        c.self_id = from;
        c.format = kIndividual;
        c.category = 1;
        c.channel = 8;
        // The call stays pending until the clock advances by the receive time. escape then leaves
        // the alarm page, so each call starts from the same screen.
        station->pending() = {c, true};
        host->advance(KvDevice::kReceiveMs);
        dev->escape();
    }
    void open(const QString& mask) {
        dev->set_mask_path(mask);
        dev->pass();
    }
    const CallLog& received() const { return station->logs().received; }
};

TEST_F(Logs, ReadingAnEntryPutsOutTheEnvelope) {
    receive_from("244000001");
    // within polls for up to 1000 ms for the closed envelope at (148, 3), the mark of an unread
    // call.
    ASSERT_TRUE(within(1000, [&] { return has_symbol(shown(), Symbol::ClosedEnvelope, {148, 3}); }));
    open("RCVDLOG");
    EXPECT_TRUE(shows("RCVD CALL LOG"));
    press(Element::Down);
    press(Element::Ent);
    ASSERT_EQ(dev->mask_path(), "RCVDLOG1");
    press(Element::Ent);
    EXPECT_EQ(dev->mask_path(), "RCVDLOG1|RCVLOG-INFO2");
    EXPECT_TRUE(shows("From: 244000001"));
    EXPECT_EQ(received()[0].read, 1);
    // The read mark is checked in the file as well as in memory, so reading an entry is saved at
    // once.
    EXPECT_EQ(load_call_log(dir.path() + "/OTHER1.RX")[0].read, 1);
    dev->escape();
    host->advance(1000);
    EXPECT_FALSE(within(1000, [&] { return has_symbol(shown(), Symbol::ClosedEnvelope, {148, 3}); }));
}

// Entries are newest first: 003, 002, 001. Deleting row 1 (002) moves 001 up to row 1 and leaves
// row 2 empty.
TEST_F(Logs, DeleteWithOkMovesLaterEntriesUp) {
    for (const char* from : {"244000001", "244000002", "244000003"}) receive_from(from);
    open("M0A61");
    press(Element::Down);
    press(Element::Ent);   // the second row: 244000002
    ASSERT_TRUE(shows("From: 244000002"));
    press(Element::Soft3);
    EXPECT_TRUE(shows("ARE YOU SURE?"));
    press(Element::Soft3);   // CANCEL
    EXPECT_EQ(received()[1].call.self_id, "244000002");
    // The first Soft3 asks for confirmation; Soft1 answers OK.
    press(Element::Soft3);
    press(Element::Soft1);   // OK
    EXPECT_EQ(dev->mask_path(), "M0A61");
    EXPECT_EQ(received()[0].call.self_id, "244000003");
    EXPECT_EQ(received()[1].call.self_id, "244000001");
    EXPECT_TRUE(received()[2].call.self_id.isEmpty());
    EXPECT_EQ(load_call_log(dir.path() + "/OTHER1.RX")[1].call.self_id, "244000001");
}

TEST_F(Logs, EmptyLogSaysNoMessage) {
    open("M0A60");
    EXPECT_TRUE(shows("No Message"));
    press(Element::Soft2);
    EXPECT_EQ(dev->mask_path(), "M0A6");
}

TEST_F(Logs, AFullLogDropsItsOldestAndTheLogsOutlastTheProgram) {
    // With kLogEntries + 1 calls, 244000051 is newest at row 0. The oldest, 244000001, is dropped,
    // so 244000002 sits last.
    for (int i = 1; i <= kLogEntries + 1; ++i) receive_from(QString::number(244000000 + i));
    EXPECT_EQ(received()[0].call.self_id, "244000051");
    EXPECT_EQ(received()[kLogEntries - 1].call.self_id, "244000002");
    // A second Station over the same directory reads only what the first one saved.
    Station again(dir.path() + '/', QChar('1'), 1280);
    again.load();
    EXPECT_EQ(again.logs().received, received());
}

TEST_F(Logs, IndividualAckOfferedOnlyWithACallToAnswer) {
    s().set_int(kController, "Version", 1);
    open("M0");
    EXPECT_FALSE(shows("Individual ACK"));
    // Individual ACK is listed only once a received call exists to answer.
    receive_from("244000001");
    open("M0");
    EXPECT_TRUE(shows("Individual ACK"));
    EXPECT_FALSE(shows("Test ACK"));
    press(Element::Down);
    press(Element::Ent);
    ASSERT_EQ(dev->mask_path(), "M0A2");
    press(Element::Ent);
    EXPECT_TRUE(shows("Able to Comply"));
}

}  // namespace
}  // namespace navlo::auklet
