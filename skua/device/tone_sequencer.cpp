/*
 * Runs the alarm beeps and the squelch noise one tick at a time. tick() counts ticks toward the
 * next alarm beep and, after each sounded beep, holds the noise quiet for kNoisePauseTicks.
 * Otherwise it plays a click at a random frequency from kNoiseTones. wants_fast_tick() checks the
 * same three conditions without changing any state.
 */
#include "tone_sequencer.h"

#include "device/code_tables.h"

namespace navlo::skua {

ToneSequencer::ToneSequencer(SkuaDevice& device, DeviceHost& host, std::function<bool()> noise)
    : device_(device), host_(host), noise_(std::move(noise)) {}

bool ToneSequencer::wants_fast_tick() const {
    return (device_.alarm() && device_.alarm_beeps() < kAlarmBeeps) || noise_pause_ > 0 || (tones_on_ && noise_ && noise_());
}

bool ToneSequencer::tick() {
    const bool alarm = device_.alarm() && device_.alarm_beeps() < kAlarmBeeps;
    if (alarm) {
        if (++ticks_ >= kAlarmEveryTicks) {
            ticks_ = 0;
            device_.count_alarm_beep();
            if (tones_on_) {
                host_.start_tone(kAlarmHz, kAlarmMs);
                // Keeps the next ticks free of clicks, so the beep is heard alone.
                noise_pause_ = kNoisePauseTicks;
            }
        }
    } else {
        ticks_ = 0;   // the next alarm's first beep comes a full period after it began
    }

    // While the pause lasts, tick reports true, so the fast tick keeps running.
    if (noise_pause_ > 0) {
        --noise_pause_;
        return true;
    }
    const bool noise = tones_on_ && noise_ && noise_();
    if (noise) {
        const int hz = kNoiseTones[std::size_t(host_.random(int(kNoiseTones.size())))];
        host_.start_tone(hz, 1 + host_.random(10));
    }
    return alarm || noise;
}

}  // namespace navlo::skua
