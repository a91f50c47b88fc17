// 16 kHz mono 16-bit PCM WAV files: the test-mode microphone and loudspeaker.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

namespace navlo::vox {

// The PCM samples of a 16 kHz mono 16-bit WAV file; nothing for any other
// format. A data chunk whose stated size runs past the end is read as far as
// it goes (a sink whose writer was killed).
std::optional<QByteArray> read_wav_pcm(const QString& path, QString* error = nullptr);

QByteArray wav_header(quint32 data_bytes);

// Writes samples as they arrive, flushed at once, and fixes the sizes in the
// header when closed.
class WavSink {
public:
    bool open(const QString& path);
    void append(const QByteArray& pcm);
    void close();
    ~WavSink() { close(); }

private:
    QFile file_;
    quint32 data_bytes_ = 0;
};

}  // namespace navlo::vox
