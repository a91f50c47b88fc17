/*
 * Tests SkuaExchange, a channel that stations share through one file of fixed-size call records of
 * kCallSize bytes. Each station opens the file and appends its own calls. poll_one returns at most
 * one complete record written by another station after that station's open. close_and_delete
 * removes the file only when no other station holds it and it is still the file this station
 * opened. Errors go to the TextOutput passed in at construction, which the Lines helper records so
 * tests can check what was reported.
 */
#include "device/skua_exchange.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

using namespace navlo;
using namespace navlo::skua;

namespace {

// Stands in for the text window and keeps every reported line, so tests can expect no output or
// one exact error line.
struct Lines : TextOutput {
    QStringList lines;
    void Add(const QString& line) override { lines << line; }
    void Clear() override { lines.clear(); }
};

// Category 1 with type 2 is a record the exchange accepts; RecordsThatAreNoCallAreSkipped changes
// these two fields to make records it skips.
SkuaCall call_from(const QString& sender, int channel = 16) {
    SkuaCall c;
    c.category = 1;
    c.type = 2;
    c.address = "211162410";
    c.sender = sender;
    c.working_channel = std::uint8_t(channel);
    return c;
}

// Encodes one call into exactly kCallSize bytes, the record layout the exchange reads.
QByteArray bytes_of(const SkuaCall& c) {
    QByteArray b(kCallSize, '\0');
    encode_call(c, reinterpret_cast<std::uint8_t*>(b.data()));
    return b;
}

// Writes bytes to the file as a foreign writer would, outside any SkuaExchange; with empty bytes
// it only creates the file.
void append_raw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(bytes);
}

// Every call the station hears now, one poll each.
QStringList drain(SkuaExchange& ex) {
    QStringList senders;
    while (auto c = ex.poll_one()) senders << c->sender;
    return senders;
}

// Two stations, a and b, each with its own output on the same path inside a temporary directory
// that is removed after each test.
class SkuaExchangeTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("SKUAKOM.DAT");
    Lines out_a, out_b;
    SkuaExchange a{&out_a}, b{&out_b};
};

}  // namespace

TEST_F(SkuaExchangeTest, StationsHearOnlyNewCallsOfTheOthersOnePerPoll) {
    a.open(path);
    ASSERT_TRUE(a.active());
    ASSERT_TRUE(a.append(call_from("211000001")));
    ASSERT_TRUE(a.append(call_from("211000002")));
    b.open(path);
    EXPECT_TRUE(drain(b).isEmpty()) << "calls before the start are not received";

    ASSERT_TRUE(a.append(call_from("211000003")));
    ASSERT_TRUE(a.append(call_from("211000004")));
    // One poll yields a single call even though two are pending; drain then collects the other.
    auto first = b.poll_one();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->sender, "211000003");
    EXPECT_EQ(drain(b), QStringList{"211000004"});
    EXPECT_TRUE(drain(a).isEmpty()) << "a station does not hear itself";

    ASSERT_TRUE(b.append(call_from("211000005")));
    EXPECT_EQ(drain(a), QStringList{"211000005"});
    // Five appends give exactly five records, with no header or padding in the file.
    EXPECT_EQ(QFileInfo(path).size(), 5 * kCallSize);
    EXPECT_TRUE(out_a.lines.isEmpty());
}

TEST_F(SkuaExchangeTest, TheLastStationToLeaveDeletesTheFile) {
    a.open(path);
    b.open(path);
    b.close_and_delete();
    EXPECT_TRUE(QFile::exists(path)) << "another station still holds it";
    EXPECT_FALSE(b.active());
    a.close_and_delete();
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SkuaExchangeTest, AFileOfPartRecordsIsNeverDeleted) {
    // A length that is not a whole number of records marks a file this exchange did not write, so
    // it must survive both the open and the close.
    append_raw(path, QByteArray(kCallSize + 1, 'x'));   // not ours: 137 bytes
    a.open(path);
    ASSERT_TRUE(a.active());
    EXPECT_EQ(QFileInfo(path).size(), kCallSize + 1) << "never emptied at open";
    a.close_and_delete();
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(SkuaExchangeTest, ARecordStillBeingWrittenIsReadWhenComplete) {
    b.open(path);
    QByteArray burst;
    for (int i = 1; i <= 4; ++i) burst += bytes_of(call_from(QString("21100000%1").arg(i)));
    // Three whole records and 50 bytes of the fourth: the partial record is held back until its
    // remaining bytes arrive.
    append_raw(path, burst.left(3 * kCallSize + 50));
    EXPECT_EQ(drain(b), (QStringList{"211000001", "211000002", "211000003"}));
    append_raw(path, burst.mid(3 * kCallSize + 50));
    EXPECT_EQ(drain(b), QStringList{"211000004"});
}

TEST_F(SkuaExchangeTest, RecordsThatAreNoCallAreSkipped) {
    b.open(path);
    const auto spoilt = [](int category, int type) {
        SkuaCall c = call_from("211000009");
        c.category = std::uint8_t(category);
        c.type = std::uint8_t(type);
        return bytes_of(c);
    };
    // Category 0, category 9 and type 7 are skipped without ending the poll, so the good record
    // behind them still arrives.
    append_raw(path, spoilt(0, 2) + spoilt(9, 2) + spoilt(1, 7) + bytes_of(call_from("211000001")));
    EXPECT_EQ(drain(b), QStringList{"211000001"});
}

TEST_F(SkuaExchangeTest, AnOpenerWhoseFileIsReplacedBeforeItsLockEndsUpOnTheNewFile) {
    bool replaced = false;
    ChannelOptions options;
    // Runs once, just before the opener takes its lock, and swaps the file for a new empty one;
    // the opener has to notice and join the new file.
    options.before_lock = [&] {
        if (replaced) return;
        replaced = true;
        QFile::remove(path);   // another station's close in exactly that moment
        append_raw(path, QByteArray());
    };
    SkuaExchange opener(nullptr, options);
    opener.open(path);
    ASSERT_TRUE(replaced);
    b.open(path);
    ASSERT_TRUE(b.append(call_from("211000001")));
    EXPECT_EQ(drain(opener), QStringList{"211000001"});
    b.close_and_delete();
    // b's close must leave the file alone because the opener still holds the replacement.
    EXPECT_TRUE(QFile::exists(path)) << "the opener holds the new file";
}

TEST_F(SkuaExchangeTest, ACloserLeavesAFileThatReplacedItsOwnAlone) {
    a.open(path);
    QFile::remove(path);
    // a's own file is gone; this file, holding one record, belongs to another station.
    append_raw(path, bytes_of(call_from("211000001")));   // someone else's new channel
    a.close_and_delete();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), kCallSize);
}

TEST_F(SkuaExchangeTest, WithoutAUsableFileTheStationWorksAlone) {
    // An empty path, a blank path, a path in a missing folder and a directory all leave the
    // station inactive; polls return nothing, appends fail, close does nothing, and nothing is
    // reported.
    for (const QString& p : {QString(), QString("   "), dir.filePath("missing/SKUAKOM.DAT"), dir.path()}) {
        SkuaExchange alone(&out_a);
        alone.open(p);
        EXPECT_FALSE(alone.active()) << p.toStdString();
        EXPECT_FALSE(alone.poll_one());
        EXPECT_FALSE(alone.append(call_from("211000001")));
        alone.close_and_delete();
    }
    EXPECT_TRUE(out_a.lines.isEmpty());
    // Closing the station whose path was the directory must not remove that directory.
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

TEST_F(SkuaExchangeTest, AReadErrorIsReportedOnceAndTheStationRecovers) {
    // A FIFO cannot be positioned, so every read fails with ESPIPE.
    ASSERT_EQ(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);   // a path on which no record can be read
    b.open(path);
    ASSERT_TRUE(b.active());
    // Three failing polls produce a single reported line.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(b.poll_one());
    EXPECT_EQ(b.last_error(), ESPIPE);
    EXPECT_EQ(out_b.lines, QStringList{"** IO-Error Read: " + QString::number(ESPIPE)});

    // Replacing the FIFO with a regular file lets the same station read again and clears
    // last_error to 0.
    QFile::remove(path);   // the share is back with a real file
    append_raw(path, bytes_of(call_from("211000001")));
    EXPECT_EQ(drain(b), QStringList{"211000001"});
    EXPECT_EQ(b.last_error(), 0);
}
