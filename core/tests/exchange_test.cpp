/*
 * Checks how stations pass calls through one shared file: RecordChannel appends fixed-size records
 * to it, and each channel reads from its own position. ExchangeChannel builds on it with
 * CallRecord decoding and delivery rules. The first station to open an exchange empties a stale
 * file, while later ones join and hear only what comes after their start. A call goes to its
 * addressee, its group or all ships, never back to its sender, and only one call is pending at a
 * time. The tests cover broken or damaged records, files cut, replaced or made read-only, a
 * vanishing folder, fcntl locks on sentinel bytes beyond the records, and two processes talking
 * through the folder.
 */
#include "device/exchange.h"
#include "device/files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace navlo;

namespace {
struct Lines : TextOutput {
    QStringList lines;
    // Collects the channel's text messages so tests can check their exact wording and count.
    void Add(const QString& l) override { lines << l; }
    void Clear() override { lines.clear(); }
};

// Type defaults to 2, which the printout tests show as an individual call, and category 1 is
// always set.
CallRecord call_from(const QString& from, const QString& to, std::uint8_t type = 2) {
    CallRecord c;
    c.self_id = from;
    c.address = to;
    c.type = type;
    c.category = 1;
    return c;
}

// A station that, as the tests below show, takes all-ships calls and is in DSC mode until a test
// turns one of these off. Its group list is empty.
Station station(const QString& mmsi) { return Station{mmsi, true, {}, true}; }

// Polls and takes over every call that concerns the station.
QStringList drain(ExchangeChannel& ch, const Station& st) {
    QStringList senders;
    for (;;) {
        // One poll delivers at most one call and holds later ones while that call is pending, so
        // each is taken before the next poll. The loop ends at the first poll that leaves nothing
        // pending.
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
    // Three stale records are in the file before any station opens it.
    old.write(QByteArray(116 * 3, 'x'));   // left over from yesterday
    old.close();

    ExchangeChannel ch_a("RIREZ5.DAT", RecordFormat::Gannet116);
    ch_a.open_exchange(dir.path());
    ASSERT_TRUE(ch_a.available());
    EXPECT_EQ(ch_a.active_file(), path());
    // A was the only station with the file open, so opening emptied it.
    EXPECT_EQ(file_size(path()), 0);

    ASSERT_TRUE(ch_a.append_call(call_from(a.mmsi, b.mmsi)));   // before B joins
    ExchangeChannel ch_b("RIREZ5.DAT", RecordFormat::Gannet116);
    // Blanks around the folder are trimmed and a '/' is added, so B opens the same file as A.
    ch_b.open_exchange("  " + dir.path() + "  ");   // trimmed, '/' added
    EXPECT_EQ(file_size(path()), 116);             // the running exercise stays
    // B's read position starts at the end of the file as it stood when B opened, so A's earlier
    // call is not heard.
    EXPECT_TRUE(drain(ch_b, b).isEmpty());          // but B hears only what comes after its start

    ch_a.append_call(call_from(a.mmsi, b.mmsi));
    EXPECT_EQ(drain(ch_b, b), QStringList{a.mmsi});

    // Alone again after B leaves, A's reopen starts a fresh channel.
    ch_b.close_exchange();
    // With B closed, A is the file's only user again, and opening empties the file.
    ch_a.open_exchange(dir.path());
    EXPECT_EQ(file_size(path()), 0);
}

TEST_F(ExchangeTest, CallsReachTheAddresseeAndNeverTheSender) {
    ExchangeChannel ch_a("RIREZ5.DAT", RecordFormat::Gannet116), ch_b("RIREZ5.DAT", RecordFormat::Gannet116);
    ch_a.open_exchange(dir.path());
    ch_b.open_exchange(dir.path());

    ch_a.append_call(call_from(a.mmsi, b.mmsi));
    // The self-addressed call reaches nobody. B gets the call addressed to it and the all-ships
    // call, and A, as sender, gets neither.
    ch_a.append_call(call_from(a.mmsi, a.mmsi));      // even addressed to itself
    ch_a.append_call(call_from(a.mmsi, "", 4));       // all ships
    EXPECT_TRUE(drain(ch_a, a).isEmpty());
    EXPECT_EQ(drain(ch_b, b), (QStringList{a.mmsi, a.mmsi}));

    Station deaf = b;
    // With rx_all_calls off, an all-ships call is dropped.
    deaf.rx_all_calls = false;
    ch_a.append_call(call_from(a.mmsi, "", 4));
    EXPECT_TRUE(drain(ch_b, deaf).isEmpty());

    Station group_member = b;
    // Only the non-empty entry matches the group address; the other group call is dropped.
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

    // The first poll makes the first call pending.
    ch_b.poll_exchange(b);
    ASSERT_TRUE(ch_b.call_pending());
    EXPECT_EQ(ch_b.received().self_id, "211000001");
    // A poll while a call is pending reads nothing new, so the pending call stays as it was.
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
    // B's first call lies before A's own record in the file. A still hears both of B's calls,
    // because only A's own record is skipped.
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
    // Half a record is not delivered until the rest arrives.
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
    // With dsc_mode off the record is read and dropped, so the next poll in DSC mode finds
    // nothing.
    other_mode.dsc_mode = false;
    EXPECT_TRUE(drain(ch_b, other_mode).isEmpty());
    EXPECT_TRUE(drain(ch_b, b).isEmpty());

    // A device that is off does not poll: the calls wait in the file.
    f.write(rec);
    f.write(rec);
    f.flush();
    // Records written while no one polls stay in the file and are all delivered later.
    EXPECT_EQ(drain(ch_b, b).size(), 2);
}

TEST_F(ExchangeTest, MissingDirectoryGivesTheBareFileNameAndSendErrorsAreReported) {
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    Lines out;
    ExchangeChannel ch("RIREZ5.DAT", RecordFormat::Gannet116, &out);
    // With the folder missing, the bare file name is opened in the current directory. That is why
    // the current directory is moved into the temporary folder first.
    ch.open_exchange(dir.filePath("no/such/folder"));
    EXPECT_EQ(ch.active_file(), "RIREZ5.DAT");
    EXPECT_TRUE(QFile::exists(path()));
    QDir::setCurrent(cwd);

    QFile::remove(path());   // the file vanished beneath the station
    // Appending to the removed file fails, and the error line carries a numeric code.
    EXPECT_FALSE(ch.append_call(call_from(a.mmsi, b.mmsi)));
    EXPECT_EQ(out.lines, QStringList{"** IO-Error Reset: 2"});
}

TEST_F(ExchangeTest, HostileRecordsAreSkippedAndTheReaderStaysInStep) {
    ExchangeChannel ch_b("RIREZ5.DAT", RecordFormat::Gannet116);
    ch_b.open_exchange(dir.path());
    const QByteArray good = encode_call(call_from(a.mmsi, b.mmsi), RecordFormat::Gannet116);
    struct Damage {
        int offset;
        char value;
    } damages[] = {
        {0, char(200)},   // address length beyond its field
        {20, char(10)},   // self-ID length beyond its field
        {40, char(13)},   // date-time length beyond its field
        {30, 0}, {30, 12},   // call type outside its table
        {31, 0}, {31, 5},    // category outside its table
    };
    QFile f(path());
    f.open(QIODevice::Append);
    // One all-0xFF record, then one damaged copy per entry. The reader must skip each one by the
    // full record size to land on the valid record at the end.
    f.write(QByteArray(116, '\xFF'));
    for (const Damage& d : damages) {
        QByteArray bad = good;
        bad[d.offset] = d.value;
        f.write(bad);
    }
    f.write(encode_call(call_from("211000009", b.mmsi), RecordFormat::Gannet116));
    f.close();
    EXPECT_EQ(drain(ch_b, b), QStringList{"211000009"});
}

TEST_F(ExchangeTest, AWriteCutShortIsOverwrittenAndNothingIsSpliced) {
    const Station c = station("211001630");
    ExchangeChannel ch_a("RIREZ5.DAT", RecordFormat::Gannet116), ch_b("RIREZ5.DAT", RecordFormat::Gannet116),
        ch_c("RIREZ5.DAT", RecordFormat::Gannet116);
    ch_a.open_exchange(dir.path());
    ch_b.open_exchange(dir.path());
    ch_c.open_exchange(dir.path());
    ASSERT_TRUE(ch_a.append_call(call_from(a.mmsi, c.mmsi)));
    EXPECT_EQ(drain(ch_c, c), QStringList{a.mmsi});

    // A's second call stops after 34 of its 116 bytes (full disk, station killed).
    QFile f(path());
    f.open(QIODevice::Append);
    // 34 bytes of a record are left at the end of the file.
    f.write(encode_call(call_from(a.mmsi, c.mmsi), RecordFormat::Gannet116).left(34));
    f.close();
    EXPECT_TRUE(drain(ch_c, c).isEmpty()) << "a broken tail is never delivered";

    ASSERT_TRUE(ch_b.append_call(call_from(b.mmsi, c.mmsi, 2)));
    ASSERT_TRUE(ch_b.append_call(call_from(b.mmsi, c.mmsi, 5)));
    // B's first append starts at the last whole-record boundary, overwriting the 34 bytes: 116 + 2
    // x 116 bytes in all.
    EXPECT_EQ(file_size(path()), 3 * 116) << "the broken tail was overwritten";
    ch_c.poll_exchange(c);
    ASSERT_TRUE(ch_c.call_pending());
    // C reads from that boundary and gets B's two calls whole, with nothing mixed in from the cut
    // record.
    EXPECT_EQ(ch_c.take_call().type, 2);
    ch_c.poll_exchange(c);
    ASSERT_TRUE(ch_c.call_pending());
    const CallRecord second = ch_c.take_call();
    EXPECT_EQ(second.self_id, b.mmsi);
    EXPECT_EQ(second.address, c.mmsi);
    EXPECT_EQ(second.type, 5);
    EXPECT_TRUE(drain(ch_c, c).isEmpty());

    // A station that joins later reads in step.
    const Station d = station("211001640");
    ExchangeChannel ch_d("RIREZ5.DAT", RecordFormat::Gannet116);
    // D opens after the overwrite, at a record boundary, so A's next call decodes correctly for
    // it.
    ch_d.open_exchange(dir.path());
    ch_a.append_call(call_from(a.mmsi, d.mmsi));
    EXPECT_EQ(drain(ch_d, d), QStringList{a.mmsi});
    EXPECT_TRUE(drain(ch_a, a).isEmpty());
}

TEST_F(ExchangeTest, AFileCutOrEmptiedByHand) {
    ExchangeChannel ch_a("RIREZ5.DAT", RecordFormat::Gannet116), ch_b("RIREZ5.DAT", RecordFormat::Gannet116);
    ch_a.open_exchange(dir.path());
    ch_b.open_exchange(dir.path());
    for (int i = 0; i < 3; ++i) ch_a.append_call(call_from(a.mmsi, b.mmsi));
    EXPECT_EQ(drain(ch_b, b).size(), 3);

    // Cut to a size that is not whole records: the old calls are not heard
    // again, the next one lands on the boundary and is heard once.
    QFile f(path());
    // 166 bytes is one record plus 50. The next append goes to the boundary at 116, giving a file
    // of 232 bytes.
    f.resize(116 + 50);
    ch_a.append_call(call_from("211000007", b.mmsi));
    EXPECT_EQ(file_size(path()), 2 * 116);
    EXPECT_EQ(drain(ch_b, b), QStringList{"211000007"});

    // Emptied and refilled between two polls: everything in it is new, but
    // a station never hears its own call.
    f.resize(0);
    ch_b.append_call(call_from(b.mmsi, a.mmsi));
    ch_a.append_call(call_from(a.mmsi, a.mmsi));
    ch_b.append_call(call_from("211000008", a.mmsi));
    EXPECT_EQ(drain(ch_a, a), (QStringList{b.mmsi, "211000008"}));
    // The only call addressed to B's station in the refilled file was A's self-addressed call, and
    // that one goes to nobody.
    EXPECT_TRUE(drain(ch_b, b).isEmpty()) << "A called itself";
}

TEST_F(ExchangeTest, AReplacedFileIsFollowedWithinASecond) {
    std::int64_t clock = 0;
    ChannelOptions options;
    // The injected clock counts milliseconds. Whether the file on disk is still the opened one is
    // checked at most once every 1000.
    options.clock = [&clock] { return clock; };
    Lines out_a, out_b;
    ExchangeChannel ch_a("RIREZ5.DAT", RecordFormat::Gannet116, &out_a, options),
        ch_b("RIREZ5.DAT", RecordFormat::Gannet116, &out_b, options);
    ch_a.open_exchange(dir.path());
    ch_b.open_exchange(dir.path());
    ch_a.append_call(call_from(a.mmsi, b.mmsi));

    QFile::remove(path());   // the teacher clears the folder
    clock = 400;
    // At 400 no check has run yet, and the open handle still reads the removed file.
    EXPECT_EQ(drain(ch_b, b), QStringList{a.mmsi}) << "the open handle still reads";
    EXPECT_TRUE(out_b.lines.isEmpty()) << "checked at most once a second";

    // At 1000 the check finds the file gone. The channel creates it anew, reopens it and reports
    // the path.
    clock = 1000;
    EXPECT_TRUE(drain(ch_b, b).isEmpty());
    ASSERT_TRUE(QFile::exists(path())) << "reopened, created anew";
    EXPECT_EQ(out_b.lines, QStringList{"** Austauschdatei wurde ersetzt und neu geöffnet: " + path()});
    ch_b.append_call(call_from(b.mmsi, a.mmsi));   // into the new file, before A noticed
    EXPECT_EQ(drain(ch_a, a), QStringList{b.mmsi});
    EXPECT_EQ(out_a.lines.size(), 1);
    // Reopening after a replacement keeps the records in the new file; only B's one call is there.
    EXPECT_EQ(file_size(path()), 116) << "reopening never empties";

    // Replaced by another file under the same name.
    const QString other = dir.filePath("copy.dat");
    QFile::copy(path(), other);
    ::rename(QFile::encodeName(other).constData(), QFile::encodeName(path()).constData());
    clock = 2000;
    ch_a.append_call(call_from(a.mmsi, b.mmsi));
    EXPECT_EQ(drain(ch_b, b), QStringList{a.mmsi});
    // A's call landed in the replacing file, and A does not hear its own record there either.
    EXPECT_TRUE(drain(ch_a, a).isEmpty()) << "its own call, now in the replacing file";
    EXPECT_EQ(out_b.lines.size(), 2);
}

TEST_F(ExchangeTest, AFolderGoneForAMomentKeepsTheOldHandle) {
    std::int64_t clock = 0;
    ChannelOptions options;
    options.clock = [&clock] { return clock; };
    Lines out;
    const QString share = dir.filePath("share");
    QDir().mkpath(share);
    ExchangeChannel ch("RIREZ5.DAT", RecordFormat::Gannet116, &out, options);
    ch.open_exchange(share);
    QDir(share).removeRecursively();
    clock = 1000;
    // With the folder gone, the channel keeps its old handle, stays available and reports nothing.
    EXPECT_TRUE(drain(ch, b).isEmpty());
    EXPECT_TRUE(ch.available());
    EXPECT_TRUE(out.lines.isEmpty());

    QDir().mkpath(share);   // back again
    // At the next check, one second later, the folder is back. The file is created in it and one
    // message reports the reopen.
    clock = 2000;
    drain(ch, b);
    EXPECT_EQ(out.lines.size(), 1);
    EXPECT_TRUE(QFile::exists(share + "/RIREZ5.DAT"));
}

TEST_F(ExchangeTest, TheFileIsCreatedForEveryAccount) {
    // A 022 mask alone would remove group and other write bits, yet the file is created 0666.
    const mode_t old_mask = ::umask(022);   // a student account's usual mask
    ExchangeChannel ch("RIREZ5.DAT", RecordFormat::Gannet116);
    ch.open_exchange(dir.path());
    ::umask(old_mask);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666u);
}

TEST_F(ExchangeTest, AFileThatCanOnlyBeReadStillReceives) {
    ExchangeChannel owner("RIREZ5.DAT", RecordFormat::Gannet116);
    owner.open_exchange(dir.path());
    ::chmod(QFile::encodeName(path()).constData(), 0644);   // made by an account with the old mask
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    int ready[2], sent[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(sent), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Another account: root's children become "nobody", others lose the write bit.
        if (::getuid() == 0 ? ::setuid(65534) != 0 : ::chmod(QFile::encodeName(path()).constData(), 0444) != 0)
            ::_exit(10);
        Lines out;
        ExchangeChannel ch("RIREZ5.DAT", RecordFormat::Gannet116, &out);
        ch.open_exchange(dir.path());
        if (!ch.available()) ::_exit(11);
        char c = 0;
        // The pipes order the steps: the child opens and signals ready, then waits until the
        // parent has appended its call.
        if (::write(ready[1], &c, 1) != 1 || ::read(sent[0], &c, 1) != 1) ::_exit(12);
        if (drain(ch, b) != QStringList{a.mmsi}) ::_exit(13);
        // Appending must fail without write permission, and the channel's one message carries a
        // numeric code.
        if (ch.append_call(call_from(b.mmsi, a.mmsi))) ::_exit(14);
        ::_exit(out.lines == QStringList{"** IO-Error Reset: 13"} ? 0 : 15);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    owner.append_call(call_from(a.mmsi, b.mmsi));
    ASSERT_EQ(::write(sent[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "receives, and the send failure is shown";
    for (int fd : {ready[0], ready[1], sent[0], sent[1]}) ::close(fd);
}

TEST_F(ExchangeTest, LocksSitOnASentinelBeyondTheRecords) {
    ExchangeChannel reader("RIREZ5.DAT", RecordFormat::Gannet116);
    reader.open_exchange(dir.path());
    // Opening takes the shared reader lock on the sentinel byte.
    ASSERT_TRUE(reader.file().reader_lock_held());

    // Another handle, as another computer's append would come: every byte a
    // record can occupy is free, and it can append.
    const int fd = ::open(QFile::encodeName(path()).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct flock data {};
    data.l_type = F_WRLCK;
    data.l_whence = SEEK_SET;
    data.l_start = 0;
    // Locking from 0 up to the sentinel offset succeeds, so no reader lock covers any byte a
    // record can occupy.
    data.l_len = kReadersLockOffset;
    EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &data), 0) << "no lock covers record bytes";
    data.l_type = F_UNLCK;
    ::fcntl(fd, F_OFD_SETLK, &data);
    const QByteArray rec = encode_call(call_from(a.mmsi, b.mmsi), RecordFormat::Gannet116);
    EXPECT_EQ(::pwrite(fd, rec.constData(), std::size_t(rec.size()), 0), rec.size());

    // The emptier's exclusive attempt on the sentinel fails while a reader holds it.
    struct flock sentinel {};
    sentinel.l_type = F_WRLCK;
    sentinel.l_whence = SEEK_SET;
    sentinel.l_start = kReadersLockOffset;
    sentinel.l_len = 1;
    // The exclusive lock an emptying station needs on the sentinel is refused while a reader holds
    // it.
    EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &sentinel), -1);
    EXPECT_TRUE(errno == EAGAIN || errno == EACCES);
    reader.close_exchange();
    EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &sentinel), 0);
    ::close(fd);
}

TEST_F(ExchangeTest, ABlockedLockGivesUpWithinItsBound) {
    QFile old(path());
    old.open(QIODevice::WriteOnly);
    // Two stale records that only a station holding the exclusive lock may clear.
    old.write(QByteArray(116 * 2, 'x'));
    old.close();
    // Someone holds the exclusive lock and does not let go.
    const int fd = ::open(QFile::encodeName(path()).constData(), O_RDWR | O_CLOEXEC);
    struct flock sentinel {};
    sentinel.l_type = F_WRLCK;
    sentinel.l_whence = SEEK_SET;
    sentinel.l_start = kReadersLockOffset;
    sentinel.l_len = 1;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &sentinel), 0);

    Lines out;
    ChannelOptions options;
    // The lock wait is bounded at 300 ms; opening must return well within 1.5 s.
    options.lock_wait_ms = 300;
    ExchangeChannel ch("RIREZ5.DAT", RecordFormat::Gannet116, &out, options);
    QElapsedTimer timer;
    timer.start();
    ch.open_exchange(dir.path());
    EXPECT_LT(timer.elapsed(), 1500);
    EXPECT_TRUE(ch.available()) << "goes on without the lock";
    EXPECT_FALSE(ch.file().reader_lock_held());
    // Without the lock the stale records stay, and one message reports that the file runs without
    // its lock.
    EXPECT_EQ(file_size(path()), 2 * 116) << "never empties without the lock";
    ASSERT_EQ(out.lines.size(), 1);
    EXPECT_TRUE(out.lines[0].startsWith("** Austauschdatei ohne Sperre"));
    ::close(fd);
}

TEST_F(ExchangeTest, ASenderWithoutTheWritersLockStillSends) {
    ChannelOptions options;
    options.lock_wait_ms = 50;
    ExchangeChannel ch_a("RIREZ5.DAT", RecordFormat::Gannet116, nullptr, options),
        ch_b("RIREZ5.DAT", RecordFormat::Gannet116);
    ch_a.open_exchange(dir.path());
    ch_b.open_exchange(dir.path());
    // A sender that hangs while holding the writers' lock.
    const int fd = ::open(QFile::encodeName(path()).constData(), O_RDWR | O_CLOEXEC);
    struct flock writers {};
    writers.l_type = F_WRLCK;
    writers.l_whence = SEEK_SET;
    writers.l_start = kWritersLockOffset;
    writers.l_len = 1;
    // Another handle keeps the writers' lock for the rest of the test.
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &writers), 0);

    // The append still succeeds without the writers' lock and lands at the end of the file.
    ASSERT_TRUE(ch_a.append_call(call_from(a.mmsi, b.mmsi)));   // at the end, by the file system
    QFile f(path());
    f.open(QIODevice::Append);
    // 20 bytes of junk leave the end off a record boundary. A's next append overwrites them, so
    // the file holds exactly two records.
    f.write(QByteArray(20, 'x'));   // a broken tail: overwritten even without the lock
    f.close();
    ASSERT_TRUE(ch_a.append_call(call_from(a.mmsi, b.mmsi, 5)));
    EXPECT_EQ(file_size(path()), 2 * 116);
    EXPECT_EQ(drain(ch_b, b), (QStringList{a.mmsi, a.mmsi}));
    EXPECT_TRUE(drain(ch_a, a).isEmpty());
    ::close(fd);
}

TEST(RecordChannel, OtherRecordSizesAndTheFileOptions) {
    QTemporaryDir dir;
    const QString path = dir.filePath("RIREZ.DAT");
    QFile old(path);
    old.open(QIODevice::WriteOnly);
    old.write(QByteArray(136, 'o'));   // a running exercise the station must keep
    old.close();

    ChannelOptions options;
    // No emptying at open; instead the last station to close deletes the file.
    options.empty_when_alone = false;
    options.delete_when_alone = true;
    // A record counts as valid when its first byte is 'R'.
    const auto valid = [](const char* r) { return r[0] == 'R'; };
    RecordChannel first("RIREZ.DAT", 136, valid, options), second("RIREZ.DAT", 136, valid, options);
    first.open(dir.path());
    EXPECT_EQ(QFileInfo(path).size(), 136) << "never emptied at open";
    second.open(dir.path());
    ASSERT_TRUE(first.append(QByteArray(136, 'R')));
    // The append itself succeeds; only readers skip the record, which is why second hears two.
    ASSERT_TRUE(first.append(QByteArray(136, 'x')));   // fails the check
    ASSERT_TRUE(first.append(QByteArray(136, 'R')));
    QByteArray rec;
    int heard = 0;
    while (second.next(rec)) ++heard;
    EXPECT_EQ(heard, 2);
    // first never hears its own appends.
    EXPECT_FALSE(first.next(rec));

    first.close();
    // A station still has the file open, so closing first leaves it in place.
    EXPECT_TRUE(QFile::exists(path)) << "another station still has it open";
    second.close();
    EXPECT_FALSE(QFile::exists(path)) << "the last one deletes it";

    // A path that names another file by now is left alone.
    first.open(dir.path());
    QFile::remove(path);
    QFile fresh(path);
    fresh.open(QIODevice::WriteOnly);
    fresh.close();
    first.close();
    EXPECT_TRUE(QFile::exists(path));
}

// Without the bare-name fallback a missing folder gives no reader and no
// file anywhere; an append not marked as the station's own is heard back.
TEST(RecordChannel, NoFallbackAndUnmarkedAppends) {
    QTemporaryDir dir;
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    ChannelOptions options;
    options.bare_name_when_folder_missing = false;
    Lines out;
    // With the fallback off, a missing folder leaves no file open and creates none in the current
    // directory.
    RecordChannel ch("RIREZ.DAT", 136, [](const char*) { return true; }, options, &out);
    ch.open(dir.filePath("missing"));
    EXPECT_FALSE(ch.available());
    EXPECT_FALSE(ch.append(QByteArray(136, 'R')));
    // The failed append reports the same numeric code as when the file vanished in the earlier
    // test.
    EXPECT_EQ(out.lines, QStringList{"** IO-Error Reset: 2"});
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    QDir::setCurrent(cwd);

    ch.open(dir.path());
    ASSERT_TRUE(ch.append(QByteArray(136, 'a')));
    // Passing false marks the record as not the station's own, so this station's reader hears it
    // while 'a' is skipped.
    ASSERT_TRUE(ch.append(QByteArray(136, 'b'), false));
    QByteArray rec;
    ASSERT_TRUE(ch.next(rec));
    EXPECT_EQ(rec, QByteArray(136, 'b'));
    EXPECT_FALSE(ch.next(rec));
}

TEST_F(ExchangeTest, TwoProcessesTalkThroughTheFolder) {
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // EXCHANGE_STATION names the exchange_station program. Its arguments are the folder, its own
    // MMSI and the peer's MMSI.
    other.start(EXCHANGE_STATION, {dir.path(), b.mmsi, a.mmsi});
    ASSERT_TRUE(other.waitForReadyRead(10000));
    // Waiting for "ready" ensures the other process has the file open, so A joins and does not
    // empty it.
    ASSERT_EQ(other.readLine().trimmed(), "ready");

    ExchangeChannel ch_a("RIREZ5.DAT", RecordFormat::Gannet116);
    ch_a.open_exchange(dir.path());   // joins: the other process holds the file
    ASSERT_TRUE(ch_a.append_call(call_from(a.mmsi, b.mmsi)));

    ASSERT_TRUE(other.waitForFinished(10000));
    EXPECT_EQ(other.exitCode(), 0);
    // The other process prints the sender of the call it received before sending its
    // acknowledgement.
    EXPECT_EQ(other.readAll().trimmed(), "received " + a.mmsi.toUtf8());
    const QStringList replies = drain(ch_a, a);
    // The acknowledgement carries B as sender and A as addressee, so A hears exactly one reply.
    EXPECT_EQ(replies, QStringList{b.mmsi});
}
