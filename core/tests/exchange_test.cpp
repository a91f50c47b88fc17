#include "device/exchange.h"
#include "device/files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace navlo;

namespace {
struct Lines : TextOutput {
    QStringList lines;
    void Add(const QString& l) override { lines << l; }
    void Clear() override { lines.clear(); }
};

CallRecord call_from(const QString& from, const QString& to, std::uint8_t type = 2) {
    CallRecord c;
    c.self_id = from;
    c.address = to;
    c.type = type;
    c.category = 1;
    return c;
}

Station station(const QString& mmsi) { return Station{mmsi, true, {}, true}; }

// Polls and takes over every call that concerns the station.
QStringList drain(ExchangeChannel& ch, const Station& st) {
    QStringList senders;
    for (;;) {
        ch.poll_exchange(st);
        if (!ch.call_pending()) return senders;
        senders << ch.take_call().self_id;
    }
}

qint64 file_size(const QString& path) { return QFileInfo(path).size(); }

class ExchangeTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath("RIREZ5.DAT"); }
    const Station a = station("211001610"), b = station("211001620");
};
}  // namespace

TEST_F(ExchangeTest, FirstStationEmptiesLaterOneJoinsTheRunningExercise) {
    QFile old(path());
    old.open(QIODevice::WriteOnly);
    old.write(QByteArray(116 * 3, 'x'));   // left over from yesterday
    old.close();

    ExchangeChannel ch_a("RIREZ5.DAT", RecordFormat::Gannet116);
    ch_a.open_exchange(dir.path());
    ASSERT_TRUE(ch_a.available());
    EXPECT_EQ(ch_a.active_file(), path());
    EXPECT_EQ(file_size(path()), 0);

    ASSERT_TRUE(ch_a.append_call(call_from(a.mmsi, b.mmsi)));   // before B joins
    ExchangeChannel ch_b("RIREZ5.DAT", RecordFormat::Gannet116);
    ch_b.open_exchange("  " + dir.path() + "  ");   // trimmed, '/' added
    EXPECT_EQ(file_size(path()), 116);             // the running exercise stays
    EXPECT_TRUE(drain(ch_b, b).isEmpty());          // but B hears only what comes after its start

    ch_a.append_call(call_from(a.mmsi, b.mmsi));
    EXPECT_EQ(drain(ch_b, b), QStringList{a.mmsi});

    // Alone again after B leaves, A's reopen starts a fresh channel.
    ch_b.close_exchange();
    ch_a.open_exchange(dir.path());
    EXPECT_EQ(file_size(path()), 0);
}

TEST_F(ExchangeTest, CallsReachTheAddresseeAndNeverTheSender) {
    ExchangeChannel ch_a("RIREZ5.DAT", RecordFormat::Gannet116), ch_b("RIREZ5.DAT", RecordFormat::Gannet116);
    ch_a.open_exchange(dir.path());
    ch_b.open_exchange(dir.path());

    ch_a.append_call(call_from(a.mmsi, b.mmsi));
    ch_a.append_call(call_from(a.mmsi, a.mmsi));      // even addressed to itself
    ch_a.append_call(call_from(a.mmsi, "", 4));       // all ships
    EXPECT_TRUE(drain(ch_a, a).isEmpty());
    EXPECT_EQ(drain(ch_b, b), (QStringList{a.mmsi, a.mmsi}));

    Station deaf = b;
    deaf.rx_all_calls = false;
    ch_a.append_call(call_from(a.mmsi, "", 4));
    EXPECT_TRUE(drain(ch_b, deaf).isEmpty());

    Station group_member = b;
    group_member.groups = {"", "021100000", ""};
    ch_a.append_call(call_from(a.mmsi, "021100000", 3));
    ch_a.append_call(call_from(a.mmsi, "022200000", 3));
    EXPECT_EQ(drain(ch_b, group_member), QStringList{a.mmsi});
    // An empty group entry never matches: an all-ships call still depends on RX_AC.
    Station deaf_member = group_member;
    deaf_member.rx_all_calls = false;
    ch_a.append_call(call_from(a.mmsi, "", 4));
    EXPECT_TRUE(drain(ch_b, deaf_member).isEmpty());
}

TEST_F(ExchangeTest, APendingCallHoldsBackLaterOnes) {
    ExchangeChannel ch_a("RIREZ5.DAT", RecordFormat::Gannet116), ch_b("RIREZ5.DAT", RecordFormat::Gannet116);
    ch_a.open_exchange(dir.path());
    ch_b.open_exchange(dir.path());
    ch_a.append_call(call_from("211000001", b.mmsi));
    ch_a.append_call(call_from("211000002", b.mmsi));

    ch_b.poll_exchange(b);
    ASSERT_TRUE(ch_b.call_pending());
    EXPECT_EQ(ch_b.received().self_id, "211000001");
    ch_b.poll_exchange(b);
    EXPECT_EQ(ch_b.received().self_id, "211000001");   // not overwritten
    ch_b.take_call();
    ch_b.poll_exchange(b);
    EXPECT_EQ(ch_b.take_call().self_id, "211000002");
}

TEST_F(ExchangeTest, SenderStillHearsCallsAppendedBeforeItsOwn) {
    ExchangeChannel ch_a("RIREZ5.DAT", RecordFormat::Gannet116), ch_b("RIREZ5.DAT", RecordFormat::Gannet116);
    ch_a.open_exchange(dir.path());
    ch_b.open_exchange(dir.path());
    ch_b.append_call(call_from(b.mmsi, a.mmsi));   // arrives while A has not polled yet
    ch_a.append_call(call_from(a.mmsi, b.mmsi));
    ch_b.append_call(call_from(b.mmsi, a.mmsi));
    EXPECT_EQ(drain(ch_a, a), (QStringList{b.mmsi, b.mmsi}));
    EXPECT_EQ(drain(ch_b, b), QStringList{a.mmsi});
}

TEST_F(ExchangeTest, WholeRecordsOnlyAndCallsWhileNotWatching) {
    ExchangeChannel ch_b("RIREZ5.DAT", RecordFormat::Gannet116);
    ch_b.open_exchange(dir.path());
    const QByteArray rec = encode_call(call_from(a.mmsi, b.mmsi), RecordFormat::Gannet116);
    QFile f(path());
    f.open(QIODevice::Append);
    f.write(rec.left(50));   // a record still being written
    f.flush();
    EXPECT_TRUE(drain(ch_b, b).isEmpty());
    f.write(rec.mid(50));
    f.flush();
    EXPECT_EQ(drain(ch_b, b), QStringList{a.mmsi});

    // A call read while the device is in another channel mode is lost for it.
    f.write(rec);
    f.flush();
    Station other_mode = b;
    other_mode.dsc_mode = false;
    EXPECT_TRUE(drain(ch_b, other_mode).isEmpty());
    EXPECT_TRUE(drain(ch_b, b).isEmpty());

    // A device that is off does not poll: the calls wait in the file.
    f.write(rec);
    f.write(rec);
    f.flush();
    EXPECT_EQ(drain(ch_b, b).size(), 2);
}

TEST_F(ExchangeTest, MissingDirectoryGivesTheBareFileNameAndSendErrorsAreReported) {
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    Lines out;
    ExchangeChannel ch("RIREZ5.DAT", RecordFormat::Gannet116, &out);
    ch.open_exchange(dir.filePath("no/such/folder"));
    EXPECT_EQ(ch.active_file(), "RIREZ5.DAT");
    EXPECT_TRUE(QFile::exists(path()));
    QDir::setCurrent(cwd);

    QFile::remove(path());   // the file vanished beneath the station
    EXPECT_FALSE(ch.append_call(call_from(a.mmsi, b.mmsi)));
    EXPECT_EQ(out.lines, QStringList{"** IO-Error Reset: 2"});
}

TEST_F(ExchangeTest, HostileRecordsAndAChannelEmptiedBeneathUs) {
    ExchangeChannel ch_b("RIREZ5.DAT", RecordFormat::Gannet116);
    ch_b.open_exchange(dir.path());
    QFile f(path());
    f.open(QIODevice::Append);
    f.write(QByteArray(116, '\xFF'));
    QByteArray bad = encode_call(call_from(a.mmsi, b.mmsi), RecordFormat::Gannet116);
    bad[0] = char(200);   // length byte beyond its field; the nine characters still name B
    f.write(bad);
    f.close();
    EXPECT_EQ(drain(ch_b, b), QStringList{a.mmsi});

    f.resize(0);   // emptied by hand: new calls are heard again
    f.open(QIODevice::Append);
    f.write(encode_call(call_from("211000009", b.mmsi), RecordFormat::Gannet116));
    f.close();
    EXPECT_EQ(drain(ch_b, b), QStringList{"211000009"});
}

TEST_F(ExchangeTest, TwoProcessesTalkThroughTheFolder) {
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start(EXCHANGE_STATION, {dir.path(), b.mmsi, a.mmsi});
    ASSERT_TRUE(other.waitForReadyRead(10000));
    ASSERT_EQ(other.readLine().trimmed(), "ready");

    ExchangeChannel ch_a("RIREZ5.DAT", RecordFormat::Gannet116);
    ch_a.open_exchange(dir.path());   // joins: the other process holds the file
    ASSERT_TRUE(ch_a.append_call(call_from(a.mmsi, b.mmsi)));

    ASSERT_TRUE(other.waitForFinished(10000));
    EXPECT_EQ(other.exitCode(), 0);
    EXPECT_EQ(other.readAll().trimmed(), "received " + a.mmsi.toUtf8());
    const QStringList replies = drain(ch_a, a);
    EXPECT_EQ(replies, QStringList{b.mmsi});
}
