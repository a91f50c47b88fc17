/*
 * Drives a ToneSequencer through SkuaRig's simulated clock. The Tones fixture wires the sequencer
 * to the rig's device and host, ticks it every kToneTickMs, and lets a test inject an all-ships
 * call at a chosen time. Each test then reads the tones the host recorded. It checks the alarm's
 * beep count, length and spacing, that switching tones off still uses up the beeps, and how
 * squelch noise crackles around the beeps.
 */
#include "device/code_tables.h"
#include "device/tone_sequencer.h"
#include "skua_rig.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace navlo;
using namespace navlo::skua;

namespace {

// Member order matters: rig and noise are built before seq, which takes the device and host and
// reads noise through the lambda on each tick, so a test may flip noise after construction.
struct Tones {
    SkuaRig rig{{.arguments = {"/TEST"}}};
    bool noise = false;
    bool sounding = false;   // what the last tick said
    ToneSequencer seq{*rig.dev, rig.host, [this] { return noise; }};

    // The host calls this every kToneTickMs of simulated time, so sounding always holds the latest
    // tick's answer.
    Tones() { rig.host.set_tick(kToneTickMs, [this] { sounding = seq.tick(); }); }
    void distress_call_at(std::int64_t t) {
        rig.at(t, [this] { rig.dev->inject_received(call_to(kAllShips, "211000009", 5)); });
    }
    // Keeps only tones at kAlarmHz, in recording order, dropping any noise tones.
    std::vector<TestHost::Tone> alarm_tones() const {
        std::vector<TestHost::Tone> out;
        for (const auto& t : rig.host.tones())
            if (t.frequency_hz == kAlarmHz) out.push_back(t);
        return out;
    }
};

}  // namespace

TEST(ToneSequencer, AReceivedCallSoundsTwentyBeeps340MsApart) {
    Tones t;
    t.distress_call_at(1000);
    std::vector<bool> sounding;
    // Samples the tick result before the call, twice while beeping and once after the alarm has
    // ended.
    for (const std::int64_t at : {900, 2000, 7700, 8500})
        t.rig.at(at, [&] { sounding.push_back(t.sounding); });
    t.rig.run_for(12'000);
    EXPECT_EQ(sounding, std::vector<bool>({false, true, true, false})) << "the tick may slow down before and after";
    const auto beeps = t.alarm_tones();
    ASSERT_EQ(beeps.size(), 20u);
    EXPECT_EQ(t.rig.dev->alarm_beeps(), kAlarmBeeps);
    for (std::size_t i = 0; i < beeps.size(); ++i) {
        EXPECT_EQ(beeps[i].duration_ms, kAlarmMs);
        if (i > 0) {
            EXPECT_EQ(beeps[i].at_ms - beeps[i - 1].at_ms, 340) << i;
        }
    }
    EXPECT_GE(beeps.front().at_ms, 1000 + 300) << "a full period after the call came";
    // Since exactly twenty tones were recorded with the squelch closed, every recorded tone is one
    // of the alarm beeps.
    EXPECT_EQ(t.rig.host.tones().size(), 20u) << "no noise with the squelch closed";
}

TEST(ToneSequencer, TonesOffCountsTheBeepsSilently) {
    Tones t;
    t.seq.set_tones_on(false);
    t.noise = true;
    t.distress_call_at(1000);
    t.rig.run_for(12'000);
    EXPECT_TRUE(t.rig.host.tones().empty());
    EXPECT_EQ(t.rig.dev->alarm_beeps(), kAlarmBeeps) << "the alarm is used up all the same";
}

TEST(ToneSequencer, TheOpenSquelchCrackles_PausingAfterEachBeep) {
    Tones t;
    t.noise = true;
    t.distress_call_at(1000);
    t.rig.run_for(3000);
    const auto& tones = t.rig.host.tones();
    // Starts far in the past so that crackles heard before the first beep pass the pause check.
    std::int64_t last_beep = -1'000'000;
    int crackles = 0;
    for (const auto& tone : tones) {
        if (tone.frequency_hz == kAlarmHz) {
            last_beep = tone.at_ms;
            continue;
        }
        ++crackles;
        EXPECT_TRUE(std::find(kNoiseTones.begin(), kNoiseTones.end(), tone.frequency_hz) != kNoiseTones.end())
            << tone.frequency_hz;
        EXPECT_GE(tone.duration_ms, 1);
        EXPECT_LE(tone.duration_ms, 10);
        // A crackle must start at least kNoisePauseTicks ticks of kToneTickMs after the start of
        // the last beep; the minus one turns the strict comparison into at-least.
        EXPECT_GT(tone.at_ms - last_beep, kNoisePauseTicks * kToneTickMs - 1) << "quiet for ten ticks after a beep";
    }
    EXPECT_GT(crackles, 90) << "one click a tick";
}
