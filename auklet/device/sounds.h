// The auklet's six sound players, one per sound file. Key beeps sound only
// while "KEYBEEP" is set, every other sound only while "OTHERBEEP" is set.
#pragma once

#include "device/device_host.h"
#include "device/settings.h"

#include <array>

namespace navlo::auklet {

enum class Sound { Noise, Alarm, KeyBeep, Aqua, SternBeep, Distress };

struct SoundDef {
    Sound sound;
    int player;
    const char* file;
    bool looped;
};
extern const std::array<SoundDef, 6> kSounds;
const SoundDef& sound_def(Sound sound);

// Plays `sound` from its start when its setting allows it; false when
// silenced or when it did not start (file or audio output missing).
bool play_sound(DeviceHost& host, const Settings& settings, Sound sound);
void stop_sound(DeviceHost& host, Sound sound);
bool sound_playing(const DeviceHost& host, Sound sound);

}  // namespace navlo::auklet
