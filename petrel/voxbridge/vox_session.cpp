/*
 * Runs one voice link inside the Qt event loop. The constructor opens the log and arms a 100 ms
 * check that ends the session once the control file is gone. start sets up the talking or
 * listening side, and logs "start" only after that succeeded. Talking sends 640-byte frames, from
 * a WAV file paced by a clock or from the microphone, each numbered by send_frame. Listening binds
 * the port, passes each datagram through accept_frame and the jitter buffer, and plays the result
 * to the WAV sink or the loudspeaker. finish is the single way out.
 */
#include "vox_session.h"

#include "peer_address.h"
#include "vox_datagram.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QNetworkDatagram>
#include <cstdio>

namespace navlo::vox {

namespace {

constexpr int kLifeCheckMs = 100;
constexpr int kExitFailure = 2;

QAudioFormat voice_format() {
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

}  // namespace

VoxSession::VoxSession(VoxArgs args, QString own_name, QString log_path)
    : args_(std::move(args)), own_name_(std::move(own_name).left(kMaxNameChars)) {
    if (!log_path.isEmpty()) {
        log_.setFileName(log_path);
        // If the log cannot be opened it stays closed, and log_line then writes nothing.
        log_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    }
    life_timer_.setInterval(kLifeCheckMs);
    connect(&life_timer_, &QTimer::timeout, this, [this] {
        // Exit code 0: deleting the control file is the normal way to end.
        if (!QFileInfo::exists(args_.control_file)) finish(QStringLiteral("control file deleted"), 0);
    });
}

VoxSession::~VoxSession() = default;

void VoxSession::log_line(const QString& line) {
    if (!log_.isOpen()) return;
    log_.write(line.toUtf8() + '\n');
    // Each line is flushed so other processes can read the log while the session is still running.
    log_.flush();
}

void VoxSession::log_start(const QStringList& raw_args) {
    log_line(QStringLiteral("start ") + raw_args.join(u' '));
}

bool VoxSession::start(const QStringList& raw_args) {
    // On failure the start method has already called finish, so the "end" line is written and no
    // "start" line follows.
    const bool ok = args_.talking ? start_talking() : start_listening();
    if (!ok) return false;
    log_start(raw_args);
    life_timer_.start();
    return true;
}

void VoxSession::finish(const QString& reason, int code) {
    // Repeat calls do nothing, so the session writes only one "end" line.
    if (finished_) return;
    finished_ = true;
    life_timer_.stop();
    wav_timer_.stop();
    if (audio_source_) audio_source_->stop();
    // Frames still held by the jitter buffer are played before the WAV sink closes. After close,
    // append would drop them and the header would not count them.
    play(jitter_.flush());
    wav_sink_.close();
    if (audio_sink_) audio_sink_->stop();
    if (code != 0) std::fprintf(stderr, "voxbridge: %s\n", qPrintable(reason));
    log_line(QStringLiteral("end ") + reason);
    QCoreApplication::exit(code);
}

bool VoxSession::start_talking() {
    peer_addresses_ = resolve_peer(args_.peer);
    if (peer_addresses_.isEmpty()) {
        finish(QStringLiteral("cannot resolve %1").arg(args_.peer), kExitFailure);
        return false;
    }
    if (!args_.wav_source.isEmpty()) {
        QString error;
        const auto pcm = read_wav_pcm(args_.wav_source, &error);
        if (!pcm) {
            finish(error, kExitFailure);
            return false;
        }
        wav_pcm_ = *pcm;
        wav_clock_.start();
        wav_timer_.setTimerType(Qt::PreciseTimer);
        // The timer fires every 10 ms, half a frame, so a frame is never due for long before it is
        // sent.
        wav_timer_.setInterval(kFrameMs / 2);
        connect(&wav_timer_, &QTimer::timeout, this, &VoxSession::send_due_wav_frames);
        wav_timer_.start();
        // The first frame goes out at once instead of waiting for the first tick.
        send_due_wav_frames();
        return true;
    }
    const QAudioDevice microphone = QMediaDevices::defaultAudioInput();
    if (microphone.isNull()) return true;   // no microphone: stay silent until ended
    audio_source_ = std::make_unique<QAudioSource>(microphone, voice_format());
    capture_ = audio_source_->start();
    if (capture_) connect(capture_, &QIODevice::readyRead, this, &VoxSession::send_captured_audio);
    return true;
}

void VoxSession::send_due_wav_frames() {
    // Catch up on the clock so a late timer never slows the stream down.
    const qint64 due_bytes = (wav_clock_.elapsed() / kFrameMs + 1) * kFrameBytes;
    while (wav_sent_ < wav_pcm_.size() && wav_sent_ < due_bytes) {
        // The last slice may be shorter than 640 bytes. read_wav_pcm has already cut the PCM to an
        // even length, so this slice stays even and decode_frame accepts it.
        send_frame(wav_pcm_.mid(wav_sent_, kFrameBytes));
        wav_sent_ += kFrameBytes;
    }
    if (wav_sent_ >= wav_pcm_.size()) wav_timer_.stop();
}

void VoxSession::send_captured_audio() {
    // Bytes short of a whole frame are kept for the next readyRead.
    captured_ += capture_->readAll();
    while (captured_.size() >= kFrameBytes) {
        send_frame(captured_.first(kFrameBytes));
        captured_.remove(0, kFrameBytes);
    }
}

void VoxSession::send_frame(const QByteArray& pcm) {
    const QByteArray datagram = encode_frame({next_sequence_++, own_name_, pcm});
    // Only the first resolved address is used, with the listener's port from /PO.
    socket_.writeDatagram(datagram, peer_addresses_.front(), args_.port);
}

bool VoxSession::start_listening() {
    // An empty list makes accept_frame refuse every datagram, while the session still runs until
    // ended.
    peer_addresses_ = resolve_peer(args_.peer);   // none: every datagram is dropped
    if (!socket_.bind(QHostAddress::Any, args_.port)) {
        finish(QStringLiteral("cannot bind port %1: %2").arg(args_.port).arg(socket_.errorString()), kExitFailure);
        return false;
    }
    connect(&socket_, &QUdpSocket::readyRead, this, &VoxSession::receive);
    if (!args_.wav_sink.isEmpty()) {
        if (!wav_sink_.open(args_.wav_sink)) {
            finish(QStringLiteral("cannot write %1").arg(args_.wav_sink), kExitFailure);
            return false;
        }
        sink_to_wav_ = true;
        return true;
    }
    const QAudioDevice speaker = QMediaDevices::defaultAudioOutput();
    if (speaker.isNull()) return true;   // no loudspeaker: receive and drop until ended
    audio_sink_ = std::make_unique<QAudioSink>(speaker, voice_format());
    playback_ = audio_sink_->start();
    return true;
}

void VoxSession::receive() {
    while (socket_.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket_.receiveDatagram();   // whole, so oversize shows
        const auto frame = accept_frame(datagram.data(), datagram.senderAddress(), args_.peer, peer_addresses_);
        if (!frame) continue;
        // Frames enter the jitter buffer keyed by sequence number. What take_ready hands back is
        // played after the loop.
        jitter_.push(frame->sequence, frame->pcm);
    }
    play(jitter_.take_ready());
}

void VoxSession::play(const QList<QByteArray>& frames) {
    for (const QByteArray& pcm : frames) {
        // The WAV sink takes precedence. With neither a sink nor a loudspeaker, frames are
        // dropped.
        if (sink_to_wav_) wav_sink_.append(pcm);
        else if (playback_) playback_->write(pcm);
    }
}

}  // namespace navlo::vox
