// A media player for sound files (.wav, .mp3) played by name. Without an
// audio output, or when the file is missing, it stays silent and never blocks.
#pragma once

#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

namespace navlo {

bool audio_output_present();

class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Prepares `file` for playing; false when there is no audio output or the file cannot be read.
    bool open(const QString& file);
    void play();
    void stop();
    bool is_playing() const;
    void set_looping(bool on);
    const QString& file() const { return file_; }

private:
    QMediaPlayer* player_ = nullptr;   // made on first use, and only with an audio output
    QAudioOutput* output_ = nullptr;
    QString file_;
    bool looping_ = false;
    bool wanted_ = false;   // played and not stopped since
};

}  // namespace navlo
