/*
 * Exercises RadioModel through a small Radio harness that owns the channel byte the model writes
 * into, counts change notifications and drives the entry timer by calling tick. Table tests run
 * scripts of key presses and waits, then compare the channel right after the keys with the channel
 * once the entry has been judged on the ninth tick. Further tests cover shift functions, the
 * dual-watch cycle, press-to-talk, the volume and squelch toggles, normalising stored channels and
 * the entry delay. One test feeds the model's noise flag into a ToneSequencer on a SkuaRig.
 */
#include "device/radio_model.h"
#include "device/tone_sequencer.h"
#include "skua_rig.h"

#include <gtest/gtest.h>

#include <vector>

using namespace navlo;
using namespace navlo::skua;

namespace {

// A radio on channel `start` with the volume up and the squelch closed.
struct Radio {
    // Declared before model, so it is initialised before the constructor hands it to the model;
    // the tests read it to see every channel change the model makes.
    std::uint8_t channel;
    RadioModel model;
    int redraws = 0;
    explicit Radio(int start = 16, int volume = kKnobUp, int squelch = 0)
        : channel(std::uint8_t(start)), model(channel, volume, squelch) {
        // The hook captures this, so the count belongs to the Radio that was constructed; the
        // volume-off test compares it before and after to show that nothing changed.
        model.set_changed_hook([this] { ++redraws; });
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) model.tick();
    }
    // Channels shown over `n` ticks.
    std::vector<int> watch(int n) {
        // Each entry is read after its tick, so the first value already reflects one tick of the
        // cycle.
        std::vector<int> shown;
        for (int i = 0; i < n; ++i) {
            model.tick();
            shown.push_back(channel);
        }
        return shown;
    }
};

// One step of a script: a key, or ticks of the entry timer.
struct Step {
    // A step with key 0 is a wait, which is why the digit 0 is pressed through kRadioDigit0 rather
    // than as 0.
    int key;     // 0: tick
    int ticks;
};
Step key(int k) { return {k, 0}; }
Step wait(int n) { return {0, n}; }

}  // namespace

// Worked cases: "3, 5" shows 35 at once but settles to 3, and "0 alone" on a fresh radio settles
// to 1, the previous channel. A second digit after 7 ticks still joins the first (24), while after
// 8 ticks it starts a new entry (4).
TEST(RadioModel, ChannelEntryTable) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int typed;      // right after the keys
        int settled;    // after the entry ended
    };
    const Case cases[] = {
        {"2, 5", {key(2), key(5)}, 25, 25},
        {"3, 5 is cut to its tens", {key(3), key(5)}, 35, 3},
        {"9, 1 is cut to its tens", {key(9), key(1)}, 91, 9},
        {"7, 2 stays", {key(7), key(2)}, 72, 72},
        {"0 alone: the previous channel", {key(kRadioDigit0)}, 0, 1},
        {"1, 0", {key(1), key(kRadioDigit0)}, 10, 10},
        {"second digit after 7 ticks still joins", {key(2), wait(7), key(4)}, 24, 24},
        {"second digit after 8 ticks starts anew", {key(2), wait(8), key(4)}, 4, 4},
        {"16 key", {key(kRadio16)}, 16, 16},
    };
    // A fresh Radio on 20 per case keeps state from leaking between cases; the ten extra ticks go
    // past the ninth-tick check.
    for (const Case& c : cases) {
        Radio r(20);
        for (const Step& s : c.steps)
            if (s.key) r.model.press_key(s.key);
            else r.ticks(s.ticks);
        EXPECT_EQ(r.channel, c.typed) << c.what;
        r.ticks(10);
        EXPECT_EQ(r.channel, c.settled) << c.what;
    }
}

// Eight ticks still show 35; the ninth cuts it to 3 and records 3 as the previous channel, which a
// lone 0 then brings back.
TEST(RadioModel, EntryIsCheckedOnTheNinthTickAndRemembered) {
    Radio r(20);
    r.model.press_key(3);
    r.model.press_key(5);
    r.ticks(8);
    EXPECT_EQ(r.channel, 35);
    r.ticks(1);
    EXPECT_EQ(r.channel, 3);
    EXPECT_EQ(r.model.previous_channel(), 3);
    r.model.press_key(kRadioDigit0);
    r.ticks(9);
    EXPECT_EQ(r.channel, 3) << "0 brings back the channel of the last entry";
}

// Dual watch ends both when 1, 6 is typed and settles on the ninth tick, and when the 16 key is
// pressed directly.
TEST(RadioModel, SixteenEndsDualWatch) {
    for (const bool by_entry : {false, true}) {
        Radio r(20);
        r.model.press_key(kRadioShift);
        r.model.press_key(6);
        ASSERT_TRUE(r.model.dual_watch());
        if (by_entry) {
            r.model.press_key(1);
            r.model.press_key(6);
            r.ticks(9);
        } else {
            r.model.press_key(kRadio16);
        }
        EXPECT_EQ(r.channel, 16);
        EXPECT_FALSE(r.model.dual_watch()) << (by_entry ? "typed 1, 6" : "key 16");
    }
}

// After shift, 6, 8 and 9 switch dual watch, US mode and low power respectively; 5 and a second
// shift only clear the pending shift, and none of them enters a digit.
TEST(RadioModel, ShiftMakesTheNextKeyAFunction) {
    struct Case {
        int key;
        bool dual_watch, us_mode, low_power;
    };
    const Case cases[] = {{6, true, false, false}, {8, false, true, false}, {9, false, false, true},
                          {5, false, false, false}, {kRadioShift, false, false, false}};
    for (const Case& c : cases) {
        Radio r(20);
        r.model.press_key(kRadioShift);
        EXPECT_TRUE(r.model.shift_pending());
        r.model.press_key(c.key);
        EXPECT_FALSE(r.model.shift_pending()) << c.key;
        EXPECT_EQ(r.model.dual_watch(), c.dual_watch) << c.key;
        EXPECT_EQ(r.model.us_mode(), c.us_mode) << c.key;
        EXPECT_EQ(r.model.low_power(), c.low_power) << c.key;
        EXPECT_EQ(r.channel, 20) << "a function key enters no digit";
    }
}

// The expected cycle is seven ticks on 20 and one on 16, repeated twice over 16 ticks.
TEST(RadioModel, DualWatchSevenTicksOnTheWorkingChannelOneOn16) {
    Radio r(20);
    r.model.press_key(kRadioShift);
    r.model.press_key(6);
    const std::vector<int> cycle = {20, 20, 20, 20, 20, 20, 20, 16};
    std::vector<int> twice = cycle;
    twice.insert(twice.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(r.watch(16), twice);

    // Press-to-talk holds it on the working channel.
    r.model.set_press_to_talk(true);
    EXPECT_TRUE(r.model.transmitting());
    EXPECT_EQ(r.watch(12), std::vector<int>(12, 20));
    r.model.set_press_to_talk(false);
    EXPECT_FALSE(r.model.transmitting());

    // A restart of dual watch starts the cycle again.
    r.model.press_key(kRadioShift);
    r.model.press_key(6);
    // After these two shift-6 pairs the next eight ticks give the full cycle from its start, so
    // the phase reached earlier does not carry over.
    r.model.press_key(kRadioShift);
    r.model.press_key(6);
    EXPECT_EQ(r.watch(8), cycle);
}

TEST(RadioModel, DualWatchStaysOn16WhileItHisses) {
    // The squelch at kKnobUp with the volume up means noise, and once dual watch reaches 16 it
    // stays there for the ten ticks watched.
    Radio r(20, kKnobUp, kKnobUp);
    r.model.press_key(kRadioShift);
    r.model.press_key(6);
    r.ticks(8);
    ASSERT_EQ(r.channel, 16);
    EXPECT_EQ(r.watch(10), std::vector<int>(10, 16));
}

TEST(RadioModel, PressToTalkTakesTheWorkingChannel) {
    Radio r(20);
    r.model.press_key(kRadio16);
    ASSERT_EQ(r.channel, 16);
    r.model.set_press_to_talk(true);
    EXPECT_EQ(r.channel, 20);
    EXPECT_TRUE(r.model.transmitting());
}

// Volume off clears US mode and low power; then pressing every key and ticking ten times must
// leave the channel, the shift and the redraw count untouched.
TEST(RadioModel, VolumeOffIgnoresKeysAndSwitchesFunctionsOff) {
    Radio r(20);
    r.model.press_key(kRadioShift);
    r.model.press_key(8);
    r.model.press_key(kRadioShift);
    r.model.press_key(9);
    r.model.toggle_volume();
    EXPECT_EQ(r.model.volume(), 0);
    EXPECT_FALSE(r.model.us_mode());
    EXPECT_FALSE(r.model.low_power());
    const int redraws = r.redraws;
    for (int k = 1; k <= kRadioKeyCount; ++k) r.model.press_key(k);
    r.ticks(10);
    EXPECT_EQ(r.channel, 20);
    EXPECT_FALSE(r.model.shift_pending());
    EXPECT_EQ(r.redraws, redraws);
    r.model.toggle_volume();
    EXPECT_EQ(r.model.volume(), kKnobUp);
}

// Noise needs the squelch toggled open and the volume up; the sequencer reads it through the
// lambda and yields tones within five ticks.
TEST(RadioModel, NoiseNeedsSquelchOpenAndVolumeUpAndTheSequencerClicks) {
    Radio r(16);
    EXPECT_FALSE(r.model.noise());
    r.model.toggle_squelch();
    EXPECT_TRUE(r.model.noise());
    r.model.toggle_volume();
    EXPECT_FALSE(r.model.noise());
    r.model.toggle_volume();

    SkuaRig rig{{.arguments = {"/TEST"}}};
    ToneSequencer seq{*rig.dev, rig.host, [&] { return r.model.noise(); }};
    for (int i = 0; i < 5; ++i) seq.tick();
    EXPECT_FALSE(rig.host.tones().empty()) << "the open squelch crackles";
}

// Stored channels 0, 100 and 255 become 1, but a keyed lone 0 is left alone while its entry is
// still pending.
TEST(RadioModel, PaintFixesImpossibleChannelsButNotAnEntry) {
    for (const int stored : {0, 100, 255}) {
        Radio r(stored);
        r.model.normalise_channel();
        EXPECT_EQ(r.channel, 1) << stored;
    }
    Radio r(20);
    r.model.press_key(kRadioDigit0);
    r.model.normalise_channel();
    EXPECT_EQ(r.channel, 0) << "a lone 0 waits for its entry to end";
}

// A missing value or one below 50 gives 400 ms; from 50 upward the stored value is used, so 49
// gives 400 and 50 gives 50.
TEST(RadioModel, ChannelEntryDelay) {
    struct Case {
        std::optional<std::int64_t> stored;
        int ms;
    };
    const Case cases[] = {{std::nullopt, 400}, {0, 400}, {-5, 400}, {49, 400}, {50, 50}, {700, 700}};
    for (const Case& c : cases) EXPECT_EQ(channel_entry_delay_ms(c.stored), c.ms) << c.stored.value_or(-999);
}
