// One running voice link: the talking side sends microphone (or WAV) frames
// to the peer, the listening side plays the peer's frames. Either lives
// while its control file exists.
#pragma once

#include "jitter_buffer.h"
#include "vox_args.h"
#include "wav_file.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>
#include <memory>

class QAudioSink;
class QAudioSource;
class QIODevice;

namespace navlo::vox {

class VoxSession : public QObject {
    Q_OBJECT
public:
    VoxSession(VoxArgs args, QString own_name, QString log_path);
    ~VoxSession() override;

    // Writes the "start" line once the link is set up; false (after the
    // "end" line) when it cannot be.
    bool start(const QStringList& raw_args);
    void log_start(const QStringList& raw_args);
    // Ends the event loop with `code` after an "end" line.
    void finish(const QString& reason, int code);

private:
    bool start_talking();
    bool start_listening();
    void send_due_wav_frames();
    void send_captured_audio();
    void send_frame(const QByteArray& pcm);
    void receive();
    void play(const QList<QByteArray>& frames);
    void log_line(const QString& line);

    VoxArgs args_;
    QString own_name_;
    QFile log_;
    QTimer life_timer_;
    QUdpSocket socket_;
    QList<QHostAddress> peer_addresses_;
    quint32 next_sequence_ = 0;
    bool finished_ = false;

    // Talking from a WAV file: frames are sent on the clock, 20 ms apart.
    QByteArray wav_pcm_;
    qsizetype wav_sent_ = 0;
    QElapsedTimer wav_clock_;
    QTimer wav_timer_;

    // Talking from the microphone.
    std::unique_ptr<QAudioSource> audio_source_;
    QIODevice* capture_ = nullptr;
    QByteArray captured_;

    // Listening.
    JitterBuffer jitter_;
    WavSink wav_sink_;
    bool sink_to_wav_ = false;
    std::unique_ptr<QAudioSink> audio_sink_;
    QIODevice* playback_ = nullptr;
};

}  // namespace navlo::vox
