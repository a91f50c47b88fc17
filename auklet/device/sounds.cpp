/*
 * Each Sound maps to a fixed player number, a file and a looping flag in the table. Playing,
 * stopping and querying look up that entry and pass its player to the host. Playing first checks
 * the KEYBEEP flag for key beeps and the OTHERBEEP flag for every other sound.
 */
#include "sounds.h"

#include "auklet_settings.h"

namespace navlo::auklet {

const std::array<SoundDef, 6> kSounds = {{
    {Sound::Noise, 1, "Rauschen.mp3", true},
    {Sound::Alarm, 2, "alarm.mp3", true},
    {Sound::KeyBeep, 3, "keybeep.mp3", false},
    {Sound::Aqua, 4, "Aqua.mp3", true},
    {Sound::SternBeep, 5, "SternBeep.mp3", false},
    {Sound::Distress, 6, "distress1.mp3", false},
}};

const SoundDef& sound_def(Sound sound) {
    for (const SoundDef& d : kSounds)
        if (d.sound == sound) return d;
    // Never reached for the six enumerators, since each one is in the table; any other value would
    // get the first entry's player.
    return kSounds[0];
}

bool play_sound(DeviceHost& host, const Settings& settings, Sound sound) {
    const bool allowed = settings.flag(kController, sound == Sound::KeyBeep ? QStringLiteral("KEYBEEP")
                                                                             : QStringLiteral("OTHERBEEP"));
    if (!allowed) return false;
    const SoundDef& d = sound_def(sound);
    return host.play_sound(d.player, QString::fromLatin1(d.file), d.looped);
}

void stop_sound(DeviceHost& host, Sound sound) { host.stop_sound(sound_def(sound).player); }

bool sound_playing(const DeviceHost& host, Sound sound) { return host.sound_playing(sound_def(sound).player); }

}  // namespace navlo::auklet
