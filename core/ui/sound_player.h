// A player for sound files (.wav, .mp3) played by name. A .wav file is
// loaded once into a sound effect, so that it sounds at once; other files go
// through a media player. Without an audio output, or when the file is
// missing, it stays silent and never blocks.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;
class QSoundEffect;

namespace navlo {

bool audio_output_present();

// The playing time of a WAV file from its header, -1 when unknown.
int wav_duration_ms(const QString& file);

// The samples of a plain WAV file (PCM, 16-bit, mono, `sample_rate`) no
// longer than `max_ms`; empty for any other file.
QByteArray read_short_wav(const QString& file, int sample_rate, int max_ms = 500);

class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Prepares `file` for playing (loading starts now); false when there is
    // no audio output or the file cannot be read.
    bool open(const QString& file);
    void play();
    void stop();
    bool is_playing() const;
    void set_looping(bool on);
    void set_volume(double volume);   // 0..1
    const QString& file() const { return file_; }

private:
    bool effect_file() const;

    QSoundEffect* effect_ = nullptr;   // for .wav; made on first use, and only with an audio output
    QMediaPlayer* player_ = nullptr;   // for the others
    QAudioOutput* output_ = nullptr;
    QString file_;
    bool looping_ = false;
    double volume_ = 1.0;
    bool play_requested_ = false;      // play() came while the effect was still loading
    int duration_ms_ = -1;             // of the .wav file, -1 when unknown
    QElapsedTimer started_;            // a played effect has ended after its duration, whatever it reports
};

}  // namespace navlo
