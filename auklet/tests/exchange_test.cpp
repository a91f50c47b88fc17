// The exchange file and taking calls off it: two stations on one folder,
// the receive step's rules, records no auklet wrote, the alarm, the logs.
#include "device/call_reception.h"
#include "radio_fixture.h"

#include <QDir>
#include <QFile>

namespace navlo::auklet {
namespace {

using testing::call;
using testing::Radio;
using testing::player;
using testing::TwoStations;

// Matches the MMSI the fixture's station shows on its start screen, so records addressed to it
// count as individual calls for this station.
const QString kOwn = QStringLiteral("211234560");
// No fixture station has this MMSI, so a record addressed to it is read past without being taken.
const QString kOther = QStringLiteral("211999990");


// One station with its exchange folder open; the test writes the file as other stations would.
struct Reception : Radio {
    // Folder that holds the exchange file; the folder and the file go away with the fixture, so
    // each test starts without a file.
    QTemporaryDir share;
    QString file() const { return share.path() + "/RIREZ.DAT"; }

    // Besides the base setup, selects the DSC channel group, because WhereDscIsNotUsable shows INT
    // without INT_DSC and ATIS taking no records.
    void SetUp() override {
        Radio::SetUp();
        s().set_flag(kController, "OTHERBEEP", true);
        s().set_int(kController, "CHANGROUP", kChannelGroupDsc);
    }
    void start() {
        // Power comes first, then the folder; opening as the only station empties the file, so
        // tests write records only after start().
        power_up();
        station->exchange().open(share.path());
    }
    void write(const QByteArray& bytes) {
        QFile f(file());
        // Append mode keeps earlier records in place, so successive writes queue up in the order a
        // receive step meets them; a failed open ends this write and marks the test failed.
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(bytes);
    }
    // Writes the record's encoded bytes; the QByteArray overload lets a test write part of a
    // record or bytes no auklet produced.
    void write(const AukletCallRecord& c) { write(c.encode()); }
    // To just before the next receive step, then through it.
    void one_step() { host->advance(KvDevice::kReceiveMs); }
    // received is newest first, so index 0 is the last call taken; an entry with an empty self ID
    // holds no call.
    const AukletLogEntry& newest() const { return station->logs().received[0]; }
    // A knob push at the centre held for 1500 ms toggles power, as
    // KnobPushTogglesPowerAndShowsTheStartScreens shows; the knob is released after the switch.
    void switch_power() {
        dev->knob_down(0, 0);
        host->advance(1500);
        dev->knob_up();
    }
};

TEST_F(Reception, TakesOneCallPerStepAndOnlyCallsForThisStation) {
    // Index 49 is the 50th group entry, which is watched; index 50, the 51st, is not.
    station->book().groups[49] = {QStringLiteral("022400000"), QStringLiteral("Gruppe 50")};
    station->book().groups[50] = {QStringLiteral("022500000"), QStringLiteral("Gruppe 51")};
    start();
    write(call(kOther));                       // for another station: consumed, reading goes on
    write(call(kOwn, kIndividual, "244000001"));
    write(call(QString(), kAllShips, "244000002"));
    write(call("022500000", kGroup, "244000003"));   // the 51st group entry is not watched
    write(call("022400000", kGroup, "244000004"));
    // Each step takes at most one call; this first one reads past the record for kOther and takes
    // the individual call behind it.
    one_step();
    EXPECT_EQ(dev->mask_path(), "RECEIVE");
    EXPECT_EQ(dev->incoming().self_id, "244000001");
    one_step();
    EXPECT_EQ(dev->incoming().self_id, "244000002");
    // The third step passes over the unwatched group record and still takes the watched group call
    // in the same step.
    one_step();
    EXPECT_EQ(dev->incoming().self_id, "244000004");
    EXPECT_EQ(newest().call.self_id, "244000004");
    // Three calls were taken, newest first, so the first one sits at index 2 and index 3 is still
    // empty.
    EXPECT_EQ(station->logs().received[2].call.self_id, "244000001");
    EXPECT_EQ(station->logs().received[3].call.self_id, "");
}

TEST_F(Reception, WhereDscIsNotUsable) {
    // Each case gives a channel group, INT_DSC, whether a record waits in the file, and how many
    // calls two steps take; every case also puts a practice call in the pending slot.
    struct Case {
        int group;
        bool int_dsc;
        bool record_written;
        int calls_in_two_steps;   // the practice call first; a record after it waits for the next step
    } const cases[] = {
        {kChannelGroupInt, false, true, 0},
        {kChannelGroupInt, false, false, 1},
        {kChannelGroupInt, true, true, 2},
        {kChannelGroupAtis, false, true, 0},
    };
    // INT without INT_DSC takes the practice call only when no record waits, INT with INT_DSC
    // takes both, and ATIS takes neither.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "group " << c.group << " INT_DSC " << c.int_dsc << " record " << c.record_written);
        s().set_int(kController, "CHANGROUP", c.group);
        s().set_flag(kController, "INT_DSC", c.int_dsc);
        // Clears the log so each case counts only its own calls; start() then powers up and opens
        // the folder again.
        station->logs() = {};
        start();
        // The pending slot holds the practice call and true; the call is offered before any record
        // in the file.
        station->pending() = {call(kOwn, kIndividual, "244000009"), true};
        if (c.record_written) write(call(kOwn, kIndividual, "244000001"));
        one_step();
        // The receive page is open after the first step exactly when the case takes a call at all.
        EXPECT_EQ(dev->mask_path() == "RECEIVE", c.calls_in_two_steps > 0);
        one_step();
        const auto& log = station->logs().received;
        // Counts entries with a self ID, since the log keeps empty slots with an empty one.
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const AukletLogEntry& e) { return !e.call.self_id.isEmpty(); }),
                  c.calls_in_two_steps);
        // Removing the file keeps one case's record from reaching the next case.
        QFile::remove(file());
    }
}

TEST_F(Reception, NothingIsTakenWhileOffOrWithoutReader) {
    start();
    switch_power();
    ASSERT_FALSE(dev->power());
    write(call(kOwn, kIndividual, "244000001"));
    write(call(kOwn, kIndividual, "244000002"));
    station->pending() = {call(kOwn, kIndividual, "244000009"), true};
    // Three steps while off take neither the records nor the practice call and start no alarm.
    for (int i = 0; i < 3; ++i) one_step();
    EXPECT_TRUE(newest().call.self_id.isEmpty());
    EXPECT_FALSE(host->sound_playing(player(Sound::Alarm)));

    switch_power();
    host->advance(5000);   // past the start screens
    ASSERT_TRUE(dev->power());
    // The practice call first (it waits in its slot), then the records one per step.
    EXPECT_EQ(station->logs().received[0].call.self_id, "244000002");
    EXPECT_EQ(station->logs().received[1].call.self_id, "244000001");
    EXPECT_EQ(station->logs().received[2].call.self_id, "244000009");

    // With the reader closed a step takes nothing, not even a new practice call, so the newest
    // entry stays the last record.
    station->exchange().close();
    station->pending() = {call(kOwn, kIndividual, "244000008"), true};
    one_step();
    EXPECT_EQ(newest().call.self_id, "244000002");
}

TEST_F(Reception, HalfWrittenRecordIsTakenWhenComplete) {
    start();
    const QByteArray bytes = call(kOwn).encode();
    // 60 bytes are less than one record; the step must neither take nor skip the partial bytes.
    write(bytes.left(60));
    one_step();
    EXPECT_TRUE(newest().call.self_id.isEmpty());
    // Once the rest arrives, the next step takes the whole record, equal to the one encoded.
    write(bytes.mid(60));
    one_step();
    EXPECT_EQ(newest().call, call(kOwn));
}

// Records written by any program on the share: skipped or shown as unknown, never read out of step.
TEST_F(Reception, RecordsNoAukletWrote) {
    start();
    // Encodes a call to kOwn from the given self ID and overwrites the byte at offset, so each
    // record differs from a valid one in one place.
    auto patched = [](const QString& from, int offset, std::uint8_t value) {
        QByteArray b = call(kOwn, kIndividual, from).encode();
        b[offset] = char(value);
        return b;
    };
    write(patched("244000001", 0, 200));   // length byte 200 in "to": cut to the field, still the own MMSI
    write(patched("244000002", 24, 'x'));  // a letter in the self ID
    write(patched("244000003", 30, 0));    // format 0
    write(patched("244000004", 30, 9));    // format 9
    // A category and nature outside the known values still let the call be taken; they show as "?"
    // below.
    AukletCallRecord odd = call(kOwn, kIndividual, "244000005");
    odd.category = 9;
    odd.nature = 200;
    write(odd);
    // The first step takes the record with the oversized length byte; the second skips the three
    // with a bad self ID or format and takes the odd one.
    one_step();
    EXPECT_EQ(newest().call.self_id, "244000001");
    EXPECT_EQ(newest().call.to, kOwn);
    one_step();
    EXPECT_EQ(newest().call.self_id, "244000005");
    EXPECT_EQ(category_text(newest().call.category), "?");
    EXPECT_EQ(nature_text(newest().call.nature), "?");

    // A 100-byte record of the other family between two auklet records, and a stray tail:
    // reading is out of step after it, and what it then reads passes for no call.
    write(call(kOwn, kIndividual, "244000006"));
    write(QByteArray(100, '7'));
    write(call(kOwn, kIndividual, "244000007"));
    write(QByteArray(50, '\x02'));
    // Four steps add only 244000006: after the foreign bytes nothing passes as a call, so
    // 244000007 is never taken.
    for (int i = 0; i < 4; ++i) one_step();
    EXPECT_EQ(newest().call.self_id, "244000006");
    EXPECT_EQ(station->logs().received[1].call.self_id, "244000005");
}

TEST_F(Reception, TakenCallShowsBlinkingAlarmPageAndIsLoggedToFileAtOnce) {
    // A name for the caller in the address book replaces its MMSI on the alarm page.
    station->book().individuals[0] = {QStringLiteral("244000001"), QStringLiteral("Seeadler")};
    s().set_text(kController, "LP_HH", "9");
    s().set_text(kController, "LP_NN", "7");
    start();
    write(call(kOwn, kIndividual, "244000001"));
    one_step();
    ASSERT_EQ(dev->mask_path(), "RECEIVE");
    EXPECT_TRUE(host->sound_playing(player(Sound::Alarm)));
    // within polls for up to 1000 ms; the page blinks, so its title appears in one half and is
    // gone in the other.
    ASSERT_TRUE(within(1000, [&] { return shows("RCVD INDIVIDUAL CALL"); }));
    EXPECT_TRUE(shows("FROM: Seeadler"));
    EXPECT_TRUE(shows("CH 08"));
    EXPECT_FALSE(testing::texts_matching(shown(), "ALARM OFF").isEmpty());
    ASSERT_TRUE(within(1000, [&] { return !shows("RCVD INDIVIDUAL CALL"); }));   // the cleared half

    // The call is in OTHER1.RX under the fixture's folder straight after the step, with no further
    // advance.
    const CallLog on_disk = load_call_log(dir.path() + "/OTHER1.RX");
    EXPECT_EQ(on_disk[0].call.self_id, "244000001");
    // read 0 marks the entry unread.
    EXPECT_EQ(on_disk[0].read, 0);
    // The time field holds the position's log time when the position has a time, otherwise four
    // dashes.
    EXPECT_EQ(on_disk[0].time, own_position(s()).has_time() ? log_time(own_position(s())) : QString("----"));

    AukletCallRecord alert = call(QString(), kDistressAlert, "244000005");
    // A distress alert carries the ID of the station in distress; here that is the sender itself.
    alert.distress_id = alert.self_id;
    write(alert);
    one_step();
    // Distress alerts are logged to DISTR1.RX rather than to OTHER1.RX.
    EXPECT_EQ(load_call_log(dir.path() + "/DISTR1.RX")[0].call.self_id, "244000005");
}

TEST_F(Reception, AlarmStopsWheneverTheAlarmPageIsLeft) {
    // Each way is run in turn against the same station; the power check below switches the station
    // back on whenever an earlier way has switched it off.
    const std::vector<std::pair<const char*, std::function<void(Reception&)>>> ways = {
        {"soft key", [](Reception& r) { r.press(Element::Soft2); }},
        {"MENU", [](Reception& r) { r.press(Element::Menu); }},
        {"channel 16", [](Reception& r) { r.press(Element::Channel16); }},
        {"F12", [](Reception& r) { r.dev->escape(); }},
        {"off", [](Reception& r) { r.switch_power(); }},
    };
    start();
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        if (!dev->power()) {
            switch_power();
            host->advance(5000);
        }
        // A call to kOwn each round raises the alarm page again.
        write(call(kOwn));
        one_step();
        ASSERT_EQ(dev->mask_path(), "RECEIVE");
        ASSERT_TRUE(host->sound_playing(player(Sound::Alarm)));
        leave(*this);
        // Leaving must stop the alarm sound and clear the alarm flag, not only change the page.
        EXPECT_NE(dev->mask_path(), "RECEIVE");
        EXPECT_FALSE(host->sound_playing(player(Sound::Alarm)));
        EXPECT_FALSE(dev->alarm_on());
    }
}

TEST_F(Reception, SoftKeyLeadsToThePageForTheCall) {
    // The call's format, ack and comply, the page soft key 4 leads to, and the left label that
    // page must show, or nullptr where no label is checked.
    struct Case {
        int format, ack, comply;
        const char* mask;
        const char* band_left;
    } const cases[] = {
        {kIndividual, 0, 1, "RECEIVE1", "INFO"},
        {kAllShips, 0, 1, "RECEIVE1", "INFO"},
        {kDistressAlert, 0, 0, "RECEIVE1", "BACK"},
        {kGroup, 0, 1, "RECEIVE1", "BACK"},
        {kIndividual, 1, 1, "RECEIVE1", "INFO"},
        {kTest, 0, 1, "RECEIVE_TEST", nullptr},
        {kGroup, 1, 1, "RECEIVE_ACKABL", nullptr},
        {kGroup, 1, 0, "RECEIVE_ACKUNABL", nullptr},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask + QString::number(c.format).toStdString());
        // Only group calls with ack set go to an acknowledgement page; an individual call with ack
        // set still leads to RECEIVE1.
        AukletCallRecord r = call(kOwn, c.format);
        r.ack = c.ack;
        r.comply = c.comply;
        write(r);
        one_step();
        ASSERT_EQ(dev->mask_path(), "RECEIVE");
        press(Element::Soft4);
        EXPECT_EQ(dev->mask_path(), c.mask);
        if (c.band_left) {
            EXPECT_TRUE(shows(c.band_left));
        }
        // Escape leaves the page before the next case's record arrives.
        dev->escape();
    }
}

TEST_F(TwoStations, FirstEmptiesTheFileTheSecondKeepsItAndHearsOnlyNewCalls) {
    {
        // A record left in the file before any station opens it.
        QFile old(file());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(call("211000020").encode());   // left from an earlier lesson
    }
    // Station A opens first and empties the file.
    dev_a->activate();
    a->exchange().open(share.path());
    EXPECT_EQ(QFileInfo(file()).size(), 0);
    // append returns true once the record is in the file.
    ASSERT_TRUE(a->exchange().append(call("211000020", kIndividual, "211000010")));
    dev_b->activate();
    // B opens a file that is not empty and keeps it; reading starts past what is already there, so
    // the three seconds bring B no call.
    b->exchange().open(share.path());
    EXPECT_EQ(QFileInfo(file()).size(), AukletCallRecord::kSize);
    host.advance(3000);
    EXPECT_TRUE(b->logs().received[0].call.self_id.isEmpty());

    // A test call appended after B opened reaches B within a second.
    AukletCallRecord second = call("211000020", kTest, "211000010");
    ASSERT_TRUE(a->exchange().append(second));
    host.advance(1000);
    EXPECT_EQ(dev_b->mask_path(), "RECEIVE");
    EXPECT_EQ(b->logs().received[0].call, second);
    EXPECT_TRUE(a->logs().received[0].call.self_id.isEmpty());   // a station never hears its own call
}

TEST_F(TwoStations, AnUnmarkedAppendIsHeardByTheSenderToo) {
    dev_a->activate();
    a->exchange().open(share.path());
    // Passing false leaves the record unmarked, so A takes its own call.
    ASSERT_TRUE(a->exchange().append(call("211000010"), false));
    host.advance(1000);
    EXPECT_EQ(dev_a->mask_path(), "RECEIVE");
}

TEST(AukletExchange, MissingFolderGivesNoReaderAndWritesNothingElsewhere) {
    // The working directory is a fresh folder, so any file written with a relative path would show
    // up in it.
    QTemporaryDir cwd;
    const QString before = QDir::currentPath();
    QDir::setCurrent(cwd.path());
    // Collects the exchange's output lines.
    struct Lines : TextOutput {
        QStringList lines;
        void Add(const QString& l) override { lines << l; }
        void Clear() override { lines.clear(); }
    } out;
    AukletExchange exchange;
    exchange.set_output(&out);
    // The trailing slash points at a folder that does not exist.
    exchange.open(cwd.path() + "/missing/");
    EXPECT_FALSE(exchange.reading());
    EXPECT_FALSE(exchange.append(call("211000010")));
    // Exactly one error line reaches the output.
    EXPECT_EQ(out.lines, QStringList{"** IO-Error Reset: 2"});
    EXPECT_TRUE(QDir(cwd.path()).entryList(QDir::Files).isEmpty());
    // Restores the working directory for the tests that follow.
    QDir::setCurrent(before);
}

}  // namespace
}  // namespace navlo::auklet

namespace navlo::auklet {
namespace {

// TextOutput that keeps every added line, so a test can look for the text a station writes out.
struct PlainText : TextOutput {
    QStringList lines;
    void Add(const QString& l) override { lines << l; }
    void Clear() override { lines.clear(); }
};

struct CallBetweenStations : TwoStations {
    void SetUp() override {
        TwoStations::SetUp();
        // Station A runs as Version 2, the KV6 variant in ChannelScreenSoftKeysByVariant; B keeps
        // the fixture's version.
        a->settings().set_int(kController, "Version", 2);
        // Both stations are activated and open the same folder, A first, so A empties the file and
        // B keeps it.
        for (KvDevice* d : {dev_a.get(), dev_b.get()}) d->activate();
        a->exchange().open(share.path());
        b->exchange().open(share.path());
        host.advance(5000);   // past the start screens
    }
    // Presses and releases each key with no time between, so no key counts as a long hold.
    void press(KvDevice& d, std::initializer_list<Element> keys) {
        for (Element e : keys) {
            d.element_down(e);
            d.element_up(e);
        }
    }
    // Looks for the text on the given station's display rather than the fixture's single device.
    static bool shows(const KvDevice& d, const QString& text) { return testing::find_text(d.display(), text) != nullptr; }
};

TEST_F(CallBetweenStations, IndividualCallKeyedByHandReachesTheOtherStation) {
    b->settings().set_flag(kController, "OTHERBEEP", true);
    press(*dev_a, {Element::Menu, Element::Ent, Element::Ent, Element::Ent});   // DSC-Calls, Individual Call, Manual Input
    ASSERT_TRUE(shows(*dev_a, "IND ID:"));
    for (char digit : std::string("211000020")) dev_a->type_digit(digit);
    press(*dev_a, {Element::Ent});   // FINISH, where the last digit left the selection
    // On failure, prints A's mask path and every displayed text joined by slashes.
    ASSERT_TRUE(shows(*dev_a, "Safety")) << dev_a->mask_path().toStdString() << testing::texts_matching(dev_a->display(), ".").join("/").toStdString();
    press(*dev_a, {Element::Ent});           // Routine
    ASSERT_TRUE(shows(*dev_a, "Intership CH"));
    EXPECT_TRUE(shows(*dev_a, "08"));
    press(*dev_a, {Element::Ent});
    EXPECT_TRUE(shows(*dev_a, "To: 211000020"));
    EXPECT_TRUE(shows(*dev_a, "Telephony"));
    press(*dev_a, {Element::Soft4});
    EXPECT_TRUE(shows(*dev_a, "TRANSMITTING"));

    // B's receive step takes the record off the shared file within a second.
    ASSERT_TRUE(testing::Radio::within(host, 1000, [&] { return dev_b->mask_path() == "RECEIVE"; }));
    // B's newest entry carries A's MMSI, channel 8 from A's channel page and comply 1, and is
    // unread.
    const AukletCallRecord& got = b->logs().received[0].call;
    EXPECT_EQ(got.self_id, "211000010");
    EXPECT_EQ(got.channel, 8);
    EXPECT_EQ(got.comply, 1);
    EXPECT_EQ(b->logs().received[0].read, 0);
    ASSERT_TRUE(testing::Radio::within(host, 1000, [&] { return shows(*dev_b, "RCVD INDIVIDUAL CALL"); }));
    EXPECT_TRUE(shows(*dev_b, "FROM: 211000010"));
    EXPECT_TRUE(host.sound_playing(testing::player(Sound::Alarm)));

    // Three seconds later, A waits for B's acknowledgement.
    host.advance(3000);
    EXPECT_EQ(dev_a->mask_path(), "WFA");
    EXPECT_TRUE(shows(*dev_a, "Waiting for ACK"));
}

// A's individual call has reached B; B took the alarm off and is on the page after it.
struct AnsweredCall : CallBetweenStations {
    // Collects B's text output, where the answer's reason and comply lines appear.
    PlainText text_b;
    void SetUp() override {
        CallBetweenStations::SetUp();
        b->set_text_output(&text_b);
        // send puts A's individual call on the file directly, without keying it through A's menus.
        dev_a->send(call("211000020", kIndividual, "211000010"));
        host.advance(4000);
        ASSERT_EQ(dev_b->mask_path(), "RECEIVE");
        // Soft key 1 takes B's alarm off and moves on to RECEIVE1.
        press(*dev_b, {Element::Soft1});
        ASSERT_EQ(dev_b->mask_path(), "RECEIVE1");
    }
    // B answers from the information page; A takes its alarm off and accepts.
    void answer(int item) {
        press(*dev_b, {Element::Soft2});   // INFO
        ASSERT_TRUE(shows(*dev_b, "Individual Call"));
        press(*dev_b, {Element::Soft4});   // ACK
        ASSERT_TRUE(shows(*dev_b, "Able to Comply"));
        // item picks the answer: the tests below use 0 for Able to Comply and 1 for the unable
        // answer.
        for (int i = 0; i < item; ++i) press(*dev_b, {Element::Down});
        press(*dev_b, {Element::Ent, Element::Soft4});   // the answer's page, CALL
        ASSERT_TRUE(shows(*dev_b, "TRANSMITTING"));
        // A takes B's answer within 1.5 s, and its page shows the acknowledgement within another
        // second.
        ASSERT_TRUE(testing::Radio::within(host, 1500, [&] { return dev_a->mask_path() == "RECEIVE"; }));
        ASSERT_TRUE(testing::Radio::within(host, 1000, [&] { return shows(*dev_a, "RCVD INDIVIDUAL ACK"); }));
        // On A, soft key 1 takes the alarm off and soft key 4 accepts.
        press(*dev_a, {Element::Soft1, Element::Soft4});
    }
};

TEST_F(AnsweredCall, AcceptingShowsTheChannel) {
    // From RECEIVE1, soft key 4 goes straight to the able-to-comply page with channel 08 at 25W.
    press(*dev_b, {Element::Soft4});
    EXPECT_EQ(dev_b->mask_path(), "RECEIVE_ACKABL");
    EXPECT_TRUE(shows(*dev_b, "08"));
    EXPECT_TRUE(shows(*dev_b, "25W"));
    EXPECT_FALSE(shows(*dev_b, "FAILED"));
}

TEST_F(AnsweredCall, AbleToComplyReachesTheCallerAsTheChannelPage) {
    answer(0);
    EXPECT_EQ(dev_a->mask_path(), "RECEIVE_ACKABL");
    EXPECT_TRUE(shows(*dev_a, "25W"));
    EXPECT_TRUE(shows(*dev_a, "08"));
    // B logged its transmitted answer with comply 1.
    EXPECT_EQ(b->logs().transmitted[0].call.comply, 1);
}

TEST_F(AnsweredCall, UnableToComplyEndsOnFailedAndGivesItsReason) {
    answer(1);
    EXPECT_EQ(dev_a->mask_path(), "RECEIVE_ACKUNABL");
    EXPECT_TRUE(shows(*dev_a, "FAILED"));
    EXPECT_TRUE(text_b.lines.contains("Reason ...........: No reason given"));
    EXPECT_TRUE(text_b.lines.contains("Comply ...........: unable"));
    host.advance(3000);
    EXPECT_EQ(dev_b->mask_path(), "");   // an unable answer ends at the channel screen
}

TEST_F(AnsweredCall, ProposingAnotherChannelStartsAtIntershipEight) {
    // INFO, then ACK, then two steps down to the third answer, then ENT.
    press(*dev_b, {Element::Soft2, Element::Soft4, Element::Down, Element::Down, Element::Ent});
    ASSERT_TRUE(shows(*dev_b, "Intership CH"));
    // The proposed channel starts at 108 in B's outgoing record.
    EXPECT_EQ(dev_b->outgoing().channel, 108);
    press(*dev_b, {Element::Down, Element::Ent, Element::Down});   // the summary's fifth line
    EXPECT_TRUE(shows(*dev_b, "Propose New Channel"));
    press(*dev_b, {Element::Soft4});
    host.advance(4000);
    // A receives an acknowledgement with comply and ack both 1 and a channel other than 8.
    EXPECT_EQ(a->logs().received[0].call.comply, 1);
    EXPECT_EQ(a->logs().received[0].call.ack, 1);
    EXPECT_NE(a->logs().received[0].call.channel, 8);
}

TEST_F(CallBetweenStations, TheAddressBookNameReplacesTheMmsi) {
    // Only B's book names A; the name shows on the alarm page and again on RECEIVE1.
    b->book().individuals[0] = {"211000010", "Kormoran"};
    dev_a->send(call("211000020", kIndividual, "211000010"));
    host.advance(4000);
    ASSERT_TRUE(testing::Radio::within(host, 1000, [&] { return shows(*dev_b, "FROM: Kormoran"); }));
    press(*dev_b, {Element::Soft1});
    EXPECT_TRUE(shows(*dev_b, "FROM: Kormoran"));
}

TEST_F(CallBetweenStations, TestCallAndItsAcknowledgementGoRound) {
    dev_a->send(call("211000020", kTest, "211000010"));
    host.advance(4000);
    ASSERT_EQ(dev_b->mask_path(), "RECEIVE");
    press(*dev_b, {Element::Soft1});
    ASSERT_TRUE(shows(*dev_b, "RCVD TEST CALL"));
    press(*dev_b, {Element::Soft4, Element::Soft4});   // ACK, then CALL on its summary
    ASSERT_TRUE(shows(*dev_b, "TRANSMITTING"));
    ASSERT_TRUE(testing::Radio::within(host, 1500, [&] { return dev_a->mask_path() == "RECEIVE"; }));
    press(*dev_a, {Element::Soft1});
    // A ends on the test page, which shows TEST ACK.
    EXPECT_EQ(dev_a->mask_path(), "RECEIVE_TEST");
    EXPECT_TRUE(shows(*dev_a, "TEST ACK"));
}

TEST_F(CallBetweenStations, GroupCallReachesOnlyStationsWatchingTheGroup) {
    // Slot 49, the 50th group entry, is heard, but slot 50 is not, as in
    // TakesOneCallPerStepAndOnlyCallsForThisStation.
    for (const auto& [slot, heard] : {std::pair{49, true}, std::pair{50, false}}) {
        SCOPED_TRACE(slot);
        // The book is emptied each round, so only the one slot holds the group.
        b->book().groups = {};
        b->book().groups[slot] = {"022400000", "Flotte"};
        AukletCallRecord group = call("022400000", kGroup, "211000010");
        dev_a->send(group);
        host.advance(4000);
        EXPECT_EQ(dev_b->mask_path() == "RECEIVE", heard);
        // Both stations leave their pages before the next round.
        dev_a->escape();
        dev_b->escape();
    }
}

}  // namespace
}  // namespace navlo::auklet
