// Two petrel processes on one exchange folder talk through the real
// voxbridge in file mode: what station A says on channel 16 reaches the
// sink of station B, which only listens.
#include "wav_file.h"
#include "vox_datagram.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <memory>

using namespace navlo::vox;

namespace {

// Returns an empty string when the file cannot be opened, so a caller polling a log that does not
// exist yet simply sees no match instead of an error.
QString read_text(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Polls done() every 20 ms until it holds; it returns false once a failed check comes after more
// than timeout_ms, so done() is always checked at least once even with a timeout of zero.
bool wait_until(const std::function<bool()>& done, int timeout_ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeout_ms) return false;
        QThread::msleep(20);
    }
    return true;
}

// One petrel process with its own config and runtime folders; its environment starts as a copy of
// the test's and is trimmed and extended by prepare().
struct Station {
    Station(QString n, QString m) : name(std::move(n)), mmsi(std::move(m)) {}
    QString name;
    QString mmsi;
    QTemporaryDir config, runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
};

class VoiceEndToEnd : public ::testing::Test {
protected:
    // The shared folder for the whole test: the exchange folder, the hosts file, the source and
    // sink WAV files and both vox logs live here.
    QTemporaryDir work;
    QString exchange() const { return work.filePath("exchange") + '/'; }

    // Writes the station's PETREL1.INI with the exchange folder (with a trailing '/'), VOIP on,
    // the sound card off and the station's MMSI. It then builds the process environment. An ASSERT
    // failure here returns only from prepare, not from the test.
    void prepare(Station& s, const QStringList& extra_env) {
        QDir(s.config.path()).mkpath("Navlo");
        QFile ini(s.config.filePath("Navlo/PETREL1.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Computer]\nRirezPath=%1\nVOIP=Ja\nSoundCard=Nein\n[Controller]\nMMSI=%2\n")
                      .arg(exchange(), s.mmsi)
                      .toUtf8());
        // Owner-only permissions (0700) on the runtime folder.
        QFile::setPermissions(s.runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        s.env.insert("XDG_CONFIG_HOME", s.config.path());
        s.env.insert("XDG_RUNTIME_DIR", s.runtime.path());
        s.env.insert("NAVLO_COMPUTER_NAME", s.name);
        s.env.insert("NAVLO_VOX_HOSTS", work.filePath("hosts"));
        s.env.insert("QT_QPA_PLATFORM", "offscreen");
        // Inherited NAVLO_VOX_* variables are removed first, so only extra_env decides the source,
        // sink and log of each station.
        for (const char* v : {"NAVLO_VOX_SOURCE", "NAVLO_VOX_SINK", "NAVLO_VOX_LOG"}) s.env.remove(v);
        // Each entry is split at its first '=', so a value may itself contain '='.
        for (const QString& pair : extra_env) s.env.insert(pair.section('=', 0, 0), pair.section('=', 1));
        s.process->setProcessEnvironment(s.env);
        // The children's output goes straight to the test's own output, which keeps their messages
        // visible when a test fails.
        s.process->setProcessChannelMode(QProcess::ForwardedChannels);
    }
};

}  // namespace

TEST_F(VoiceEndToEnd, WhatATalksOnSixteenReachesBsSink) {
    ASSERT_TRUE(QDir(work.path()).mkpath("exchange"));
    QFile hosts(work.filePath("hosts"));
    ASSERT_TRUE(hosts.open(QIODevice::WriteOnly));
    hosts.write("ALPHA 127.0.0.1\nBRAVO 127.0.0.1\n");
    hosts.close();
    // Five seconds of speech, no two neighbouring frames alike.
    QByteArray pcm(250 * kFrameBytes, '\0');
    // Each 16-bit little-endian sample is i*7 % 30000 + 1, so values run from 1 to 30000 and are
    // never zero; for example sample 0 is 1, sample 1 is 8, and sample 4286 wraps from 30003 to 3
    // + 1 = 4.
    for (int i = 0; i < pcm.size() / 2; ++i) qToLittleEndian<qint16>(qint16(i * 7 % 30000 + 1), pcm.data() + 2 * i);
    QFile source(work.filePath("source.wav"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(wav_header(quint32(pcm.size())) + pcm);
    source.close();

    Station a{"ALPHA", "211000001"}, b{"BRAVO", "211000002"};
    prepare(a, {"NAVLO_VOX_SOURCE=" + source.fileName(), "NAVLO_VOX_LOG=" + work.filePath("a_vox.log")});
    prepare(b, {"NAVLO_VOX_SINK=" + work.filePath("sink.wav"), "NAVLO_VOX_LOG=" + work.filePath("b_vox.log")});
    // A talks from second 3 to second 7; both end as by the close box.
    a.process->start(VOICE_STATION, {"talk", VOXBRIDGE_FOLDER, "3", "7", "8"});
    // A's last argument is 8 and B's is 9. B is started with 0 0 for its talk window and only
    // listens.
    b.process->start(VOICE_STATION, {"listen", VOXBRIDGE_FOLDER, "0", "0", "9"});
    // Each process gets up to 20 seconds to finish before the test gives up.
    ASSERT_TRUE(a.process->waitForFinished(20000));
    ASSERT_TRUE(b.process->waitForFinished(20000));
    EXPECT_EQ(a.process->exitCode(), 0);
    EXPECT_EQ(b.process->exitCode(), 0);
    // B's voxbridge ended when B's check no longer saw A talking.
    ASSERT_TRUE(wait_until([&] { return read_text(work.filePath("b_vox.log")).contains("\nend"); }, 3000))
        << read_text(work.filePath("b_vox.log")).toStdString();
    // B's voxbridge was launched with A as its peer, while A's was launched with the talking
    // switch /WS first.
    EXPECT_TRUE(read_text(work.filePath("b_vox.log")).startsWith("start /PCALPHA")) << read_text(work.filePath("b_vox.log")).toStdString();
    EXPECT_TRUE(read_text(work.filePath("a_vox.log")).startsWith("start /WS")) << read_text(work.filePath("a_vox.log")).toStdString();

    // Empty or false when sink.wav is missing or is not a readable WAV file; the next ASSERT stops
    // the test in that case.
    const auto received = read_wav_pcm(work.filePath("sink.wav"));
    ASSERT_TRUE(received);
    // B starts listening up to a second after A began: the rest of A's speech, in order.
    EXPECT_GE(received->size(), 50 * kFrameBytes);
    // Checks that the received frames form an in-order subsequence of A's frames. Frames may be
    // missing, but none may be invented, repeated or reordered. For example, received frames equal
    // to A's frames 60, 61 and 63 pass. Frames 61 then 60 fail, because after matching 61, `at`
    // already points past 60.
    qsizetype at = 0;
    for (qsizetype got = 0; got < received->size(); got += kFrameBytes) {
        const QByteArray frame = received->mid(got, kFrameBytes);
        while (at < pcm.size() && pcm.mid(at, kFrameBytes) != frame) at += kFrameBytes;
        ASSERT_LT(at, pcm.size()) << "frame " << got / kFrameBytes << " is not A's";
        at += kFrameBytes;
    }
}
