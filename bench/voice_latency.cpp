// Latency of the voice link on loopback: the time from a frame leaving the
// talking side until its samples reach the listener's sink.
//
// The listener is the real voxbridge process, started as petrel starts it
// (/PC /FN /PO, a private control file, the peer found through the host
// map), in its test mode with the sink written to a named pipe: every frame
// passes voxbridge's socket, its peer gate, its jitter buffer and its sink,
// which writes and flushes each frame at once. This program plays the
// talking side: it sends a frame every 20 ms from a UDP socket, built by the
// same encoder the talking voxbridge uses, with the send time (read just
// before the datagram is written) and the frame number in its first samples.
// A reader thread takes the frames off the pipe as they come and notes when
// each arrived. Both sides read CLOCK_MONOTONIC.
//
// Capture before sending and the sound card's own buffer after the sink are
// outside the measured path: they belong to the audio devices, not the link.
//
//   bench_voice_latency [frames, default 1000] [drop every n-th frame, default 0: none]
//
// Dropping frames shows what a lost datagram costs: the frames behind the
// gap wait in the jitter buffer until it gives the gap up.
#include "peer_address.h"
#include "vox_datagram.h"
#include "wav_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace navlo::vox;

namespace {

const QString kTalker = QStringLiteral("TALKER");
constexpr int kWavHeaderBytes = 44;

std::int64_t now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void sleep_until_ns(std::int64_t t) {
    const timespec ts{time_t(t / 1'000'000'000), long(t % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

// A frame of silence carrying its send time and number in its first 12 bytes.
QByteArray stamped_pcm(std::int64_t sent_ns, quint32 number) {
    QByteArray pcm(kFrameBytes, '\0');
    std::memcpy(pcm.data(), &sent_ns, sizeof sent_ns);
    std::memcpy(pcm.data() + sizeof sent_ns, &number, sizeof number);
    return pcm;
}

struct Arrival {
    std::int64_t sent_ns = 0, arrived_ns = 0;
};

// Reads the sink pipe until its writer closes it; one arrival per frame.
void read_sink(int fd, std::vector<Arrival>& arrivals, std::atomic<bool>& stop) {
    QByteArray pending;
    bool header_skipped = false;
    char buffer[65536];
    while (!stop) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        const std::int64_t at = now_ns();
        if (n == 0 && (p.revents & POLLHUP)) return;   // the writer has closed the pipe
        if (n <= 0) continue;
        pending.append(buffer, n);
        if (!header_skipped) {
            if (pending.size() < kWavHeaderBytes) continue;
            pending.remove(0, kWavHeaderBytes);
            header_skipped = true;
        }
        while (pending.size() >= kFrameBytes) {
            std::int64_t sent = 0;
            quint32 number = 0;
            std::memcpy(&sent, pending.constData(), sizeof sent);
            std::memcpy(&number, pending.constData() + sizeof sent, sizeof number);
            if (number < arrivals.size()) arrivals[number] = {sent, at};
            pending.remove(0, kFrameBytes);
        }
    }
}

bool wait_for_line(const QString& path, const QByteArray& start, int timeout_ms) {
    for (int waited = 0; waited < timeout_ms; waited += 10) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(start)) return true;
        QThread::msleep(10);
    }
    return false;
}

quint16 free_udp_port() {
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

double percentile(const std::vector<double>& sorted, double q) {
    const auto rank = std::size_t(std::ceil(q * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int drop_every = argc > 2 ? std::max(0, std::atoi(argv[2])) : 0;

    const QString voxbridge = QCoreApplication::applicationDirPath() + QStringLiteral("/voxbridge");
    if (!QFileInfo(voxbridge).isExecutable()) {
        std::fprintf(stderr, "bench_voice_latency: %s is missing\n", qPrintable(voxbridge));
        return 1;
    }

    // The listener's private run-time folder with its control file, the host
    // map that names the talker, and the pipe it writes its sink to.
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString private_folder = runtime.filePath(QStringLiteral("Navlo"));
    QDir().mkpath(private_folder);
    QFile::setPermissions(private_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString control = private_folder + QStringLiteral("/07595900.CP");
    const QString hosts = runtime.filePath(QStringLiteral("hosts"));
    const QString sink = runtime.filePath(QStringLiteral("sink.wav"));
    const QString log = runtime.filePath(QStringLiteral("voxbridge.log"));
    QFile(control).open(QIODevice::WriteOnly);
    {
        QFile map(hosts);
        map.open(QIODevice::WriteOnly);
        map.write((kTalker + QStringLiteral(" 127.0.0.1\n")).toLatin1());
    }
    if (mkfifo(QFile::encodeName(sink).constData(), 0600) != 0) {
        std::fprintf(stderr, "bench_voice_latency: cannot make the sink pipe: %s\n", std::strerror(errno));
        return 1;
    }
    const int sink_fd = open(QFile::encodeName(sink).constData(), O_RDONLY | O_NONBLOCK);

    const quint16 port = free_udp_port();
    QProcess listener;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QString::fromLatin1(kHostMapVariable), hosts);
    listener.setProcessEnvironment(env);
    listener.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    listener.start(voxbridge, {QStringLiteral("/PC") + kTalker, QStringLiteral("/FN") + control,
                               QStringLiteral("/PO") + QString::number(port), QStringLiteral("/SINK") + sink,
                               QStringLiteral("/LOG") + log});
    if (!listener.waitForStarted() || !wait_for_line(log, "start ", 5000)) {
        std::fprintf(stderr, "bench_voice_latency: the listening voxbridge did not start\n");
        return 1;
    }

    std::vector<Arrival> arrivals(static_cast<std::size_t>(frames));
    std::atomic<bool> stop{false};
    std::thread reader(read_sink, sink_fd, std::ref(arrivals), std::ref(stop));

    // The talking side: one frame every 20 ms on the clock.
    QUdpSocket talker;
    const std::int64_t start = now_ns() + 50'000'000;
    int dropped = 0;
    for (int i = 0; i < frames; ++i) {
        sleep_until_ns(start + std::int64_t(i) * kFrameMs * 1'000'000);
        if (drop_every > 0 && i % drop_every == drop_every - 1) {
            ++dropped;
            continue;
        }
        const std::int64_t sent = now_ns();
        talker.writeDatagram(encode_frame({quint32(i), kTalker, stamped_pcm(sent, quint32(i))}), QHostAddress::LocalHost, port);
    }

    // Ending the link flushes what the jitter buffer still holds; frames
    // that only arrive then are not counted as played in time.
    QThread::msleep(300);
    const std::int64_t ended = now_ns();
    QFile::remove(control);
    const bool ended_in_time = listener.waitForFinished(2000);
    stop = !ended_in_time;
    reader.join();
    close(sink_fd);

    std::vector<double> latency_ms;
    int flushed = 0;
    for (const Arrival& a : arrivals) {
        if (a.arrived_ns == 0) continue;
        if (a.arrived_ns >= ended) ++flushed;
        else latency_ms.push_back(double(a.arrived_ns - a.sent_ns) / 1e6);
    }
    std::sort(latency_ms.begin(), latency_ms.end());
    std::printf("frames sent %d (dropped on purpose %d), reached the sink in time %zu, only at the end %d\n",
                frames - dropped, dropped, latency_ms.size(), flushed);
    if (!latency_ms.empty())
        std::printf("latency ms: median %.2f  p90 %.2f  p99 %.2f  max %.2f  (goal: median under 100)\n",
                    percentile(latency_ms, 0.5), percentile(latency_ms, 0.9), percentile(latency_ms, 0.99),
                    latency_ms.back());
    if (!ended_in_time) std::printf("the listening voxbridge did not end after its control file was deleted\n");
    return ended_in_time && !latency_ms.empty() ? 0 : 1;
}
