#include "gui_host.h"

#include "device/files.h"
#include "sound_player.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>

namespace navlo {

namespace {
constexpr int kMaxClipMs = 10'000;   // the longest alarm sound is six seconds
}

GuiHost::GuiHost(QObject* parent)
    : QObject(parent), rng_(quint32(QDateTime::currentMSecsSinceEpoch())), tones_(this) {
    clock_.start();
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&tick_timer_, &QTimer::timeout, this, [this] {
        if (tick_) tick_();
    });
}

void GuiHost::pump(int max_wait_ms) {
    if (max_wait_ms <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // processEvents(flags, ms) would ignore WaitForMoreEvents and spin; a
    // timer bounds the sleep instead, so an idle device costs no CPU. The
    // timer is left running between pumps and re-armed only when it would
    // fire too late: the engine pumps after every tick, and re-arming each
    // time would cost more than the idle device itself.
    const int remaining = wake_.isActive() ? wake_.remainingTime() : -1;
    if (remaining < 0 || remaining > max_wait_ms) wake_.start(max_wait_ms);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void GuiHost::set_tick(int interval_ms, std::function<void()> tick) {
    tick_ = std::move(tick);
    tick_timer_.setTimerType(Qt::PreciseTimer);
    tick_timer_.start(interval_ms);
}

void GuiHost::set_tick_interval(int interval_ms) {
    if (tick_timer_.interval() != interval_ms) tick_timer_.setInterval(interval_ms);
}

}  // namespace navlo

namespace navlo {

SoundPlayer* GuiHost::player(int id) {
    SoundPlayer*& p = players_[id];
    if (!p) {
        p = new SoundPlayer(this);
        p->set_volume(volume_);
    }
    return p;
}

void GuiHost::set_output_volume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
    tones_.set_volume(volume_);
    for (const auto& [id, p] : players_) p->set_volume(volume_);
}

const QByteArray* GuiHost::short_clip(const QString& file) {
    auto it = clips_.find(file);
    if (it == clips_.end()) it = clips_.emplace(file, read_short_wav(file, ToneSynth::sample_rate(), kMaxClipMs)).first;
    return it->second.isEmpty() ? nullptr : &it->second;
}

bool GuiHost::play_sound(int id, const QString& file_name, bool loop) {
    const QString file = find_file_nocase(program_folder(), file_name);
    // A click through a media player is lost while its output starts up, and
    // a sound effect does not always report its end; through the tone output
    // a plain sound file sounds at once and ends on time.
    if (const QByteArray* clip = loop || !tones_.has_device() ? nullptr : short_clip(file)) {
        if (players_.count(id)) players_[id]->stop();
        tones_.play_samples(id, *clip);
        clip_playing_until_[id] = now_ms() + clip->size() * 1000 / 2 / ToneSynth::sample_rate() + 1;
        return true;
    }
    clip_playing_until_.erase(id);
    SoundPlayer* p = player(id);
    p->set_looping(loop);
    if (!p->open(file)) return false;   // no such file, or no audio output
    p->play();
    return true;
}

void GuiHost::prepare_sound(int id, const QString& file_name, bool loop) {
    const QString file = find_file_nocase(program_folder(), file_name);
    if (!loop && short_clip(file)) return;   // read into memory: ready
    SoundPlayer* p = player(id);
    p->set_looping(loop);
    p->open(file);
}

bool GuiHost::sound_playing(int player) const {
    const auto clip = clip_playing_until_.find(player);
    if (clip != clip_playing_until_.end() && now_ms() < clip->second) return true;
    const auto it = players_.find(player);
    return it != players_.end() && it->second->is_playing();
}

void GuiHost::stop_sound(int player) {
    clip_playing_until_.erase(player);
    tones_.stop_samples(player);
    const auto it = players_.find(player);
    if (it != players_.end()) it->second->stop();
}

// The desktop's own beep is silent on most X11 and Wayland desktops.
void GuiHost::message_beep() { tones_.play(880, 180); }

}  // namespace navlo
