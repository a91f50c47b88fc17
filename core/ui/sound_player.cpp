/*
 * Plays sound files through one of two Qt backends, chosen by the file's extension: .wav files go
 * to a QSoundEffect created on first use, and other files to a QMediaPlayer with its own audio
 * output. open() selects the file and starts loading it. play(), stop() and is_playing() act on
 * the backend of the current file. Volume and looping are kept in members, so backends created
 * later take them on. Two free functions parse WAV headers.
 */
#include "sound_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

#include <algorithm>

namespace navlo {

bool audio_output_present() { return !QMediaDevices::audioOutputs().isEmpty(); }

int wav_duration_ms(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray head = f.read(4096);
    // Only the first 4096 bytes are scanned, so a data chunk that starts beyond them gives -1.
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return -1;
    quint32 byte_rate = 0;
    for (qsizetype at = 12; at + 8 <= head.size();) {
        const QByteArray id = head.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(head.constData() + at + 4);
        // The byte rate lies 8 bytes into the fmt body; a fmt chunk that comes after the data
        // chunk is never seen.
        if (id == "fmt " && at + 20 <= head.size()) byte_rate = qFromLittleEndian<quint32>(head.constData() + at + 16);
        if (id == "data") {
            // The declared data size is capped by what the file really holds. Example: a byte rate
            // of 88200 and 44100 data bytes give 500 ms.
            const qint64 available = std::min<qint64>(size, f.size() - (at + 8));
            return byte_rate ? int(available * 1000 / byte_rate) : -1;
        }
        // RIFF chunks are padded to an even length, so an odd size skips one extra byte.
        at += 8 + qsizetype(size) + (size & 1);
    }
    return -1;
}

QByteArray read_short_wav(const QString& file, int sample_rate, int max_ms) {
    QFile f(file);
    // The file size is checked before anything is read. At 8000 Hz and 500 ms the limit is 64 +
    // 8000 + 4096 = 12160 bytes.
    if (file.isEmpty() || f.size() > 64 + qint64(sample_rate) * 2 * max_ms / 1000 + 4096 || !f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return {};
    bool format_ok = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32(at + 4);
        const qsizetype body = at + 8;
        // A chunk that claims more bytes than remain ends the parse with an empty result.
        if (size > bytes.size() - body) return {};
        if (id == "fmt " && size >= 16)
            format_ok = u16(body) == 1 && u16(body + 2) == 1 && u32(body + 4) == quint32(sample_rate) && u16(body + 14) == 16;
        if (id == "data") {
            if (!format_ok || size > qsizetype(sample_rate) * 2 * max_ms / 1000) return {};
            // An odd trailing byte is dropped, so that only whole 16-bit samples are returned.
            return bytes.mid(body, size & ~qsizetype(1));
        }
        at = body + size + (size & 1);
    }
    return {};
}

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::effect_file() const { return file_.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive); }

bool SoundPlayer::open(const QString& file) {
    const QFileInfo info(file);
    // On failure the old sound is stopped and the file name cleared, so play() and is_playing()
    // then do nothing.
    if (file.isEmpty() || !info.isFile() || !info.isReadable() || !audio_output_present()) {
        if (effect_) effect_->stop();
        if (player_) player_->stop();
        file_.clear();
        return false;
    }
    // Reopening the same file keeps what is already loaded and does not interrupt it.
    if (file_ == file) return true;
    if (is_playing()) stop();
    file_ = file;
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (effect_file()) {
        if (!effect_) {
            effect_ = new QSoundEffect(this);
            effect_->setVolume(float(volume_));
            // A play() before the file is loaded sounds as soon as it is.
            connect(effect_, &QSoundEffect::statusChanged, this, [this] {
                if (!play_requested_ || effect_->status() == QSoundEffect::Loading) return;
                play_requested_ = false;
                if (effect_->status() != QSoundEffect::Ready) return;
                started_.start();
                effect_->play();
            });
        }
        effect_->setLoopCount(looping_ ? QSoundEffect::Infinite : 1);
        effect_->setSource(url);
        // Only effects need the duration, which feeds the time-out in is_playing().
        duration_ms_ = wav_duration_ms(file_);
    } else {
        if (!player_) {
            player_ = new QMediaPlayer(this);
            output_ = new QAudioOutput(this);
            output_->setVolume(float(volume_));
            player_->setAudioOutput(output_);
        }
        player_->setLoops(looping_ ? QMediaPlayer::Infinite : 1);
        player_->setSource(url);
    }
    return true;
}

void SoundPlayer::play() {
    if (file_.isEmpty()) return;
    if (effect_file()) {
        started_.start();
        // The timer starts at the request; the status handler restarts it when the effect really
        // starts.
        if (effect_->status() != QSoundEffect::Ready) {
            play_requested_ = true;
            return;
        }
        effect_->stop();   // an effect that missed its own end would ignore play()
        effect_->play();
    } else {
        player_->setPosition(0);
        player_->play();
    }
}

void SoundPlayer::stop() {
    play_requested_ = false;
    if (effect_) effect_->stop();
    if (player_) player_->stop();
}

bool SoundPlayer::is_playing() const {
    if (file_.isEmpty()) return false;
    if (effect_file()) {
        // The effect does not always report its end; a single play ends after
        // the file's length (plus a moment for the output to start).
        const bool timed_out = !looping_ && !play_requested_ && duration_ms_ >= 0 && started_.isValid() &&
                               started_.elapsed() > duration_ms_ + 300;
        // Example: a 500 ms file reports not playing 800 ms after play(), even while the effect
        // still claims to play. Looping effects never time out.
        return (play_requested_ || effect_->isPlaying()) && !timed_out;
    }
    return player_->playbackState() == QMediaPlayer::PlayingState;
}

void SoundPlayer::set_volume(double volume) {
    // Kept for backends created later, which take it when they are made.
    volume_ = volume;
    if (effect_) effect_->setVolume(float(volume_));
    if (output_) output_->setVolume(float(volume_));
}

void SoundPlayer::set_looping(bool on) {
    looping_ = on;
    if (effect_) effect_->setLoopCount(on ? QSoundEffect::Infinite : 1);
    if (player_) player_->setLoops(on ? QMediaPlayer::Infinite : 1);
}

}  // namespace navlo
