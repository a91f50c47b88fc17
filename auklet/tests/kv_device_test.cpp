// The radio's engine in virtual time: power and start screens, knob,
// channel-16 and distress keys, the channel screen as its display list,
// noise and scanning, and the channel-function screens.
#include "device/auklet_settings.h"
#include "device/channels.h"
#include "device/kv_device.h"
#include "device/test_host.h"
#include "radio_fixture.h"

#include <gtest/gtest.h>

using namespace navlo;
using namespace navlo::auklet;
using namespace navlo::auklet::testing;

// last(n) joins the last n segments split at '|' and gives the whole text when there are n or
// fewer; back drops the last segment; set cuts the text to kMaxLength.
TEST(MaskPath, TailsAndBack) {
    MaskPath p(QStringLiteral("M1|IIDA|EDIT|INPUT"));
    EXPECT_EQ(p.last(), "INPUT");
    EXPECT_EQ(p.last(2), "EDIT|INPUT");
    EXPECT_EQ(p.last(3), "IIDA|EDIT|INPUT");
    EXPECT_EQ(MaskPath(QStringLiteral("VOLUME")).last(2), "VOLUME");
    // A leading '|' makes an empty first segment, so last(3) of "|VOLUME" returns the whole text.
    EXPECT_EQ(MaskPath(QStringLiteral("|VOLUME")).last(), "VOLUME");
    EXPECT_EQ(MaskPath(QStringLiteral("|VOLUME")).last(3), "|VOLUME");
    p.back();
    EXPECT_EQ(p.text(), "M1|IIDA|EDIT");
    p.set(QString(300, 'x'));
    EXPECT_EQ(p.text().size(), MaskPath::kMaxLength);
}

// Of 256 slots, 255 take a code before put fails; take returns the oldest code, 0, and an empty
// ring returns the code it is given.
TEST(KeyBuffer, AukletBufferHolds255Codes) {
    KeyRing<256> keys;
    for (int i = 0; i < 255; ++i) ASSERT_TRUE(keys.put(std::uint8_t(i)));
    EXPECT_FALSE(keys.put(1));
    EXPECT_EQ(keys.take(code::kBlank), 0);
    KeyRing<256> empty;
    EXPECT_EQ(empty.take(code::kBlank), code::kBlank);
}

// number maps a table index to its channel, 29 to 60 and 58 to 108; index_of goes the other way
// and gives 0 for a number not in the table.
TEST(Channels, TableFlagsAndNames) {
    EXPECT_EQ(channels::number(29), 60);
    EXPECT_EQ(channels::number(57), 88);
    EXPECT_EQ(channels::number(58), 108);
    EXPECT_EQ(channels::number(68), 115);
    EXPECT_EQ(channels::index_of(172), 66);
    EXPECT_EQ(channels::index_of(99), 0);
    // step_index wraps within 1 to 57: up from 57 gives 1, and down from 1 gives 57.
    EXPECT_EQ(channels::step_index(57, 1), 1);
    EXPECT_EQ(channels::step_index(1, -1), 57);
    // Built-in names are padded to twelve characters.
    EXPECT_EQ(channels::builtin_name(16), "CALLING     ");
    EXPECT_EQ(channels::builtin_name(channels::index_of(70)), "DSC         ");
    EXPECT_EQ(channels::builtin_name(57), "TELEPHONE   ");
    // Channel 77 is duplex in INT/DSC only; 73 may use high power in both tables, 74 not in ATIS.
    EXPECT_TRUE(channels::duplex(channels::index_of(77), 1));
    EXPECT_FALSE(channels::duplex(channels::index_of(77), 2));
    EXPECT_TRUE(channels::high_power_allowed(channels::index_of(73), 2));
    EXPECT_FALSE(channels::high_power_allowed(channels::index_of(74), 2));
}

TEST(Knob, StepsByPointerAngle) {
    // Each case gives the pointer's offset from the knob's centre and the step it falls on.
    const struct {
        double dx, dy;
        int step;
    } cases[] = {
        {0, -20, 18},      // top: 18.5, halves to even
        {20, 0, 29},       // right
        {-20, 20, 2},      // bottom left
        {0.5, 20, 40},     // just right of the bottom
        {-0.5, 20, -3},    // just left of it
        {0, 0, 18},        // the centre itself
    };
    // Steps grow clockwise from just left of the bottom (-3) through the top (18) and the right
    // (29) to just right of the bottom (40), so the seam lies straight down; the centre counts as
    // the top.
    for (const auto& c : cases) EXPECT_EQ(knob_step(c.dx, c.dy), c.step) << c.dx << "," << c.dy;
    // The mark of step 18 sits just left of the top of a 53 x 58 knob, of step 29 right of its middle.
    EXPECT_EQ(knob_mark_centre(18, 53, 58), QPoint(23, 5));
    EXPECT_EQ(knob_mark_centre(29, 53, 58), QPoint(43, 25));
}

TEST_F(Radio, StartsOnChannel16WithTheChannelScreenAndActivatesOnce) {
    power_up();
    EXPECT_TRUE(dev->power());
    // Power-up selects channel 16 and shows its number and name.
    EXPECT_EQ(dev->channel_number(), 16);
    EXPECT_TRUE(shows("16"));
    EXPECT_TRUE(shows("CALLING"));
    press(Element::Down);
    dev->set_mask_path(QStringLiteral("PA"));
    // A second activate keeps the channel moved to 15 and the mask path set, so the power-up state
    // is set only on the first.
    dev->activate();   // the window active again
    EXPECT_EQ(dev->channel_number(), 15);
    EXPECT_EQ(dev->mask_path(), "PA");
}

TEST_F(Radio, KnobPushTogglesPowerAndShowsTheStartScreens) {
    s().set_int(kController, "SQL", 0);
    power_up();
    // With SQL 0 the squelch is open and the noise plays.
    dev->start_noise_if_open();
    ASSERT_TRUE(host->sound_playing(player(Sound::Noise)));

    dev->knob_down(3, 4);   // near the centre: a push
    EXPECT_EQ(dev->mask_path(), "VOLUME");
    // Released at 1490 ms, before a 1500 ms hold would switch off, the push only opens VOLUME.
    host->advance(1490);
    dev->knob_up();
    EXPECT_TRUE(dev->power());

    dev->escape();
    dev->knob_down(0, 0);
    // Power goes off once the knob has been held for 1500 ms, before it is released.
    host->advance(1490);
    EXPECT_TRUE(dev->power());
    host->advance(10);
    EXPECT_FALSE(dev->power());
    dev->knob_up();

    // Off: nothing drawn, keys without effect, silence.
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(host->sound_playing(player(Sound::Noise)));
    // The counts are taken before the keys are pressed, so any sound or redraw while off would
    // show as a difference.
    const size_t sounds = host->sounds().size();
    const int changes = host->display_changes();
    press(Element::Up);
    press(Element::Soft1);
    dev->element_down(Element::DistressKey);
    dev->element_up(Element::DistressKey);
    host->advance(500);
    EXPECT_EQ(host->sounds().size(), sounds);
    EXPECT_EQ(host->display_changes(), changes);
    EXPECT_EQ(dev->channel_number(), 16);
    EXPECT_FALSE(dev->cover_shown());

    dev->knob_down(0, 0);
    host->advance(1500);
    dev->knob_up();
    ASSERT_TRUE(dev->power());
    EXPECT_TRUE(host->sound_playing(player(Sound::Noise)));   // the noise was still running
    EXPECT_TRUE(shows("Navlo"));
    // The start screen draws the model name in bold at (52, 60).
    const DrawOp* model = find_text(shown(), "DSC-KV8");
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->font.bold);
    EXPECT_EQ(model->at, QPoint(52, 60));
    // The first start screen lasts between 2500 and 2510 ms; the MMSI screen after it shows the
    // own MMSI and ATIS in bold for as long again, then the channel screen comes with an empty
    // mask path.
    host->advance(2500);
    EXPECT_TRUE(shows("Navlo"));
    host->advance(10);
    EXPECT_FALSE(shows("Navlo"));
    EXPECT_TRUE(shows("<MMSI>"));
    EXPECT_TRUE(shows("211234560"));
    EXPECT_TRUE(shows("9211020726"));
    ASSERT_TRUE(find_text(shown(), "ATIS"));
    EXPECT_TRUE(find_text(shown(), "ATIS")->font.bold);
    host->advance(2500);
    EXPECT_TRUE(shows("<MMSI>"));
    host->advance(10);
    EXPECT_TRUE(dev->mask_path().isEmpty());
    EXPECT_TRUE(shows("16"));
}

TEST_F(Radio, KnobTurnSendsOneCodePerFourSteps) {
    power_up();
    dev->knob_down(0, -25);   // far from the centre: turning
    dev->knob_move(0, -25);   // step 18 from 0
    EXPECT_EQ(dev->mask_path(), "|VOLUME");
    EXPECT_EQ(s().integer(kController, "VOL"), 9);   // clockwise off a level screen is "(": down
    const int vol = 9;
    EXPECT_TRUE(dev->level_screen_shown());

    // Three steps from 18 send nothing and leave the last counted step at 18.
    dev->knob_move(9, -25);    // step 21: three steps
    EXPECT_EQ(dev->knob_last_step(), 18);
    EXPECT_EQ(s().integer(kController, "VOL"), vol);
    dev->knob_move(14, -25);   // step 22: four steps, clockwise on a level screen: right
    EXPECT_EQ(dev->knob_last_step(), 22);
    EXPECT_EQ(s().integer(kController, "VOL"), vol + 1);
    // Four steps back send one code the other way.
    dev->knob_move(0, -25);    // back to 18: left
    EXPECT_EQ(s().integer(kController, "VOL"), vol);
    dev->knob_up();

    dev->set_mask_path(QStringLiteral("SQUELCH"));
    dev->knob_down(2, 2);      // a push elsewhere is ENT
    EXPECT_EQ(dev->mask_path(), "MCHANNEL");
}

TEST_F(Radio, Channel16KeyHoldsAndReleases) {
    // Channel group, how long the channel-16 key is held, the channel after release, and whether
    // that is the call channel.
    const struct {
        const char* name;
        int group;
        int hold_ms;
        int want_channel;
        bool want_call;
    } cases[] = {
        {"released at 0.5 s", kChannelGroupDsc, 500, 16, false},
        {"released at 1 s", kChannelGroupDsc, 1000, 16, false},
        {"ATIS, released at 0.5 s", kChannelGroupAtis, 500, 10, false},
        {"ATIS, released at 1 s", kChannelGroupAtis, 1000, 10, false},
        {"held 2 s", kChannelGroupDsc, 2000, 20, true},
        {"INT, held 2 s", kChannelGroupInt, 2000, 12, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s().set_int(kController, "CHANGROUP", c.group);
        // Call channels for DSC and INT; the ATIS cases release early and end on channel 10
        // instead of 16.
        s().set_int(kController, "CALLCH_DSC", 20);
        s().set_int(kController, "CALLCH_INT", 12);
        power_up();
        // Index 6 is channel 6, so an unchanged channel shows that the key has not acted yet.
        dev->select_index(6);
        dev->element_down(Element::Channel16);
        host->advance(c.hold_ms);
        EXPECT_EQ(dev->channel_number(), c.want_call ? c.want_channel : 6);   // the call channel comes while held
        dev->element_up(Element::Channel16);
        host->advance(20);
        EXPECT_EQ(dev->channel_number(), c.want_channel);
        EXPECT_EQ(dev->on_call_channel(), c.want_call);
        // The CALL mark shows only on the call channel.
        EXPECT_EQ(shows("CALL"), c.want_call);
    }
}

TEST_F(Radio, Channel16KeyOnTheCallChannelChoosesANewOne) {
    power_up();
    // A two-second hold puts the station on the call channel first.
    press(Element::Channel16, 2000);
    ASSERT_TRUE(dev->on_call_channel());
    dev->element_down(Element::Channel16);
    // A one-second hold on the call channel opens SETCALLCHANNEL1 and starts the SternBeep sound.
    host->advance(1000);
    EXPECT_EQ(dev->mask_path(), "SETCALLCHANNEL1");
    EXPECT_EQ(host->sounds().back().file_name, "SternBeep.mp3");
    host->advance(1000);   // the beep has ended
    // Released after the beep has ended, the screen moves on to NEW CALL CHAN.
    dev->element_up(Element::Channel16);
    EXPECT_TRUE(shows("NEW CALL CHAN"));

    // Ignored while a distress sequence runs.
    dev->set_mask_path(QStringLiteral("DISTRESS|SEND"));
    press(Element::Channel16, 3000);
    EXPECT_EQ(dev->mask_path(), "DISTRESS|SEND");
}

TEST_F(Radio, DistressKeyHoldLogic) {
    s().set_int(kController, "CHANGROUP", kChannelGroupAtis);
    power_up();
    // In ATIS the distress key only raises the cover: no distress page and no sound.
    dev->element_down(Element::DistressKey);
    EXPECT_TRUE(dev->cover_shown());
    EXPECT_TRUE(dev->mask_path().isEmpty());
    EXPECT_FALSE(host->sound_playing(player(Sound::Distress)));
    dev->element_up(Element::DistressKey);
    EXPECT_FALSE(dev->cover_shown());

    s().set_int(kController, "CHANGROUP", kChannelGroupDsc);
    // In DSC the key opens |DISTRESS at once and plays distress1.mp3.
    dev->element_down(Element::DistressKey);
    EXPECT_TRUE(dev->cover_shown());
    EXPECT_EQ(dev->mask_path(), "|DISTRESS");
    EXPECT_TRUE(host->sound_playing(player(Sound::Distress)));
    EXPECT_EQ(host->sounds().back().file_name, "distress1.mp3");
    host->advance(1000);
    dev->element_up(Element::DistressKey);   // let go early: no alert
    EXPECT_FALSE(dev->cover_shown());
    EXPECT_TRUE(dev->mask_path().isEmpty());
    EXPECT_FALSE(host->sound_playing(player(Sound::Distress)));

    // INT only with "INT_DSC".
    s().set_int(kController, "CHANGROUP", kChannelGroupInt);
    // Without INT_DSC, the INT group opens nothing.
    press(Element::DistressKey);
    EXPECT_TRUE(dev->mask_path().isEmpty());
    s().set_flag(kController, "INT_DSC", true);
    dev->element_down(Element::DistressKey);
    EXPECT_EQ(dev->mask_path(), "|DISTRESS");
}

TEST_F(Radio, ChannelScreenShowsTheChannelsState) {
    // Each case gives a group, a channel, the 25W flag, a text, and whether that text must be on
    // the screen.
    const struct {
        const char* name;
        int group;
        int channel;
        bool high_power;   // "25W"
        const char* want;
        bool shown;
    } cases[] = {
        {"duplex channel 1 in INT", kChannelGroupInt, 1, true, "DUP", true},
        {"simplex channel 6", kChannelGroupInt, 6, true, "DUP", false},
        {"ATIS: 78 duplex", kChannelGroupAtis, 78, true, "DUP", true},
        {"ATIS: 77 simplex", kChannelGroupAtis, 77, true, "DUP", false},
        {"high power on 6", kChannelGroupDsc, 6, true, "25W", true},
        {"low power on 6", kChannelGroupDsc, 6, false, "1W", true},
        {"15 never high", kChannelGroupDsc, 15, true, "1W", true},
        {"8 high in DSC", kChannelGroupDsc, 8, true, "25W", true},
        {"8 low in ATIS", kChannelGroupAtis, 8, true, "1W", true},
        {"16 by its own flag", kChannelGroupDsc, 16, false, "25W", true},
        {"group name", kChannelGroupAtis, 6, true, "ATIS", true},
        {"no position", kChannelGroupDsc, 6, true, "NO POSITION", true},
        {"no time", kChannelGroupDsc, 6, true, "NO TIME", true},
    };
    // Channel 16 shows 25W with the 25W flag off because it keeps a flag of its own, and channel
    // 15 shows 1W even with the flag on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s().set_int(kController, "CHANGROUP", c.group);
        s().set_flag(kController, "25W", c.high_power);
        power_up();
        dev->select_index(channels::index_of(c.channel));
        // 10 ms lets the channel screen redraw after the new selection.
        host->advance(10);
        EXPECT_EQ(shows(c.want), c.shown);
        // The channel number shows with two digits, as in "06".
        EXPECT_TRUE(shows(QString::number(c.channel).rightJustified(2, '0')));
    }
}

TEST_F(Radio, FavouriteStarAndDualWatch) {
    // Channel 7 is not a favourite, so the star at (138, 1) shows for channel 6 and goes after Up.
    s().set_flag(kController, "STERN7", false);
    s().set_int(kController, "WATCH", 1);
    power_up();
    dev->select_index(6);
    host->advance(10);
    EXPECT_TRUE(has_symbol(shown(), Symbol::Star, {138, 1}));
    // WATCH 1 shows dual watch with 16; ATIS watches 10 instead, and DUALTRI 1 turns the label
    // into TRI.
    EXPECT_TRUE(shows("DUAL 16"));
    press(Element::Up);
    EXPECT_EQ(dev->channel_number(), 7);
    EXPECT_FALSE(has_symbol(shown(), Symbol::Star, {138, 1}));

    s().set_int(kController, "CHANGROUP", kChannelGroupAtis);
    host->advance(10);
    EXPECT_TRUE(shows("DUAL 10"));
    s().set_int(kController, "DUALTRI", 1);
    host->advance(10);
    EXPECT_TRUE(shows("TRI 10"));
}

TEST_F(Radio, PositionAndTime) {
    s().set_flag(kController, "GPS", true);
    s().set_int(kController, "UTC", 0);
    power_up();
    // Latitude as degrees, minutes and four decimals with N; longitude the same with three degree
    // digits and E.
    const QStringList lat = texts_matching(shown(), "^\\d\\d\u00b0\\d\\d\\.\\d{4}N$");
    const QStringList lon = texts_matching(shown(), "^\\d{3}\u00b0\\d\\d\\.\\d{4}E$");
    ASSERT_EQ(lat.size(), 1);
    ASSERT_EQ(lon.size(), 1);
    // Packs the degrees and whole minutes as DDMM, so 54°12.3456N gives 5412, and checks that the
    // position lies in a range.
    const int lat_coded = lat[0].left(2).toInt() * 100 + lat[0].mid(3, 2).toInt();
    const int lon_coded = lon[0].left(3).toInt() * 100 + lon[0].mid(4, 2).toInt();
    EXPECT_GE(lat_coded, 5400);
    EXPECT_LE(lat_coded, 5500);
    EXPECT_GE(lon_coded, 600);
    EXPECT_LE(lon_coded, 820);
    // With UTC 0 the clock shows 12:00, and neither LOCAL nor MNL appears.
    EXPECT_TRUE(shows("12:00"));
    EXPECT_FALSE(shows("LOCAL"));
    EXPECT_FALSE(shows("MNL"));

    const struct {
        QTime clock;
        int offset;
        const char* want;
    } cases[] = {
        {QTime(10, 20), 130, "11:50"},
        {QTime(23, 45), 130, "01:15"},   // minutes carry into the hour, the hour wraps
        {QTime(10, 20), -130, "08:50"},
        {QTime(0, 10), -30, "23:40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        s().set_int(kController, "UTCOFFSET", c.offset);
        power_up(QDateTime(QDate(2026, 6, 1), c.clock));
        EXPECT_TRUE(shows(c.want));
        EXPECT_TRUE(shows("LOCAL"));
    }

    // Without GPS: the stored position with "MNL".
    s().set_flag(kController, "GPS", false);
    // Stored hour 9 and minute 5 show as 09:05; LP_Lat 5330 and LP_LON 812 in DDMM show as
    // 53°30.0000N and 008°12.0000E.
    s().set_int(kController, "LP_HH", 9);
    s().set_int(kController, "LP_NN", 5);
    s().set_int(kController, "LP_Lat", 5330);
    s().set_int(kController, "LP_LON", 812);
    power_up();
    EXPECT_TRUE(shows("53\u00b030.0000N"));
    EXPECT_TRUE(shows("008\u00b012.0000E"));
    EXPECT_TRUE(shows("09:05"));
    EXPECT_TRUE(shows("MNL"));
}

TEST_F(Radio, EnvelopeBlinksWhileACallIsUnread) {
    // Setting read to 0 makes received[3] an unread entry, so the envelope at (148, 3) blinks.
    station->logs().received[3].read = 0;
    power_up();   // at 12:00:00.050
    const QPoint envelope(148, 3);
    // At .400 the envelope is off and at .600 it is on; once the entry is read, it is gone within
    // 10 ms.
    host->advance(350);   // .400
    EXPECT_FALSE(has_symbol(shown(), Symbol::ClosedEnvelope, envelope));
    host->advance(200);   // .600
    EXPECT_TRUE(has_symbol(shown(), Symbol::ClosedEnvelope, envelope));
    station->logs().received[3].read = 1;
    host->advance(10);
    EXPECT_FALSE(has_symbol(shown(), Symbol::ClosedEnvelope, envelope));
}

TEST_F(Radio, SquelchStartsAndStopsTheNoise) {
    // With SQL 1 the noise starts off.
    s().set_int(kController, "SQL", 1);
    power_up();
    dev->knob_down(0, 0);
    dev->knob_up();
    // A knob push opens VOLUME, and ENT moves on to SQUELCH.
    press(Element::Ent);
    ASSERT_EQ(dev->mask_path(), "SQUELCH");
    EXPECT_TRUE(shows("SQL:"));
    EXPECT_FALSE(dev->noise_running());
    // Level 0 starts the noise and level 3 stops it; levels 1 and 2 keep whatever state the last
    // change left.
    press(Element::Down);   // 0
    EXPECT_TRUE(dev->noise_running());
    EXPECT_FALSE(shows("Busy"));   // the level screen, not the channel screen
    press(Element::Up);     // 1
    press(Element::Up);     // 2: no change
    EXPECT_TRUE(dev->noise_running());
    press(Element::Up);     // 3
    EXPECT_FALSE(dev->noise_running());
    press(Element::Down);   // 2: no change
    EXPECT_FALSE(dev->noise_running());
    EXPECT_FALSE(host->sound_playing(player(Sound::Noise)));
    host->advance(4000);    // closes 4 s after the last key
    EXPECT_TRUE(dev->mask_path().isEmpty());
}

TEST_F(Radio, ScanningVisitsFavouritesAndHoldsOnNoise) {
    // Only channels 6, 8 and 10 are favourites.
    for (int i = 1; i <= channels::kScreenChannels; ++i) s().set_flag(kController, "STERN" + QString::number(i), false);
    for (int i : {6, 8, 10}) s().set_flag(kController, "STERN" + QString::number(i), true);
    power_up();
    dev->select_index(6);
    // The host's random draws are scripted, so the course of the scan is fixed.
    host->script_random({0, 0, 63999});
    for (int i = 0; i < 60; ++i) host->script_random({0});   // noise running: never stops
    press(Element::Soft1);   // "SCAN"
    ASSERT_TRUE(dev->scanning());
    // The scan skips channels that are not favourites, going from 6 to 8 and then to 10, where the
    // noise holds it for at least a second.
    ASSERT_TRUE(within(100, [&] { return dev->channel_number() != 6; }));
    EXPECT_EQ(dev->channel_number(), 8);
    ASSERT_TRUE(within(100, [&] { return dev->channel_number() != 8; }));
    EXPECT_EQ(dev->channel_number(), 10);
    ASSERT_TRUE(within(100, [&] { return dev->noise_running(); }));
    host->advance(1000);
    EXPECT_EQ(dev->channel_number(), 10);
    EXPECT_TRUE(shows("Busy"));
    EXPECT_FALSE(shows("PORT OPR"));   // no name while scanning
}

TEST_F(Radio, ScanningWithoutFavouritesDoesNothing) {
    for (int i = 1; i <= channels::kScreenChannels; ++i) s().set_flag(kController, "STERN" + QString::number(i), false);
    power_up();
    dev->select_index(6);
    // Without favourites, SCAN stays on channel 6 and starts no noise, whatever the draws.
    host->script_random({63999, 63999, 63999});
    press(Element::Soft1);
    host->advance(1000);
    EXPECT_EQ(dev->channel_number(), 6);
    EXPECT_FALSE(dev->noise_running());
}

TEST_F(Radio, ChannelSelectionWraps) {
    power_up();
    // Index 57 is channel 88; Up on MCHANNEL wraps to index 1, stored in LMC, and Down wraps back.
    dev->select_index(57);
    dev->set_mask_path(QStringLiteral("MCHANNEL"));
    press(Element::Up);
    EXPECT_EQ(dev->channel_index(), 1);
    EXPECT_EQ(s().integer(kController, "LMC"), 1);
    EXPECT_TRUE(shows("01"));
    press(Element::Down);
    EXPECT_EQ(dev->channel_index(), 57);
    EXPECT_TRUE(shows("88"));
    // ENT closes the channel menu.
    press(Element::Ent);
    EXPECT_TRUE(dev->mask_path().isEmpty());

    // The channel screen steps from an intership channel's last two digits.
    dev->select_index(channels::index_of(172));
    press(Element::Up);
    EXPECT_EQ(dev->channel_number(), 73);
}

TEST_F(Radio, FavouriteKeyShortAndLong) {
    power_up();
    dev->select_index(6);
    for (int i = 0; i < 6; ++i) press(Element::Right);   // page 7: soft key 4 is function 10
    ASSERT_EQ(dev->page(), 7);

    // A 500 ms press stays short: it changes the favourites without opening a screen.
    press(Element::Soft4, 500);
    EXPECT_FALSE(dev->favourite(6));
    EXPECT_TRUE(dev->favourite(7));
    EXPECT_TRUE(dev->mask_path().isEmpty());

    // With 500 ms sounds, the beep that starts at 1 s ends at 1.5 s, and the long-press action
    // runs then.
    host->set_sound_length_ms(500);
    dev->element_down(Element::Soft4);
    host->advance(1490);
    EXPECT_TRUE(dev->favourite(7));
    host->advance(10);   // the beep started at 1 s has ended
    EXPECT_FALSE(dev->favourite(7));   // one was set: all cleared
    EXPECT_FALSE(dev->favourite(6));
    dev->element_up(Element::Soft4);

    // With the beep file missing, the action waits until the key has been held for 5 s.
    host->mark_sound_missing(QStringLiteral("SternBeep.mp3"));
    dev->element_down(Element::Soft4);
    host->advance(4990);
    EXPECT_FALSE(dev->favourite(1));
    host->advance(10);
    EXPECT_TRUE(dev->favourite(1));   // none set: all set
    EXPECT_TRUE(dev->favourite(57));
    dev->element_up(Element::Soft4);
}

TEST_F(Radio, NewCallChannel) {
    // CALLCH_DSC holds a table index: 29 is channel 60, and Up gives index 30, which is channel
    // 61.
    s().set_int(kController, "CALLCH_DSC", 29);
    power_up();
    dev->set_mask_path(QStringLiteral("SETCALLCHANNEL2"));
    press(Element::Up);   // index 30
    EXPECT_TRUE(shows("NEW CALL CHAN"));
    EXPECT_TRUE(shows("CHAN:  61"));
    // ENT selects 61, stores it as CHANNEL, and stores index 30 as the new DSC call channel.
    press(Element::Ent);
    EXPECT_EQ(dev->channel_number(), 61);
    EXPECT_EQ(s().integer(kController, "CHANNEL"), 61);
    EXPECT_EQ(s().integer(kController, "CALLCH_DSC"), 30);
    EXPECT_TRUE(shows("61"));
    EXPECT_TRUE(shows("CALL"));
}

TEST_F(Radio, FunctionScreensFromTheSoftKeys) {
    power_up();
    // Four Right presses reach page 5.
    for (int i = 0; i < 4; ++i) press(Element::Right);   // page 5
    press(Element::Soft1);   // "PA"
    EXPECT_EQ(dev->mask_path(), "PA");
    EXPECT_TRUE(shows("EXIT"));
    press(Element::Soft1);
    EXPECT_TRUE(dev->mask_path().isEmpty());

    press(Element::Soft3);   // "HORN"
    // Soft key 4 on HORN sounds only while held: HORN|BEEP while the key is down, and HORN again
    // on release.
    dev->element_down(Element::Soft4);
    EXPECT_EQ(dev->mask_path(), "HORN|BEEP");
    dev->element_up(Element::Soft4);
    EXPECT_EQ(dev->mask_path(), "HORN");
    press(Element::Soft1);

    for (int i = 0; i < 4; ++i) press(Element::Right);   // page 9
    // AQUA lasts only while soft key 1 is held; releasing it ends both its sound and its screen.
    dev->element_down(Element::Soft1);   // "AQUA"
    EXPECT_EQ(dev->mask_path(), "AQUA");
    EXPECT_TRUE(shows("VoreVived"));
    EXPECT_TRUE(host->sound_playing(player(Sound::Aqua)));
    dev->element_up(Element::Soft1);
    EXPECT_TRUE(dev->mask_path().isEmpty());
    EXPECT_FALSE(host->sound_playing(player(Sound::Aqua)));

    // MENU leaves a function screen.
    dev->set_mask_path(QStringLiteral("RX"));
    // Up on RX raises the speaker volume setting to 11.
    press(Element::Up);
    EXPECT_EQ(s().integer(kController, "RXSPVOL"), 11);
    press(Element::Menu);
    EXPECT_TRUE(dev->mask_path().isEmpty());
}

TEST_F(Radio, TypedDigitsNeitherBeepNorTimeAPress) {
    power_up();
    // A knob push opens VOLUME, which closes 4 s after the push.
    dev->knob_down(0, 0);
    dev->knob_up();
    ASSERT_EQ(dev->mask_path(), "VOLUME");
    const size_t sounds = host->sounds().size();
    host->advance(3000);
    // A typed digit plays no key beep and does not restart the 4 s timeout.
    dev->type_digit('5');
    EXPECT_EQ(host->sounds().size(), sounds);
    host->advance(1000);   // 4 s after the push, whatever was typed
    EXPECT_TRUE(dev->mask_path().isEmpty());

    // A real key press beeps with keybeep.mp3 unless KEYBEEP is off.
    press(Element::Up);
    EXPECT_EQ(host->sounds().back().file_name, "keybeep.mp3");
    s().set_flag(kController, "KEYBEEP", false);
    const size_t beeps = host->sounds().size();
    press(Element::Up);
    EXPECT_EQ(host->sounds().size(), beeps);
}

TEST_F(Radio, ChannelScreenSoftKeysByVariant) {
    // Last memory channel 20, which CHAN recalls below.
    s().set_int(kController, "LMC", 20);
    power_up();
    press(Element::Soft3);   // "HI/LO" on channel 16: its own flag, copied to "25W"
    EXPECT_FALSE(s().flag(kController, "25W"));
    EXPECT_TRUE(shows("1W"));
    press(Element::Soft3);
    EXPECT_TRUE(s().flag(kController, "25W"));
    press(Element::Soft4);   // "CHAN": the last memory channel
    EXPECT_EQ(dev->channel_number(), 20);
    EXPECT_TRUE(dev->mask_path().isEmpty());
    press(Element::Left);    // page 13: "LOG" first
    EXPECT_EQ(dev->page(), 13);
    press(Element::Soft1);
    EXPECT_EQ(dev->mask_path(), "RCVDLOG");

    s().set_int(kController, "Version", 2);   // a KV6: labels only
    dev->escape();
    press(Element::Right);   // page 1
    // On the KV6, soft key 1 on page 1 neither scans nor opens a screen.
    press(Element::Soft1);
    EXPECT_FALSE(dev->scanning());
    EXPECT_TRUE(dev->mask_path().isEmpty());
    for (int i = 0; i < 4; ++i) press(Element::Right);
    EXPECT_TRUE(shows("AQUA"));   // the KV6's fifth label
}
