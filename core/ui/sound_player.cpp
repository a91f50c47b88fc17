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
        wanted_ = false;
        return false;
    }
    if (!player_) {
        player_ = new QMediaPlayer(this);
        output_ = new QAudioOutput(this);
        player_->setAudioOutput(output_);
        // Looping is done here, not by the back end's loop count, which the
        // GStreamer back end of Qt 6.4 ignores; and each round loads the file
        // afresh: replaying a source that ran to its end there falls silent
        // after a few rounds while the player still reports that it plays.
        connect(
            player_, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status != QMediaPlayer::EndOfMedia || !looping_ || !wanted_) return;
                const QUrl source = player_->source();
                player_->setSource(QUrl());
                player_->setSource(source);
                player_->play();
            },
            Qt::QueuedConnection);
    }
    if (file_ != file) player_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    file_ = file;
    return true;
}

void SoundPlayer::play() {
    if (!player_ || file_.isEmpty()) return;
    wanted_ = true;
    // A player that ran to the end is stopped first, so that the new play
    // starts from a settled state instead of racing the end-of-stream handling.
    if (player_->mediaStatus() == QMediaPlayer::EndOfMedia) player_->stop();
    player_->setPosition(0);
    player_->play();
}

void SoundPlayer::stop() {
    wanted_ = false;   // also for a restart of the loop already on its way
    if (player_) player_->stop();
}

// A looping sound plays until it is stopped, also in the moment between two rounds.
bool SoundPlayer::is_playing() const {
    return player_ && ((looping_ && wanted_) || player_->playbackState() == QMediaPlayer::PlayingState);
}

void SoundPlayer::set_looping(bool on) { looping_ = on; }

}  // namespace navlo
