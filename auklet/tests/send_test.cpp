// Sending: the record on the file, the plain text, the transmitted log, the
// sending page as a timed state, failures, and the page waiting for the answer.
#include "device/call_reception.h"
#include "device/sent_call_text.h"
#include "radio_fixture.h"

#include <QDir>
#include <QFile>

namespace navlo::auklet {
namespace {

using testing::PlainText;
using testing::put;
using testing::put_i32;
using testing::Radio;

// Fills only the fields an individual routine call needs. The default channel 108 is the one the
// first test expects to go out as 8 in the record, the log and the text.
AukletCallRecord individual(const QString& to, const QString& from, int channel = 108) {
    AukletCallRecord c;
    c.to = to;
    c.self_id = from;
    c.format = kIndividual;
    c.category = 1;
    c.channel = channel;
    c.comply = 1;
    return c;
}

// Each test starts with the channel group at kChannelGroupDsc and the station's text output routed
// into text, so text.lines collects whatever a send prints.
struct Sending : Radio {
    QTemporaryDir share;
    PlainText text;
    // The record file is RIREZ.DAT directly inside share, so it only matches what the device
    // writes when start() was given share.path().
    QString file() const { return share.path() + "/RIREZ.DAT"; }
    void SetUp() override {
        Radio::SetUp();
        s().set_int(kController, "CHANGROUP", kChannelGroupDsc);
        station->set_text_output(&text);
    }
    void start(const QString& folder) {
        power_up();
        station->exchange().open(folder);
    }
    // A file that cannot be opened reads as an empty array, so a missing record fails the hex
    // comparison rather than this helper.
    QByteArray file_bytes() const {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(Sending, IndividualCallGoesOutWithItsOwnChannelNumberLogPlainTextAndWaitingPage) {
    start(share.path());
    dev->send(individual("211000020", "211234560"));
    EXPECT_TRUE(shows("TRANSMITTING"));
    EXPECT_TRUE(shows("INDIVIDUAL CALL"));

    // All 136 bytes start at zero and only the offsets set below carry data: destination at 0,
    // sender at 20, the four call fields at 30 to 34, a time string at 40, and -1 markers with
    // hemisphere letters where a position would go.
    QByteArray expected(136, '\0');
    put(expected, 0, "211000020");
    put(expected, 20, "211234560");
    expected[30] = 2;   // individual
    expected[31] = 1;   // routine
    expected[32] = 8;   // intership 08, sent as 8, not 108
    expected[34] = 1;   // able
    put(expected, 40, "190101010000");
    put_i32(expected, 56, -1);   // no position time
    put_i32(expected, 64, -1);   // no position
    put(expected, 72, "N");
    put_i32(expected, 76, -1);
    put(expected, 84, "E");
    EXPECT_EQ(file_bytes().toHex(' '), expected.toHex(' '));

    EXPECT_EQ(station->logs().transmitted[0].call.channel, 8);
    // The transmitted log is also written to OTHER1.TX in the fixture's dir, and reading it back
    // gives the same destination.
    EXPECT_EQ(load_call_log(dir.path() + "/OTHER1.TX")[0].call.to, "211000020");
    // The text is a date and time line, a blank line, the sender, then destination, kind,
    // destination again, priority and the channel printed with two digits.
    EXPECT_EQ(text.lines, (QStringList{
                              " 01.06.26   12:00:00",
                              " ",
                              "MMSI .............: 211234560",
                              "To MMSI ..........: 211000020",
                              "Call-Type ........: Individual",
                              "MMSI .............: 211000020",
                              "Priority ...........: Routine",
                              "Channel ..........: 08",
                          }));

    // The sending page is still up at 2900 ms and gives way to the waiting page "WFA" within the
    // next 200 ms. Its elapsed counter reads 00:00:05 after 5000 ms, and Soft1 leaves it for the
    // channel screen.
    host->advance(2900);
    EXPECT_TRUE(dev->sending());
    ASSERT_TRUE(within(200, [&] { return dev->mask_path() == "WFA"; }));
    EXPECT_TRUE(shows("Waiting for ACK"));
    host->advance(5000);
    EXPECT_TRUE(shows("Elapsed: 00:00:05"));
    press(Element::Soft1);
    EXPECT_EQ(dev->mask_path(), "");
}

// sent_call_lines needs no station. Every case shares the three header lines. After them, an
// all-ships call drops the repeated MMSI line, an acknowledgement with comply 0 adds Comply and
// Reason, and a test call prints only two lines.
TEST(SentCallText, LinesByKindOfCall) {
    const QDateTime at(QDate(2026, 6, 1), QTime(8, 5, 9));
    AukletCallRecord all_ships;
    all_ships.self_id = "211234560";
    all_ships.format = kAllShips;
    all_ships.category = 2;
    all_ships.channel = 16;

    AukletCallRecord unable = individual("211000010", "211234560", 8);
    unable.ack = 1;
    unable.comply = 0;
    unable.reason = 1;

    AukletCallRecord alert;
    alert.self_id = alert.distress_id = "211234560";
    alert.format = kDistressAlert;
    alert.category = 4;
    alert.channel = 16;
    alert.nature = 2;
    alert.pos.hour = 7;
    alert.pos.minute = 4;
    // Degrees and minutes come from one number and the fraction is padded to four digits: lat 5412
    // with fraction 345 prints 54°12.0345', and lon 725 with fraction 1 prints 007°25.0001'.
    alert.pos.lat = 5412;
    alert.pos.lat_fraction = 345;
    alert.pos.lon = 725;
    alert.pos.lon_fraction = 1;

    // Copying the alert and setting ack turns it into a cancel; the zeroed position prints as "No
    // information" for both time and place.
    AukletCallRecord cancel = alert;
    cancel.ack = 1;
    cancel.pos = {};

    AukletCallRecord test;
    test.to = "211000010";
    test.self_id = "211234560";
    test.format = kTest;

    const struct {
        AukletCallRecord call;
        QStringList after_header;
    } cases[] = {
        {all_ships, {"To MMSI ..........: All Ships", "Call-Type ........: All Ships", "Priority ...........: Safety",
                     "Channel ..........: 16"}},
        {unable, {"To MMSI ..........: 211000010", "Call-Type ........: Individual acknowledge",
                  "MMSI .............: 211000010", "Priority ...........: Routine", "Channel ..........: 08",
                  "Comply ...........: unable", "Reason ...........: No reason given"}},
        {alert, {"To MMSI ..........: All Ships", "Call-Type ........: Distress", "Nature ...........: Fire,Explosion",
                 "Position time .....: 07:04", "Position Lat ......: 54°12.0345'N",
                 "         Lon ......: 007°25.0001'E"}},
        {cancel, {"To MMSI ..........: All Ships", "Call-Type ........: Distress Cancel",
                  "Nature ...........: Fire,Explosion", "Position time .....: No information",
                  "Position ..........: No information"}},
        {test, {"To MMSI ..........: 211000010", "Call-Type ........: Test"}},
    };
    for (const auto& c : cases) {
        const QStringList lines = sent_call_lines(c.call, at);
        EXPECT_EQ(lines.mid(0, 3), (QStringList{" 01.06.26   08:05:09", " ", "MMSI .............: 211234560"}));
        EXPECT_EQ(lines.mid(3), c.after_header);
    }
}

TEST_F(Sending, FailureShowsTxFailedLogsNothingAndEndsAtTheChannelScreen) {
    const QString cwd = QDir::currentPath();
    // With the working directory inside share, a record written to a relative path would be caught
    // by the file check at the end.
    QDir::setCurrent(share.path());
    struct Case {
        const char* name;
        QString folder;
        bool file_is_directory;
        const char* error;
    } const cases[] = {
        {"missing folder", share.path() + "/missing", false, "** IO-Error Reset: 2"},
        {"file that cannot be written", share.path(), true, "** IO-Error Reset: 21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case creates RIREZ.DAT as a directory so the device cannot write it;
        // entryList(QDir::Files) at the end ignores that directory.
        if (c.file_is_directory) QDir(share.path()).mkdir("RIREZ.DAT");
        start(c.folder);
        dev->send(individual("211000020", "211234560"));
        EXPECT_TRUE(shows("TX FAILED"));
        // On failure the text output holds only the error line and the transmitted log keeps its
        // first entry empty. After 3100 ms the screen is back on the channel.
        EXPECT_EQ(text.lines, QStringList{c.error});
        EXPECT_TRUE(station->logs().transmitted[0].call.to.isEmpty());
        host->advance(3100);
        EXPECT_EQ(dev->mask_path(), "");
    }
    EXPECT_EQ(QDir(share.path()).entryList(QDir::Files), QStringList{});   // nothing in the current folder
    // The test has no ASSERT, so this line always runs and restores the old working directory.
    QDir::setCurrent(cwd);
}

TEST_F(Sending, KeysDuringTheSendAreDroppedAndACallArrivingThenShowsAfterIt) {
    start(share.path());
    dev->send(individual("211000020", "211234560"));
    {
        // Closing the file at the end of this block puts the appended record on disk while the
        // send is still in progress. The record is an individual call to our own MMSI from
        // 244000001.
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(individual("211234560", "244000001", 6).encode());
    }
    // Menu, Channel16 and escape during the send are dropped: after 1500 ms the page path still
    // ends in SEND and the received log is empty. Once the send ends, the appended call opens
    // RECEIVE.
    press(Element::Menu);
    press(Element::Channel16);
    dev->escape();
    host->advance(1500);
    EXPECT_TRUE(dev->sending());
    EXPECT_TRUE(dev->mask_path().endsWith("SEND")) << dev->mask_path().toStdString();
    EXPECT_TRUE(station->logs().received[0].call.self_id.isEmpty());
    ASSERT_TRUE(within(3000, [&] { return dev->mask_path() == "RECEIVE"; })) << dev->mask_path().toStdString();
    EXPECT_FALSE(dev->sending());
    EXPECT_EQ(dev->incoming().self_id, "244000001");
}

// An acknowledgement and a test acknowledgement return to the channel screen after 3100 ms. A
// group call waits on WFA instead, showing the group's name from the address book.
TEST_F(Sending, NextScreenAfterTheSend) {
    AukletCallRecord unable = individual("211000020", "211234560", 8);
    unable.ack = 1;
    unable.comply = 0;
    AukletCallRecord test_ack = unable;
    test_ack.format = kTest;
    AukletCallRecord group = unable;
    group.format = kGroup;
    group.ack = 0;
    group.to = "022400000";
    station->book().groups[0] = {"022400000", "Flotte"};
    const struct {
        AukletCallRecord call;
        const char* mask;
        const char* shown;
    } cases[] = {{unable, "", nullptr}, {test_ack, "", nullptr}, {group, "WFA", "To: Flotte"}};
    start(share.path());
    for (const auto& c : cases) {
        dev->send(c.call);
        host->advance(3100);
        EXPECT_EQ(dev->mask_path(), c.mask);
        if (c.shown) {
            EXPECT_TRUE(shows(c.shown));
        }
        // escape clears the page so each case sends from the channel screen.
        dev->escape();
    }
}

}  // namespace
}  // namespace navlo::auklet
