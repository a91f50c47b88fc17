// A DeviceHost for tests: a virtual clock, scripted events and the engine's
// timer work called at its interval. Nothing sleeps; minutes of device time
// pass in milliseconds. A budget of virtual time turns a hang into an error.
#pragma once

#include "device_host.h"

#include <deque>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

namespace navlo {

struct VirtualTimeExceeded : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TestHost : public DeviceHost {
public:
    explicit TestHost(QDateTime start = QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0)));

    // DeviceHost
    void pump(int max_wait_ms) override;
    std::int64_t now_ms() const override { return now_; }
    QDateTime wall_clock() const override { return start_.addMSecs(now_); }
    void start_tone(int frequency_hz, int duration_ms) override;
    void stop_tone() override { tone_stops_.push_back(now_); }
    int random(int n) override;
    void display_changed() override { ++display_changes_; }
    bool play_sound(int player, const QString& file_name, bool loop = false) override;
    bool sound_playing(int player) const override;
    void stop_sound(int player) override;
    void message_beep() override { ++message_beeps_; }
    void receiver_noise(bool on) override { receiver_noise_ = on; }
    void set_output_volume(double volume) override { output_volume_ = volume; }

    // Scripting. Actions run inside pump() when their time has come.
    void at(std::int64_t time_ms, std::function<void()> action);
    void after(std::int64_t delay_ms, std::function<void()> action) { at(now_ + delay_ms, std::move(action)); }
    void set_tick(int interval_ms, std::function<void()> tick);
    void script_random(std::initializer_list<int> draws) { draws_.insert(draws_.end(), draws); }
    void set_budget_ms(std::int64_t budget) { budget_ = budget; }
    // Pumps until `ms` of virtual time have passed.
    void advance(std::int64_t ms);

    struct Tone {
        std::int64_t at_ms;
        int frequency_hz;
        int duration_ms;
    };
    const std::vector<Tone>& tones() const { return tones_; }
    // When stop_tone() was called.
    const std::vector<std::int64_t>& tone_stops() const { return tone_stops_; }
    double output_volume() const { return output_volume_; }
    struct Sound {
        std::int64_t at_ms;
        int player;
        QString file_name;
    };
    const std::vector<Sound>& sounds() const { return sounds_; }
    // How long every sound file plays in virtual time (loops play until stopped).
    void set_sound_length_ms(std::int64_t ms) { sound_length_ = ms; }
    // A file that is not there: playing it records the attempt, starts nothing and returns false.
    void mark_sound_missing(const QString& file_name) { missing_.insert(file_name); }
    int message_beeps() const { return message_beeps_; }
    bool receiver_noise_on() const { return receiver_noise_; }
    int display_changes() const { return display_changes_; }
    long pumps() const { return pumps_; }

private:
    QDateTime start_;
    std::int64_t now_ = 0;
    std::int64_t budget_ = 3'600'000;   // one hour of device time
    std::multimap<std::int64_t, std::function<void()>> events_;
    std::function<void()> tick_;
    int tick_interval_ = 0;
    std::int64_t next_tick_ = 0;
    std::deque<int> draws_;
    std::mt19937 rng_{1};
    std::vector<Tone> tones_;
    std::vector<std::int64_t> tone_stops_;
    double output_volume_ = 1.0;
    int display_changes_ = 0;
    long pumps_ = 0;
    std::vector<Sound> sounds_;
    std::map<int, std::int64_t> playing_until_;
    std::int64_t sound_length_ = 1000;
    std::set<QString> missing_;
    int message_beeps_ = 0;
    bool receiver_noise_ = false;
};

}  // namespace navlo
