#include "sound_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace navlo {

bool audio_output_present() { return !QMediaDevices::audioOutputs().isEmpty(); }

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::open(const QString& file) {
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isFile() || !info.isReadable() || !audio_output_present()) {
        file_.clear();
        return false;
    }
    if (!player_) {
        player_ = new QMediaPlayer(this);
        output_ = new QAudioOutput(this);
        player_->setAudioOutput(output_);
        player_->setLoops(looping_ ? QMediaPlayer::Infinite : 1);
    }
    if (file_ != file) player_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    file_ = file;
    return true;
}

void SoundPlayer::play() {
    if (!player_ || file_.isEmpty()) return;
    player_->setPosition(0);
    player_->play();
}

void SoundPlayer::stop() {
    if (player_) player_->stop();
}

bool SoundPlayer::is_playing() const { return player_ && player_->playbackState() == QMediaPlayer::PlayingState; }

void SoundPlayer::set_looping(bool on) {
    looping_ = on;
    if (player_) player_->setLoops(on ? QMediaPlayer::Infinite : 1);
}

}  // namespace navlo
