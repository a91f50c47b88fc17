/*
 * Tests FileFollower, which polls a file of fixed-size records and hands back only the whole
 * records added since its last poll, each with its byte offset. It also counts sections: the first
 * read starts section 1, and a file that is emptied, rewritten or replaced by another file starts
 * the next one, read again from offset 0. After any such change the follower must keep reading
 * later appends in step. The last test checks that the follower holds no lock on the channel's
 * lock bytes, so a station that opens the channel behaves as if no monitor were there.
 */
#include "device/file_follower.h"
#include "device/record_channel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <unistd.h>

using namespace navlo;
using namespace navlo::monitor;

namespace {

// Small record size so that partial records are easy to build; record() fills one record with a
// single repeated byte, so each record is recognisable by its content.
constexpr int kSize = 8;

QByteArray record(char fill) { return QByteArray(kSize, fill); }

// The default WriteOnly mode truncates the file and Append adds to it. ASSERT_TRUE in a void
// helper ends only the helper, not the calling test.
void write_file(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly) {
    QFile f(path);
    ASSERT_TRUE(f.open(mode));
    f.write(bytes);
}

class FileFollowerTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("RIREZ.DAT"));
};

TEST_F(FileFollowerTest, ReadsTheLessonSoFarThenOnlyWholeNewRecords) {
    // Trace: 8 + 8 + 3 = 19 bytes. The first poll returns two records at offsets 0 and 8 and holds
    // back the 3 bytes. Once the other 5 bytes arrive, the third record comes out at offset 16,
    // still in section 1.
    write_file(path, record('a') + record('b') + QByteArray(3, 'c'));   // the third is still being written
    FileFollower follower(path, kSize);
    auto got = follower.poll();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].offset, kSize);
    EXPECT_EQ(got[1].bytes, record('b'));
    EXPECT_TRUE(follower.new_section());

    EXPECT_TRUE(follower.poll().empty());
    write_file(path, QByteArray(kSize - 3, 'c'), QIODevice::Append);
    got = follower.poll();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].offset, 2 * kSize);
    EXPECT_FALSE(follower.new_section());
    EXPECT_EQ(follower.section(), 1);
}

// The follower is built before the file exists; polling must then give nothing rather than fail,
// and it must read the file from its start once the file appears.
TEST_F(FileFollowerTest, AFileThatAppearsLaterIsFollowed) {
    FileFollower follower(path, kSize);
    EXPECT_TRUE(follower.poll().empty());
    write_file(path, record('a'));
    EXPECT_EQ(follower.poll().size(), 1u);
}

// The refilled case writes 24 bytes where 16 stood before, so the file never looks shorter, yet it
// must still be read again from 0.
TEST_F(FileFollowerTest, AFileEmptiedReplacedOrRewrittenStartsANewSection) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> change;
        int records_after;
    };
    const Case cases[] = {
        {"emptied by the first station of a lesson", [](const QString& p) { write_file(p, {}); }, 0},
        {"emptied and refilled beyond the old end",
         [](const QString& p) { write_file(p, record('x') + record('y') + record('z')); }, 3},
        {"replaced by another file",
         [](const QString& p) {
             write_file(p + ".new", record('n'));
             // Renaming over the path puts a different file under the same name. The ASSERT leaves
             // only this lambda.
             ASSERT_EQ(::rename(QFile::encodeName(p + ".new").constData(), QFile::encodeName(p).constData()), 0);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(path, record('a') + record('b'));
        FileFollower follower(path, kSize);
        ASSERT_EQ(follower.poll().size(), 2u);
        c.change(path);
        const auto got = follower.poll();
        // The emptied case has no records to show, so new_section and the offset are checked only
        // when records came back.
        EXPECT_EQ(int(got.size()), c.records_after);
        if (c.records_after > 0) {
            EXPECT_TRUE(follower.new_section());
            EXPECT_EQ(got.front().offset, 0);
            EXPECT_EQ(follower.section(), 2);
        }
        // Whatever the change was, one appended record must come back alone, in the same section
        // 2.
        write_file(path, record('q'), QIODevice::Append);
        const auto next = follower.poll();
        ASSERT_EQ(next.size(), 1u) << "stays in step after the change";
        EXPECT_EQ(next.front().bytes, record('q'));
        EXPECT_EQ(follower.section(), 2);
    }
}

// A station that starts a lesson empties the file when no other station
// reads it; the monitor must not count as one, nor block anyone's lock.
TEST_F(FileFollowerTest, HoldsNoLockSoALessonStartsAsWithoutIt) {
    write_file(path, QByteArray(100, 'r'));
    FileFollower follower(path, 100);
    ASSERT_EQ(follower.poll().size(), 1u);

    // Taking OFD write locks on both lock bytes through a descriptor of our own succeeds only if
    // the follower holds no conflicting lock there; each lock is released again at once.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    for (off_t at : {kReadersLockOffset, kWritersLockOffset}) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = at;
        lock.l_len = 1;
        EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0) << "lock at " << at;
        lock.l_type = F_UNLCK;
        ::fcntl(fd, F_OFD_SETLK, &lock);
    }
    ::close(fd);

    RecordChannel station(QStringLiteral("RIREZ.DAT"), 100, [](const char*) { return true; });
    station.open(dir.path());
    EXPECT_EQ(QFile(path).size(), 0) << "the first station emptied the channel";
    // After the station empties the file nothing is returned, and the station's first record is
    // then read at the new start.
    EXPECT_TRUE(follower.poll().empty());
    ASSERT_TRUE(station.append(QByteArray(100, 's')));
    const auto got = follower.poll();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].bytes, QByteArray(100, 's'));
}

}  // namespace
