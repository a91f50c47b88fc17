// The VHF radio beside the controller, headless: channel plans and steps,
// the display lines, the keys and knobs, call-channel programming in
// virtual time, squelch, volume and the key sound.
#include "vhf_rig.h"

#include <gtest/gtest.h>

#include <functional>

using namespace navlo;
using namespace navlo::fulmar;
using namespace navlo::fulmar::test;

namespace {
using In = RadioInput;
using K = RadioKey;

using Rig = RadioRig;
}  // namespace

// A fresh rig is expected in the international plan on channel 6, and the inland plan's
// last-dialled channel (last_dialled(false)) also starts at 6. The expected lines() string is four
// 12-column display lines joined by '|', for example "     INT/DSC" is five spaces plus seven
// characters.
TEST(VhfRadio, StartsOnTheInternationalCallChannelWithCallShown) {
    Rig rig;
    EXPECT_TRUE(rig.r().int_mode());
    EXPECT_EQ(rig.r().number(), 6);
    EXPECT_EQ(rig.lines(), "     INT/DSC|1W      CALL|TAG         |SCH-SCHIFF  ");
    EXPECT_EQ(rig.r().last_dialled(false), 6);
}

// Each case starts a fresh rig, sets the channel directly and sends one Step of +1 or -1. The
// international plan wraps 88 to 1 and back, skips 70 (69 goes to 71, 71 back to 69) and skips
// 29..59 (28 goes to 60). The inland plan keeps 70, so 69 goes to 70 and then to 71.
TEST(VhfRadio, StepsWrapAndSkipWhatThePlanLacks) {
    struct Case {
        bool inland;
        int from, direction, to;
    } cases[] = {
        {false, 88, 1, 1}, {false, 1, -1, 88}, {false, 69, 1, 71}, {false, 28, 1, 60}, {false, 71, -1, 69},
        {true, 69, 1, 70},  {true, 70, 1, 71},  {true, 88, 1, 1},   {true, 1, -1, 88},
    };
    for (const Case& c : cases) {
        Rig rig;
        if (c.inland) rig.to_inland();
        rig.r().change_channel(c.from);
        rig.input(In::of_value(In::Step, c.direction));
        EXPECT_EQ(rig.r().number(), c.to) << (c.inland ? "inland " : "international ") << c.from;
        // last_dialled(true) reads the international plan, so !c.inland picks the plan the case
        // runs in; the step must record its target there.
        EXPECT_EQ(rig.r().last_dialled(!c.inland), c.to) << "a step dials the channel";
    }
}

// While an alert waits for its acknowledgement only "16" changes the channel.
TEST(VhfRadio, WaitingForAcknowledgementFreezesAllButChannel16) {
    Rig rig;
    rig.r().change_channel(20);
    // waiting_ack is set straight on the engine state, without sending an alert, so only the
    // freeze itself is exercised.
    rig.e().state().waiting_ack = true;
    rig.input(In::of_value(In::Step, 1));
    // One detent past the knob's start position is a single knob step, which would move to 21 if
    // the freeze did not hold.
    rig.input(In::of_value(In::ChannelKnob, VhfRadio::kChannelKnobStart + 1));
    rig.click(K::Call);
    // Virtual time is advanced so that any delayed reaction to the Call click would have happened
    // before the check.
    rig.host.advance(500);
    EXPECT_EQ(rig.r().number(), 20);
    rig.click(K::Ch16);
    EXPECT_EQ(rig.r().number(), 16);
    EXPECT_EQ(rig.r().line(4).trimmed(), "under DSC");
    rig.to_inland();
    EXPECT_NE(rig.r().line(4).trimmed(), "under DSC") << "not in the inland plan";
}

// setup runs before change_channel and after runs after it; the expected lines are read trimmed.
// Channel 75 stays 1W even after HI/LO, 20 with HI/LO shows 25W, 16 shows 25W until HI/LO is
// clicked while on it, and DUP appears for 86 only in the international plan.
TEST(VhfRadio, PowerAndChannelLines) {
    struct Case {
        const char* what;
        std::function<void(Rig&)> setup;
        int channel;
        QString line2, line3, line4;
        // The default no-op lets cases that list only six fields still be written as aggregates.
        std::function<void(Rig&)> after = [](Rig&) {};
    } cases[] = {
        {"75 in LO", [](Rig&) {}, 75, "1W", "TAG", "NAUTIK"},
        {"75 in HI", [](Rig& r) { r.click(K::HiLo); }, 75, "1W", "TAG", "NAUTIK"},
        {"20 in HI", [](Rig& r) { r.click(K::HiLo); }, 20, "25W", "TAG      DUP", "NAUTIK"},
        {"16 in LO without 2005", [](Rig& r) { r.t.settings.set_flag("Controller", "2005", false); }, 16, "25W", "TAG",
         "SELEKTIV"},
        {"16 with 2005, the flag set", [](Rig&) {}, 16, "25W", "TAG", "SELEKTIV"},
        {"16 with 2005, the flag cleared by HI/LO", [](Rig&) {}, 16, "1W", "TAG", "SELEKTIV",
         [](Rig& r) { r.click(K::HiLo); }},
        {"inland 8 in HI",
         [](Rig& r) {
             // HI/LO is clicked before the plan switch, and the expected "1W" shows that the
             // switch clears it.
             r.click(K::HiLo);
             r.to_inland();
         },
         8, "1W", "TAG", "SCH-SCHIFF"},
        {"inland 11 reads SCH-HAFEN", [](Rig& r) { r.to_inland(); }, 11, "1W", "TAG", "SCH-HAFEN"},
        {"23", [](Rig&) {}, 23, "1W", "TAG      DUP", "INTL"},
        {"inland 86 without DUP", [](Rig& r) { r.to_inland(); }, 86, "1W", "TAG", "TELEPHONE"},
        {"international 86 with DUP", [](Rig&) {}, 86, "1W", "TAG      DUP", "TELEPHONE"},
        {"dual watch", [](Rig& r) { r.click(K::Dual); }, 23, "1W", "TAG      DUP", "DUAL     16"},
    };
    for (const Case& c : cases) {
        Rig rig;
        c.setup(rig);
        rig.r().change_channel(c.channel);
        c.after(rig);
        EXPECT_EQ(rig.r().number(), c.channel) << c.what;
        EXPECT_EQ(rig.r().line(2).trimmed(), c.line2) << c.what;
        EXPECT_EQ(rig.r().line(3).trimmed(), c.line3) << c.what;
        EXPECT_EQ(rig.r().line(4).trimmed(), c.line4) << c.what;
    }
}

TEST(VhfRadio, ChangeChannelKeepsTheLastDialledAndIgnoresStrangeNumbers) {
    Rig rig;
    rig.r().change_channel(20);
    // A Step counts as dialling, so 21 becomes the last dialled international channel.
    rig.input(In::of_value(In::Step, 1));   // 21 dialled
    // change_channel does not dial: afterwards last_dialled(true) must still be 21.
    rig.r().change_channel(70);
    EXPECT_EQ(rig.r().number(), 70) << "DSC channel 70 shown on the place of 69";
    EXPECT_EQ(rig.r().last_dialled(true), 21);
    // Stepping up from 70 goes to 71; this step also dials 71, which replaces 21.
    rig.input(In::of_value(In::Step, 1));
    EXPECT_EQ(rig.r().number(), 71);

    const QString before = rig.lines();
    // 0 and 255 are outside the plan, 29 lies in the gap that the step skips and -1 is negative;
    // each must leave the channel and all four display lines untouched.
    for (int odd : {0, 29, 255, -1}) {
        rig.r().change_channel(odd);
        EXPECT_EQ(rig.r().number(), 71) << odd;
        EXPECT_EQ(rig.lines(), before) << odd;
    }
    // Dial is expected on 71 because the second step dialled it, not on the 21 dialled earlier.
    rig.click(K::Dial);
    EXPECT_EQ(rig.r().number(), 71) << "Dial goes to the last dialled channel";
}

// Five detent movements of one to five positions make five steps, each
// with the key sound; a jump (the endless knob's seam) makes none.
TEST(VhfRadio, ChannelKnobStepsOncePerSmallMovement) {
    // The positions 16, 18, 21, 17 and 22 differ by 2, 3, -4 and 5 after the first movement from
    // the start, so four steps go up and one down: 10 + 4 - 1 = 13. The size of a movement does
    // not scale the step.
    Rig rig;
    rig.r().change_channel(10);
    // Key sounds are counted from here, so only the knob movements are measured.
    const int sounds_before = rig.clicks();
    for (int position : {16, 18, 21, 17, 22}) rig.input(In::of_value(In::ChannelKnob, position));
    EXPECT_EQ(rig.r().number(), 13) << "four up, one down";
    EXPECT_EQ(rig.clicks() - sounds_before, 5);
    // From 22, moving to 28 is six positions, to 37 nine and to 0 thirty-seven back; none of them
    // steps the channel.
    for (int position : {28, 37, 0}) rig.input(In::of_value(In::ChannelKnob, position));
    EXPECT_EQ(rig.r().number(), 13) << "jumps of six and more";
    // 0 to 1 is one position from where the jump left the knob, so the jumps still update the
    // reference position and this steps 13 to 14.
    rig.input(In::of_value(In::ChannelKnob, 1));
    EXPECT_EQ(rig.r().number(), 14) << "on from the new place";
}

namespace {
// One Call-hold scenario: the wall-clock start time, whether the device is powered, whether an
// alert waits, how long Call is held and whether programming is expected afterwards.
struct CallHold {
    const char* what;
    QTime start;
    bool power, waiting_ack;
    int hold_ms;
    bool programming;
};

void expect_call_hold(const CallHold& c) {
    // The rig starts at the case's time of day on a fixed date, powered or not.
    Rig rig(QDateTime(QDate(2026, 6, 1), c.start), c.power);
    rig.e().state().waiting_ack = c.waiting_ack;
    const QString line2 = rig.r().line(2);
    rig.hold(K::Call, c.hold_ms);
    std::vector<std::pair<int, int>> tones;
    // A tone reported longer than 1000 ms is the open-ended held tone and is compared as duration
    // 0, so the expectation does not depend on the exact hold length.
    for (const auto& t : rig.host.tones()) tones.emplace_back(t.frequency_hz, t.duration_ms > 1000 ? 0 : t.duration_ms);
    // Every case, even with power off or an alert waiting, expects the 800 Hz held tone; only
    // holds over 3000 ms also expect a 5 ms tone of 800 Hz.
    const std::vector<std::pair<int, int>> held_tone{{800, 0}};
    const std::vector<std::pair<int, int>> programmed{{800, 0}, {800, 5}};
    EXPECT_EQ(tones, c.hold_ms > 3000 ? programmed : held_tone) << c.what;
    // Exactly one tone stop is expected, the end of the held tone at release.
    EXPECT_EQ(rig.host.tone_stops().size(), 1u) << c.what << ": the held tone ends";
    EXPECT_EQ(rig.r().programming(), c.programming) << c.what;
    EXPECT_EQ(rig.r().number(), 6) << c.what;
    EXPECT_EQ(rig.r().line(2), line2) << c.what;
}
}  // namespace

// The midnight cases start at 23:59:59, so the hold runs over the change of day. The 2.5 s case
// expects programming at release although it is too short for the second tone. A waiting alert and
// missing power both keep programming off.
TEST(VhfRadio, CallHoldSoundsTheToneAndStartsProgramming) {
    const CallHold cases[] = {
        {"1.2 s", QTime(12, 0), true, false, 1200, false},
        {"3.2 s", QTime(12, 0), true, false, 3200, true},
        {"3.2 s from one second before midnight", QTime(23, 59, 59), true, false, 3200, true},
        {"2.5 s: programming at release", QTime(23, 59, 59), true, false, 2500, true},
        {"1.5 s while an alert waits", QTime(12, 0), true, true, 1500, false},
        {"1.5 s while the device is off", QTime(12, 0), false, false, 1500, false},
    };
    for (const CallHold& c : cases) expect_call_hold(c);
}

TEST(VhfRadio, ProgrammingBlinksTheDigitsAndStoresTheNewCallChannel) {
    Rig rig;
    rig.hold(K::Call, 3200);
    ASSERT_TRUE(rig.r().programming());
    // Steps virtual time 1 ms at a time until the wall clock's millisecond equals msec, then 10 ms
    // more, and samples whether the digits are visible. The blink is therefore tested against the
    // millisecond within the second: hidden at 110 and 360 ms, shown at 460 and 910 ms.
    auto shown_at = [&rig](int msec) {
        while (rig.host.wall_clock().time().msec() != msec) rig.host.advance(1);
        rig.host.advance(10);
        return rig.r().digits_shown();
    };
    EXPECT_FALSE(shown_at(100));
    EXPECT_FALSE(shown_at(350));
    EXPECT_TRUE(shown_at(450));
    EXPECT_TRUE(shown_at(900));

    // Two detents up move the edited call channel from 6 to 7 to 8.
    rig.input(In::of_value(In::ChannelKnob, VhfRadio::kChannelKnobStart + 1));
    rig.input(In::of_value(In::ChannelKnob, VhfRadio::kChannelKnobStart + 2));
    rig.click(K::Call);
    EXPECT_FALSE(rig.r().programming());
    EXPECT_TRUE(rig.r().digits_shown());
    EXPECT_EQ(rig.r().call_channel(true), 8);
    // store_state is what writes the new call channel to the VHF settings group as CALL_SEA.
    rig.e().store_state();
    EXPECT_EQ(rig.t.settings.integer("VHF", "CALL_SEA"), 8);

    rig.r().change_channel(20);
    rig.click(K::Call);
    EXPECT_EQ(rig.r().number(), 8) << "a short Call goes to the call channel";
    EXPECT_EQ(rig.r().line(2), "1W      CALL");
}

TEST(VhfRadio, DialEndsProgrammingAndGoesToTheLastDialledChannel) {
    Rig rig;
    rig.hold(K::Call, 3200);
    // The Step while programming dials 7; the change_channel(16) that follows does not dial.
    rig.input(In::of_value(In::Step, 1));
    rig.r().change_channel(16);
    rig.click(K::Dial);
    EXPECT_FALSE(rig.r().programming());
    // Dial both ends programming and goes to the dialled 7, and the call channel is not stored: it
    // stays 6.
    EXPECT_EQ(rig.r().number(), 7);
    EXPECT_EQ(rig.r().call_channel(true), 6);
}

TEST(VhfRadio, LatchedKeySwitchesThePlanWithTheOther) {
    for (const auto& [latched, clicked] : {std::pair{K::Dial, K::HiLo}, std::pair{K::HiLo, K::Dial}}) {
        Rig rig;
        rig.input({In::Latch, latched});
        EXPECT_TRUE(rig.r().shown_down(latched));
        rig.click(clicked);
        EXPECT_FALSE(rig.r().int_mode());
        EXPECT_EQ(rig.r().line(1), "     ATIS   ");
        EXPECT_EQ(rig.r().number(), rig.r().last_dialled(false));
        EXPECT_FALSE(rig.r().shown_down(K::Dial));
        EXPECT_FALSE(rig.r().shown_down(K::HiLo));
        EXPECT_FALSE(rig.r().high_low()) << "the plan switch leaves HI/LO";
    }
}

TEST(VhfRadio, KeysThatWaitForPower) {
    // The rig is built with power off.
    Rig rig(QDateTime(QDate(2026, 6, 1), QTime(12, 0)), false);
    rig.r().change_channel(20);
    // Ch16, Scan/Tag and HI/LO are clicked without power; after 500 ms none of them has changed
    // the channel, scanning or HI/LO.
    for (K k : {K::Ch16, K::ScanTag, K::HiLo}) rig.click(k);
    rig.host.advance(500);
    EXPECT_EQ(rig.r().number(), 20);
    EXPECT_FALSE(rig.r().scanning());
    EXPECT_FALSE(rig.r().high_low());
    rig.click(K::Dual);
    EXPECT_TRUE(rig.r().dual_watch()) << "Dual does not wait for power";
    // Power toggles: the first click switches on and the second off.
    rig.click(K::Power);
    EXPECT_TRUE(rig.e().power_on());
    rig.click(K::Power);
    EXPECT_FALSE(rig.e().power_on());
}

TEST(VhfRadio, ScanningStepsEvery100MsWhileTheSquelchIsClosed) {
    Rig rig;
    rig.r().change_channel(1);
    // Scanning starts on channel 1; after 1000 ms at one step per 100 ms about ten steps are
    // expected, so 9..11 allows for the timer's phase.
    rig.click(K::ScanTag);
    rig.host.advance(1000);
    const int scanned = rig.r().number();
    EXPECT_GE(scanned, 9);
    EXPECT_LE(scanned, 11);
    // A squelch value of 39 opens the squelch, which holds scanning on the current channel for a
    // whole second.
    rig.input(In::of_value(In::Squelch, 39));
    const int held = rig.r().number();
    rig.host.advance(1000);
    EXPECT_EQ(rig.r().number(), held);
    // At 40 the squelch closes and scanning resumes: within 300 ms the channel must have moved on.
    rig.input(In::of_value(In::Squelch, 40));
    rig.host.advance(300);
    EXPECT_GT(rig.r().number(), held);
    // A second Scan/Tag click stops scanning; the channel then stays for 500 ms.
    rig.click(K::ScanTag);
    const int stopped = rig.r().number();
    rig.host.advance(500);
    EXPECT_EQ(rig.r().number(), stopped);
}

TEST(VhfRadio, SquelchOpensBelow40WithBusyAndNoise) {
    Rig rig;
    // 39 is the highest squelch value that opens; 40 closes again, as the second half checks.
    rig.input(In::of_value(In::Squelch, 39));
    rig.host.advance(20);   // the noise starts at the controller's next tick
    EXPECT_TRUE(rig.e().state().squelch_open);
    EXPECT_EQ(rig.r().line(1), "BUSY INT/DSC");
    EXPECT_TRUE(rig.host.sound_playing(kNoisePlayer));
    rig.input(In::of_value(In::Squelch, 40));
    EXPECT_FALSE(rig.e().state().squelch_open);
    EXPECT_EQ(rig.r().line(1), "     INT/DSC");
    EXPECT_FALSE(rig.host.sound_playing(kNoisePlayer));
}

TEST(VhfRadio, VolumeSetsTheTrainersOwnOutput) {
    Rig rig;
    // A volume input of 50 becomes an output volume of 0.5, so here the value is divided by 100;
    // the radio also keeps the raw 50.
    rig.input(In::of_value(In::Volume, 50));
    EXPECT_DOUBLE_EQ(rig.host.output_volume(), 0.5);
    EXPECT_EQ(rig.r().volume(), 50);
}

// The key sound needs power, the Computer OtherClick flag and the SoundCard flag; each of the last
// three cases clears one of them and expects silence. Dimmer is clicked as the key.
TEST(VhfRadio, KeySoundNeedsPowerTonesAndTheSoundCard) {
    struct Case {
        bool power, other_click, sound_card, sounds;
    } cases[] = {
        {true, true, true, true}, {false, true, true, false}, {true, false, true, false}, {true, true, false, false},
    };
    for (const Case& c : cases) {
        Rig rig(QDateTime(QDate(2026, 6, 1), QTime(12, 0)), c.power);
        rig.t.settings.set_flag("Computer", "OtherClick", c.other_click);
        rig.t.settings.set_flag("Computer", "SoundCard", c.sound_card);
        rig.click(K::Dimmer);
        EXPECT_EQ(rig.clicks(), c.sounds ? 1 : 0) << c.power << c.other_click << c.sound_card;
    }
}

TEST(VhfRadio, CallChannelsAndHiLoComeFromTheSettingsAndGoBack) {
    // A Trainer is built directly here rather than through Rig, so the settings can be written
    // before the engine reads them in make_engine.
    QTemporaryDir dir;
    TestHost host;
    {
        Trainer t(dir.path(), '1', host);
        // The text "29" is not a channel of the plan, so the engine falls back to 6, and
        // store_state writes 6 back.
        t.settings.set_text("VHF", "CALL_SEA", "29");   // not a channel: taken as 6
        t.settings.set_int("VHF", "CALL_ATIS", 70);
        t.settings.set_flag("VHF", "HILO", true);
        t.make_engine();
        const VhfRadio& r = t.engine->radio();
        EXPECT_EQ(r.call_channel(true), 6);
        EXPECT_EQ(r.call_channel(false), 70);
        EXPECT_TRUE(r.high_low());
        t.engine->store_state();
        EXPECT_EQ(t.settings.integer("VHF", "CALL_SEA"), 6);
        EXPECT_EQ(t.settings.integer("VHF", "CALL_ATIS"), 70);
        EXPECT_TRUE(t.settings.flag("VHF", "HILO"));
    }
}
