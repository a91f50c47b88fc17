/*
 * Tests the voice bridge's parts without a network: datagram encoding and acceptance, host map
 * lookup, the jitter buffer's reordering, and WAV writing and reading. The table-driven tests run
 * every case and name the failing one in the message.
 */
#include "jitter_buffer.h"
#include "peer_address.h"
#include "vox_datagram.h"
#include "wav_file.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace navlo::vox;

namespace {

// A frame filled with one byte value, a whole frame long unless bytes is given.
QByteArray pcm_of(char fill, int bytes = kFrameBytes) { return QByteArray(bytes, fill); }

TEST(VoxDatagram, RoundTripsAFrame) {
    // The sequence has four distinct bytes, so decoding them in the wrong byte order would give a
    // different number.
    const VoxFrame sent{0x01020304, "PC-07", pcm_of('\x11')};
    const auto got = decode_frame(encode_frame(sent));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->sequence, sent.sequence);
    EXPECT_EQ(got->sender, sent.sender);
    EXPECT_EQ(got->pcm, sent.pcm);
}

TEST(VoxDatagram, AcceptsOnlyWholeFramesFromThePeer) {
    const QHostAddress peer("192.168.1.7");
    const QList<QHostAddress> peers{peer, QHostAddress("fe80::7")};
    const QByteArray good = encode_frame({1, "PC-07", pcm_of('\x22')});
    QByteArray wrong_magic = good;
    // Byte 0 lies in the magic and byte 8 holds the sender name's length: 31 exceeds the
    // 30-character limit, and 0 leaves no name.
    wrong_magic[0] = 'X';
    QByteArray long_name_length = good;
    long_name_length[8] = char(31);
    QByteArray zero_name_length = good;
    zero_name_length[8] = 0;

    struct Case {
        const char* what;
        QByteArray datagram;
        QHostAddress source;
        bool accepted;
    };
    // A frame is accepted only if its sender matches the expected name whole, apart from case, and
    // it comes from one of the peer's addresses; an IPv4 address also matches in its IPv4-mapped
    // IPv6 form. The PCM may be shorter than a frame but must have an even length and be no larger
    // than one frame. good.left(9 + 5) keeps the 9 header bytes and the 5 name bytes with no PCM.
    const Case cases[] = {
        {"the peer", good, peer, true},
        {"the peer as IPv4-mapped IPv6", good, QHostAddress("::ffff:192.168.1.7"), true},
        {"the peer's second address", good, QHostAddress("fe80::7"), true},
        {"the name in another case", encode_frame({1, "pc-07", pcm_of(1)}), peer, true},
        {"a short final frame", encode_frame({1, "PC-07", pcm_of(1, 2)}), peer, true},
        {"another sender name", encode_frame({1, "PC-08", pcm_of(1)}), peer, false},
        {"a sender name that only begins alike", encode_frame({1, "PC-070", pcm_of(1)}), peer, false},
        {"another source address", good, QHostAddress("192.168.1.8"), false},
        {"wrong magic", wrong_magic, peer, false},
        {"name length past 30", long_name_length, peer, false},
        {"no name", zero_name_length, peer, false},
        {"header only", good.left(9 + 5), peer, false},
        {"cut inside the header", good.left(6), peer, false},
        {"empty", QByteArray(), peer, false},
        {"odd PCM length", good.left(good.size() - 1), peer, false},
        {"one byte more than a frame", good + '\0', peer, false},
        {"oversized", encode_frame({1, "PC-07", pcm_of(1, 8000)}), peer, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(accept_frame(c.datagram, c.source, "PC-07", peers).has_value(), c.accepted) << c.what;
    // An empty address list, as for a peer that didn't resolve, accepts no frame at all.
    EXPECT_FALSE(accept_frame(good, peer, "PC-07", {})) << "an unresolved peer accepts nothing";
}

TEST(VoxPeerAddress, HostMapAnswersByNameWithoutCase) {
    // "Pc-07" matches two lines, returned in file order. "broken" has one field, and "PC-09"'s
    // address doesn't parse, so both are skipped. "PC" matches nothing because names are compared
    // whole.
    const QString map = "# classroom\nPC-07 127.0.0.1\npc-07 ::1  # also v6\nPC-08 127.0.0.2\nbroken\nPC-09 not-an-address\n";
    EXPECT_EQ(lookup_host_map(map, "Pc-07"), (QList<QHostAddress>{QHostAddress("127.0.0.1"), QHostAddress("::1")}));
    EXPECT_TRUE(lookup_host_map(map, "PC-09").isEmpty());
    EXPECT_TRUE(lookup_host_map(map, "PC").isEmpty());
}

// Frames pushed in the given order; frame n carries the fill 'a' + n % 100.
struct JitterCase {
    const char* what;
    std::vector<quint32> pushed;
    QByteArray played;   // one fill character per frame played, after a flush
    QByteArray played_before_flush;
};

// In "a lost frame", 0 plays at once and the next position becomes 1. Frames 2, 3 and 4 queue up
// to the depth of 3 and wait, and flush releases them. Pushing 5 makes four queued frames, so the
// gap at 1 is given up and c, d, e, f play. A later 1 is 5 behind 6 and is dropped. In "starting
// over", 0 arrives 102 behind, more than 50, so the queue restarts at 0.
TEST(VoxJitterBuffer, ReordersAndGivesUpGaps) {
    const JitterCase cases[] = {
        {"in order", {0, 1, 2, 3}, "abcd", "abcd"},
        {"a swapped pair", {0, 2, 1, 3}, "abcd", "abcd"},
        {"a lost frame waits for three later ones", {0, 2, 3, 4}, "acde", "a"},
        {"then the gap is given up", {0, 2, 3, 4, 5}, "acdef", "acdef"},
        {"a late frame is dropped", {0, 2, 3, 4, 5, 1}, "acdef", "acdef"},
        {"a duplicate is played once", {0, 1, 1, 2}, "abc", "abc"},
        {"a talker starting over", {100, 101, 0, 1}, "abab", "abab"},
    };
    for (const JitterCase& c : cases) {
        JitterBuffer buffer(3);
        QByteArray before_flush;
        for (quint32 seq : c.pushed) {
            buffer.push(seq, QByteArray(1, char('a' + seq % 100)));
            // take_ready is called after every push, as a player would, so before_flush records
            // what plays before the stream ends.
            for (const QByteArray& f : buffer.take_ready()) before_flush += f;
        }
        QByteArray all = before_flush;
        for (const QByteArray& f : buffer.flush()) all += f;
        EXPECT_EQ(before_flush, c.played_before_flush) << c.what;
        EXPECT_EQ(all, c.played) << c.what;
    }
}

TEST(VoxWav, SinkWritesWhatTheReaderReads) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sink.wav");
    QByteArray pcm;
    for (int i = 0; i < 1000; ++i) pcm += char(i % 251);
    {
        WavSink sink;
        ASSERT_TRUE(sink.open(path));
        // Two appends of 600 and 400 bytes must read back as one 1000-byte block.
        sink.append(pcm.left(600));
        sink.append(pcm.mid(600));
    }
    EXPECT_EQ(read_wav_pcm(path), pcm);

    // A data size running past the end (a writer killed before closing) reads what is there.
    QFile unclosed(dir.filePath("unclosed.wav"));
    ASSERT_TRUE(unclosed.open(QIODevice::WriteOnly));
    // The header claims 0x7fffffff data bytes, far more than the 1000 that follow.
    unclosed.write(wav_header(0x7fffffff) + pcm);
    unclosed.close();
    EXPECT_EQ(read_wav_pcm(unclosed.fileName()), pcm);

    QByteArray stereo = wav_header(4) + "abcd";
    // Byte 22 of the header is the channel count; a two-channel file must be refused.
    qToLittleEndian<quint16>(2, stereo.data() + 22);
    QFile other(dir.filePath("stereo.wav"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(stereo);
    other.close();
    EXPECT_FALSE(read_wav_pcm(other.fileName()));
}

}  // namespace
