// The program's tones, one step every 20 ms of the host's tick: the alarm
// of a received call (every 17th tick one beep of 2000 Hz for 100 ms, 20
// beeps in all, with a short pause of the noise after each) and the crackle
// of the radio's open squelch (every tick a click of 1..10 ms at a random low
// frequency). Tones never block; the host plays them or stays silent.
// With nothing to sound the tick may slow down (kIdleTickMs); the window asks
// for the fast tick again as soon as it sees an alarm (wants_fast_tick), and an
// alarm's beeps keep their spacing either way.
#pragma once

#include "skua_device.h"

#include <functional>

namespace navlo::skua {

inline constexpr int kToneTickMs = 20;
inline constexpr int kAlarmEveryTicks = 17;
inline constexpr int kAlarmHz = 2000, kAlarmMs = 100;
inline constexpr int kNoisePauseTicks = 10;
inline constexpr int kIdleTickMs = 1000;

class ToneSequencer {
public:
    // `noise` tells whether the radio's squelch is open (and its volume up).
    ToneSequencer(SkuaDevice& device, DeviceHost& host, std::function<bool()> noise);

    // "Töne erzeugen": off, the beeps are still counted but nothing sounds.
    void set_tones_on(bool on) { tones_on_ = on; }
    bool tones_on() const { return tones_on_; }

    // One step; true while there is something to sound (an alarm, the noise, a pause in it).
    bool tick();
    // An alarm to sound or noise to make: the tick should run every kToneTickMs.
    bool wants_fast_tick() const;

private:
    SkuaDevice& device_;
    DeviceHost& host_;
    std::function<bool()> noise_;
    bool tones_on_ = true;
    int ticks_ = 0;          // since the alarm started or beeped last
    int noise_pause_ = 0;    // ticks the noise still keeps quiet
};

}  // namespace navlo::skua
