// The seam between a device engine and its surroundings.
//
// A device engine is written as one long-running loop that waits for keys,
// time-outs and received calls. Every wait goes through pump(): in the
// program the host sleeps in the event loop until something happens or the
// deadline passes; in tests the host advances a virtual clock and delivers
// scripted events. The engine never touches windows, timers or sound
// devices itself.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace navlo {

// The trainers' sound players: named sounds, the alarm, the receiver noise
// and the key click each have their own, so that one never cuts off another.
enum SoundPlayerId { kBeepPlayer = 1, kAlarmPlayer = 2, kNoisePlayer = 3, kClickPlayer = 4 };

class DeviceHost {
public:
    virtual ~DeviceHost() = default;

    // Let the surroundings run (input, timers, received calls); return after
    // at most max_wait_ms, earlier when something happened.
    virtual void pump(int max_wait_ms) = 0;
    // Monotonic milliseconds.
    virtual std::int64_t now_ms() const = 0;
    // Local date and time, including the seconds and milliseconds fields.
    virtual QDateTime wall_clock() const = 0;

    // Starts a tone and returns at once; silent where there is no sound device.
    virtual void start_tone(int frequency_hz, int duration_ms) = 0;
    // Ends a tone that still sounds (a held tone ends with its key).
    virtual void stop_tone() = 0;
    // Uniform integer 0..n-1 (0 when n < 1), from one generator seeded once.
    virtual int random(int n) = 0;
    // The engine's display model changed and wants repainting.
    virtual void display_changed() = 0;

    // Sound files played by name from the program folder, each on one of
    // the trainer's players (a new file on a player replaces the old one).
    // Silent where the file or a sound device is missing; true when the
    // sound started, so that a caller can tell "has ended" from "never played".
    virtual bool play_sound(int player, const QString& file_name, bool loop = false) = 0;
    virtual bool sound_playing(int player) const = 0;
    virtual void stop_sound(int player) = 0;
    // The short error beep of a refused input (through the trainer's own tone output).
    virtual void message_beep() = 0;
    // Receiver noise of an open squelch without the sound card, until switched
    // off again; calling it repeatedly with the same value changes nothing.
    virtual void receiver_noise(bool on) = 0;
    // The trainer's own output volume, 0..1: its players, tones and noise.
    // The system's mixer is never touched; other programs keep their sound.
    virtual void set_output_volume(double volume) = 0;
};

}  // namespace navlo
