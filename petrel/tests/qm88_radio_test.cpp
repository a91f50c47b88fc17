// The QM88's own rules on the shared radio model, headless: keys that act
// on button down and only POWER while off, the right-button latches,
// DIMMER's colour steps, the squelch and volume knobs, and power-on with the
// squelch open.
#include "vhf_rig.h"

#include <gtest/gtest.h>

using namespace navlo;
using namespace navlo::fulmar;
using namespace navlo::fulmar::test;

namespace {
using In = RadioInput;
using K = RadioKey;

struct PetrelRadio : RadioRig {
    explicit PetrelRadio(bool power = true)
        : RadioRig(QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0)), power, petrel_variant()) {}
    void down(K k) { input({In::Press, k}); }
    // The button goes up somewhere else on the photograph.
    void up(K k) { input({In::Release, k, 0}); }
    int green() const { return (t.engine->state().lcd_rgb >> 8) & 0xFF; }
    // What a key may change, to compare before and after.
    QString snapshot() {
        const VhfRadio& v = r();
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
            .arg(v.line(1), v.line(2), v.line(3), v.line(4))
            .arg(v.number())
            .arg(v.dual_watch())
            .arg(v.scanning())
            .arg(v.shown_down(K::Dial) || v.shown_down(K::HiLo))
            .arg(t.engine->state().lcd_rgb);
    }
};
}  // namespace

TEST(Qm88Radio, StartsWithItsKnobsAndTheAmberColour) {
    PetrelRadio rig;
    EXPECT_EQ(rig.r().volume(), 15);
    EXPECT_EQ(rig.r().squelch(), 15);
    EXPECT_EQ(rig.r().channel_knob(), 0);
    EXPECT_EQ(rig.e().state().lcd_rgb, 0xD5B100u);
    EXPECT_FALSE(rig.e().state().squelch_open);
}

TEST(Qm88Radio, KeysActWhenTheButtonGoesDownAndNotAgainOnRelease) {
    PetrelRadio rig;
    rig.down(K::Dual);
    EXPECT_TRUE(rig.r().dual_watch());
    EXPECT_TRUE(rig.r().shown_down(K::Dual));
    rig.input({In::Release, K::Dual, 1});   // even a release over the key does nothing more
    EXPECT_TRUE(rig.r().dual_watch());
    EXPECT_FALSE(rig.r().shown_down(K::Dual));

    rig.r().change_channel(23);
    rig.down(K::Ch16);
    EXPECT_EQ(rig.r().number(), 16);
}

TEST(Qm88Radio, WhileOffOnlyPowerActs) {
    PetrelRadio rig(false);
    for (const K k : {K::Dual, K::ScanTag, K::Dial, K::Call, K::HiLo, K::Dimmer, K::Ch16}) {
        const QString before = rig.snapshot();
        rig.click(k);
        rig.input({In::Latch, k});
        rig.host.advance(3500);   // a held Call would have started programming by now
        EXPECT_EQ(rig.snapshot(), before) << int(k);
        EXPECT_FALSE(rig.r().programming());
        EXPECT_FALSE(rig.e().power_on());
    }
    rig.down(K::Power);
    rig.e().apply_commands();
    EXPECT_TRUE(rig.e().power_on()) << "on the button going down";
    rig.up(K::Power);
    rig.e().apply_commands();
    EXPECT_TRUE(rig.e().power_on());
    rig.click(K::Power);
    rig.e().apply_commands();
    EXPECT_FALSE(rig.e().power_on());
}

TEST(Qm88Radio, RightButtonLatchesAndLeftClicksNeverLeaveALatch) {
    PetrelRadio rig;
    // DIAL latched, then a left click on HI/LO: the plan changes and both are released.
    rig.input({In::Latch, K::Dial});
    EXPECT_TRUE(rig.r().shown_down(K::Dial));
    rig.click(K::HiLo);
    EXPECT_FALSE(rig.r().int_mode());
    EXPECT_FALSE(rig.r().shown_down(K::Dial));
    EXPECT_FALSE(rig.r().shown_down(K::HiLo));

    // HI/LO latched, then DIAL: back to the international plan.
    rig.input({In::Latch, K::HiLo});
    rig.click(K::Dial);
    EXPECT_TRUE(rig.r().int_mode());

    // A left click on the latched DIAL only releases it.
    rig.r().change_channel(23);   // the last dialled channel stays 6
    rig.input({In::Latch, K::Dial});
    rig.click(K::Dial);
    EXPECT_FALSE(rig.r().shown_down(K::Dial));
    EXPECT_EQ(rig.r().number(), 23);
    // ... while an unlatched DIAL goes to the last dialled channel.
    rig.click(K::Dial);
    EXPECT_EQ(rig.r().number(), 6);

    // A left click on HI/LO while it is latched toggles the power and leaves it free.
    rig.r().change_channel(23);
    rig.input({In::Latch, K::HiLo});
    const bool high = rig.r().high_low();
    rig.click(K::HiLo);
    EXPECT_NE(rig.r().high_low(), high);
    EXPECT_FALSE(rig.r().shown_down(K::HiLo));
}

TEST(Qm88Radio, DimmerStepsTheGreenOfTheLcdColour) {
    // From the amber start: 187, 197, 207, 217, then 153 and up to 213, then 153 again.
    std::uint32_t rgb = 0xD5B100;
    std::vector<int> greens;
    for (int i = 0; i < 13; ++i) greens.push_back(int(((rgb = dimmed(rgb)) >> 8) & 0xFF));
    EXPECT_EQ(greens, (std::vector<int>{187, 197, 207, 217, 153, 163, 173, 183, 193, 203, 213, 153, 163}));
    EXPECT_EQ(rgb & 0xFF00FF, 0xD50000u) << "red and blue stay";

    PetrelRadio rig;
    rig.click(K::Dimmer);
    EXPECT_EQ(rig.green(), 187);
    for (int i = 0; i < 4; ++i) rig.click(K::Dimmer);
    EXPECT_EQ(rig.green(), 153);
}

TEST(Qm88Radio, SquelchOpensBelow11AndVolumeOnlyMovesItsMark) {
    PetrelRadio rig;
    rig.input(In::of_value(In::Squelch, 10));
    rig.host.advance(20);
    EXPECT_EQ(rig.r().line(1), "BUSY INT/DSC");
    EXPECT_TRUE(rig.host.sound_playing(kNoisePlayer));
    rig.input(In::of_value(In::Squelch, 11));
    EXPECT_EQ(rig.r().line(1), "     INT/DSC");
    EXPECT_FALSE(rig.host.sound_playing(kNoisePlayer));

    for (const int v : {0, 30}) {
        rig.input(In::of_value(In::Volume, v));
        EXPECT_EQ(rig.r().volume(), v);
        EXPECT_DOUBLE_EQ(rig.host.output_volume(), 1.0);
    }
}

TEST(Qm88Radio, PowerOnWithTheSquelchOpenBringsBackBusyAndNoise) {
    PetrelRadio rig;
    rig.input(In::of_value(In::Squelch, 5));
    rig.host.advance(20);
    rig.t.power(false);
    EXPECT_FALSE(rig.host.sound_playing(kNoisePlayer));
    rig.r().set_line(1, QStringLiteral("TX   INT/DSC"));   // what a transmission cut short leaves
    rig.t.power(true);
    rig.host.advance(20);
    EXPECT_EQ(rig.r().line(1), "BUSY INT/DSC");
    EXPECT_TRUE(rig.host.sound_playing(kNoisePlayer));
}
