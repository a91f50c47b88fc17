// The built voxbridge program on loopback, in test mode (WAV source and sink).
#include "vox_datagram.h"
#include "wav_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>
#include <QtEndian>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace navlo::vox;

namespace {

constexpr int kWavFrames = 50;   // one second

// Blocks the calling thread between 10 ms polls, and returns false once more than `timeout_ms` has
// passed without `done` holding.
bool wait_until(const std::function<bool()>& done, int timeout_ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeout_ms) return false;
        QThread::msleep(10);
    }
    return true;
}

QString read_text(const QString& path) {
    QFile f(path);
    // A missing or unreadable file reads as empty, so a startsWith check just keeps waiting.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Bytes of PCM that have reached a sink so far (its header is fixed only at the end).
qint64 sink_bytes(const QString& path) { return qMax<qint64>(0, QFileInfo(path).size() - 44); }

// One second of samples, no two neighbouring frames alike.
QByteArray test_pcm() {
    QByteArray pcm(kWavFrames * kFrameBytes, '\0');
    // Each sample is i*7 mod 30000 plus 1, so no sample is zero and the pattern repeats only after
    // 375 frames (320 samples * 7 * 375 = 840000 = 28 * 30000). No two of the 50 frames match,
    // which the order check in the first test relies on.
    for (int i = 0; i < pcm.size() / 2; ++i) qToLittleEndian<qint16>(qint16(i * 7 % 30000 + 1), pcm.data() + 2 * i);
    return pcm;
}

class VoxbridgeProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        private_folder = runtime.filePath("Navlo");
        ASSERT_TRUE(QDir().mkpath(private_folder));
        QFile::setPermissions(private_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile hosts(work.filePath("hosts"));
        ASSERT_TRUE(hosts.open(QIODevice::WriteOnly));
        // Both names map to loopback, and the file reaches each child through NAVLO_VOX_HOSTS.
        hosts.write("TALKER 127.0.0.1\nLISTENER 127.0.0.1\n");
        port = free_port();
    }
    void TearDown() override {
        // A child still running, for example after a failed assertion, is killed so it does not
        // outlive the test.
        for (auto& p : processes)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(2000);
            }
    }

    static quint16 free_port() {
        QUdpSocket probe;
        // Port 0 lets the system choose a free port. The probe closes on return, so the listener
        // can bind that port.
        probe.bind(QHostAddress::LocalHost, 0);
        return probe.localPort();
    }

    QString control_file(const QString& name) {
        const QString path = private_folder + "/" + name;
        // An empty file is enough, since the session only checks that it exists. Its path lies
        // directly in the private folder, as parse_vox_args demands.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return path;
    }

    QProcess* start(const QString& computer_name, const QStringList& args) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("NAVLO_VOX_HOSTS", work.filePath("hosts"));
        env.insert("NAVLO_COMPUTER_NAME", computer_name);
        // Values from the runner's environment are not passed on, so only the switches steer each
        // child.
        env.remove("NAVLO_VOX_SINK");
        env.remove("NAVLO_VOX_SOURCE");
        env.remove("NAVLO_VOX_LOG");
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(VOXBRIDGE, args);
        // The fixture keeps ownership so TearDown can reach every child. The returned pointer
        // stays valid until then.
        processes.push_back(std::move(p));
        return processes.back().get();
    }

    // A listener for TALKER on `port`, writing to sink.wav; returns once it is bound.
    QProcess* start_listener() {
        listener_control = control_file("07110201.CP");
        QProcess* p = start("LISTENER", {"/PCtalker", "/FN" + listener_control, "/PO" + QString::number(port),
                                         "/SINK" + sink_path(), "/LOG" + work.filePath("listener.log")});
        // The child writes "start" only after setup succeeds, so once it appears the port is bound
        // and datagrams sent afterwards are received.
        EXPECT_TRUE(wait_until([&] { return read_text(work.filePath("listener.log")).startsWith("start"); }, 5000));
        return p;
    }
    QString source_wav(const QByteArray& pcm) {
        QFile wav(work.filePath("source.wav"));
        EXPECT_TRUE(wav.open(QIODevice::WriteOnly));
        wav.write(wav_header(quint32(pcm.size())) + pcm);
        return wav.fileName();
    }
    QString sink_path() const { return work.filePath("sink.wav"); }

    QTemporaryDir runtime;
    QTemporaryDir work;
    QString private_folder;
    QString listener_control;
    quint16 port = 0;
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(VoxbridgeProcessTest, ListenerSinkHoldsTheTalkersWav) {
    const QByteArray pcm = test_pcm();
    QProcess* listener = start_listener();
    QProcess* talker = start("TALKER", {"/WS", "/FN" + control_file("07110202.CP"), "/PCLISTENER",
                                        "/PO" + QString::number(port), "/MODE1", "/SRC" + source_wav(pcm)});
    // One second of speech, then no more frames for 300 ms.
    qint64 seen = -1;
    // Returns at once when the whole second has arrived. Otherwise each poll sleeps 300 ms, and
    // the wait stops when the sink's size is nonzero and unchanged since the last poll. The result
    // is ignored, because the frame check below judges what arrived.
    wait_until([&] {
        const qint64 now = sink_bytes(sink_path());
        if (now == pcm.size()) return true;
        QThread::msleep(300);
        const bool settled = now > 0 && now == seen;
        seen = now;
        return settled;
    }, 5000);
    // Deleting both control files ends each child, which also fixes the sink's header.
    QFile::remove(listener_control);
    QFile::remove(private_folder + "/07110202.CP");
    ASSERT_TRUE(listener->waitForFinished(2000));
    ASSERT_TRUE(talker->waitForFinished(2000));

    const auto received = read_wav_pcm(sink_path());
    ASSERT_TRUE(received);
    // Every frame in the sink is the talker's next frame or a later one.
    int missing = 0;
    qsizetype at = 0;
    for (qsizetype got = 0; got < received->size(); got += kFrameBytes) {
        const QByteArray frame = received->mid(got, kFrameBytes);
        // Skips talker frames until one matches, counting each skipped frame as missing. If the
        // sink held frames 0, 1, 3, ..., 49, the scan for frame 3 skips frame 2 and missing ends
        // at 1.
        while (at < pcm.size() && pcm.mid(at, kFrameBytes) != frame) {
            at += kFrameBytes;
            ++missing;
        }
        // Running off the end means the frame is not one of the talker's, or came out of order.
        ASSERT_LT(at, pcm.size()) << "frame " << got / kFrameBytes << " is not the talker's";
        at += kFrameBytes;
    }
    // Frames after the last one received also count: a sink ending at frame 47 adds 2.
    missing += int((pcm.size() - at) / kFrameBytes);
    EXPECT_LE(missing, 3);
}

TEST_F(VoxbridgeProcessTest, HostileDatagramsNeverReachTheSink) {
    QProcess* listener = start_listener();
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress("127.0.0.1"), 0));
    QUdpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress("127.0.0.2"), 0));

    // Each hostile frame carries its own fill byte, so any of them would show in the sink.
    auto frame = [](const char* name, char fill, int bytes = kFrameBytes) {
        return encode_frame({0, name, QByteArray(bytes, fill)});
    };
    // Only the fourth magic byte of an otherwise valid frame is changed, so the magic check is the
    // one that fails.
    QByteArray wrong_magic = frame("TALKER", 4);
    wrong_magic[3] = 'Y';
    struct Case {
        const char* what;
        QByteArray datagram;
        QUdpSocket* from;
    };
    // Each case breaks one rule: the sender name, the source address, a length under the 9-byte
    // header, the magic, and PCM two bytes over kFrameBytes.
    const Case cases[] = {
        {"another sender name", frame("INTRUDER", 1), &peer},
        {"another source address", frame("TALKER", 2), &stranger},
        {"a short datagram", frame("TALKER", 3).left(7), &peer},
        {"a wrong magic number", wrong_magic, &peer},
        {"an oversized datagram", frame("TALKER", 5, kFrameBytes + 2), &peer},
    };
    for (const Case& c : cases)
        ASSERT_EQ(c.from->writeDatagram(c.datagram, QHostAddress::LocalHost, port), c.datagram.size()) << c.what;
    const QByteArray welcome(kFrameBytes, 9);
    // A lower-case name from the known address is accepted, since names are compared without
    // regard to case.
    peer.writeDatagram(encode_frame({0, "talker", welcome}), QHostAddress::LocalHost, port);

    // Datagrams on loopback arrive in order: once the good frame is in, the rest were judged.
    EXPECT_TRUE(wait_until([&] { return sink_bytes(sink_path()) >= kFrameBytes; }, 3000));
    QFile::remove(listener_control);
    ASSERT_TRUE(listener->waitForFinished(2000));
    // Any case let through would add its own fill byte, so the sink must hold only the nine-filled
    // frame.
    EXPECT_EQ(read_wav_pcm(sink_path()), welcome);
}

TEST_F(VoxbridgeProcessTest, DeletingTheControlFilesEndsBothWithinHalfASecond) {
    QProcess* listener = start_listener();
    const QString talker_control = control_file("07110202.CP");
    QProcess* talker = start("TALKER", {"/WS", "/FN" + talker_control, "/PCLISTENER", "/PO" + QString::number(port),
                                        "/MODE1", "/SRC" + source_wav(test_pcm()), "/LOG" + work.filePath("talker.log")});
    ASSERT_TRUE(wait_until([&] { return read_text(work.filePath("talker.log")).startsWith("start"); }, 5000));

    // Timing starts before the deletions, so the 500 ms limit covers the 100 ms control-file check
    // plus shutdown.
    QElapsedTimer clock;
    clock.start();
    QFile::remove(listener_control);
    QFile::remove(talker_control);
    ASSERT_TRUE(listener->waitForFinished(2000));
    ASSERT_TRUE(talker->waitForFinished(2000));
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_EQ(listener->exitCode(), 0);
    EXPECT_EQ(talker->exitCode(), 0);
    EXPECT_TRUE(read_text(work.filePath("talker.log")).endsWith("end control file deleted\n"));
}

TEST_F(VoxbridgeProcessTest, RefusesABadLineAtOnceAndSaysWhy) {
    const QString log = work.filePath("refused.log");
    // missing.CP was never created, so the control file cannot pass the private-folder check.
    QProcess* p = start("TALKER", {"/WS", "/FN" + private_folder + "/missing.CP", "/PCLISTENER", "/PO8002", "/LOG" + log});
    ASSERT_TRUE(p->waitForFinished(2000));
    EXPECT_NE(p->exitCode(), 0);
    const QString text = read_text(log);
    // The test expects a refused command line to be logged with its raw switches, followed by an
    // end line naming the reason.
    EXPECT_TRUE(text.startsWith("start /WS")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nend bad arguments: control file")) << text.toStdString();
}

}  // namespace
