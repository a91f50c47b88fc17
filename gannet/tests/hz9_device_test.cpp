#include "device/channel_plan.h"
#include "device/ini_file.h"
#include "hz9_rig.h"

#include <gtest/gtest.h>

using namespace navlo;
using namespace navlo::gannet;

TEST(Hz9Keys, HoldTimesCountFromTheKeyDown) {
    // 12:00:00.100 at start: a 300 ms tap at 900 ms crosses a full second.
    Hz9Rig rig;
    rig.hold(800, HoldKey::C, 300);
    rig.at(1500, [&] { EXPECT_EQ(rig.dev->current_channel(), 16) << "a short C selects channel 16"; });
    rig.hold(2000, HoldKey::C, 2200);   // long: the call channel (6), reported after 2 s
    rig.at(4100, [&] {
        EXPECT_EQ(rig.dev->current_channel(), 6);
        EXPECT_TRUE(rig.dev->callon());
    });
    rig.run_for(5000);
}

TEST(Hz9Keys, ClrHeldTwoSecondsGivesItsCodeWhileHeld) {
    Hz9Rig rig;
    rig.at(100, [&] { rig.dev->hold_down(HoldKey::Clr); });
    rig.at(2150, [&] { EXPECT_TRUE(rig.dev->hold_running(HoldKey::Clr)); });
    rig.at(2500, [&] { rig.dev->hold_up(HoldKey::Clr); });
    rig.run_for(3000);
    EXPECT_FALSE(rig.dev->hold_running(HoldKey::Clr));
    EXPECT_EQ(rig.dev->hold_count(HoldKey::Clr), 2);
}

TEST(Hz9Keys, KeyBufferHoldsNineteenCodes) {
    KeyBuffer b;
    for (int i = 1; i <= 20; ++i) b.put(std::uint8_t(i));
    EXPECT_TRUE(b.full());
    int n = 0;
    while (!b.empty()) {
        EXPECT_EQ(b.take(), ++n);
    }
    EXPECT_EQ(n, 19);   // the twentieth was dropped
    EXPECT_EQ(b.take(), 0);
}

TEST(Hz9Keys, ChannelKnobDetentsAndJumps) {
    Hz9Rig rig;
    rig.at(100, [&] { rig.dev->channel_knob_turned(2); });   // from 0: two detents up
    rig.at(200, [&] { EXPECT_EQ(rig.dev->position(), 2); });
    rig.at(300, [&] { rig.dev->channel_knob_turned(8); });   // a jump of six: nothing
    rig.at(400, [&] { EXPECT_EQ(rig.dev->position(), 2); });
    rig.at(500, [&] { rig.dev->channel_knob_turned(7); });   // one down
    rig.at(600, [&] { EXPECT_EQ(rig.dev->position(), 1); });
    rig.run_for(700);
}

TEST(Hz9Channels, PowerKeyKeepsChannel16Apart) {
    Hz9Rig rig;
    rig.key(100, kKeyL);   // channel 1: high -> low
    rig.at(300, [&] {
        EXPECT_FALSE(rig.dev->high_low());
        EXPECT_EQ(rig.line(1).mid(5, 3), " 1W");
    });
    rig.hold(400, HoldKey::C, 100);   // channel 16 keeps its own flag
    rig.at(700, [&] { EXPECT_EQ(rig.line(1).mid(5, 3), "25W"); });
    rig.key(800, kKeyL);
    rig.at(1000, [&] {
        EXPECT_FALSE(rig.dev->ch16_high());
        EXPECT_EQ(rig.line(1).mid(5, 3), " 1W");
    });
    rig.run_for(1200);
    EXPECT_FALSE(rig.settings->flag("VHF", "HILO"));
}

TEST(Hz9Channels, CallChannelProgramming) {
    Hz9Rig rig;
    rig.hold(100, HoldKey::C, 2100);   // to the call channel 6
    rig.hold(2500, HoldKey::C, 2100);  // already there: programming starts
    rig.at(4700, [&] { EXPECT_TRUE(rig.dev->call_channel_programming()); });
    rig.at(4800, [&] { rig.dev->key_up_down(+1); });   // channel 7
    rig.hold(5000, HoldKey::C, 100);   // stores it
    rig.run_for(5500);
    EXPECT_FALSE(rig.dev->call_channel_programming());
    EXPECT_EQ(rig.dev->call_channel(1), 7);
    EXPECT_EQ(rig.settings->integer("VHF", "CALL_SEA"), 7);
}

TEST(Hz9Channels, ScanningFollowsTheTags) {
    auto only_tags = [](std::initializer_list<int> positions) {
        return [positions](const QString& ini) {
            for (int p = 1; p <= kPositions; ++p) ini_write_bool(ini, "CTRL", tag_key(1, p), false);
            for (int p : positions) ini_write_bool(ini, "CTRL", tag_key(1, p), true);
        };
    };
    {
        Hz9Rig none(only_tags({}));
        none.key(100, kKeyS);
        none.run_for(500);
        EXPECT_FALSE(none.dev->scanning());
    }
    {
        Hz9Rig one(only_tags({9}));
        one.key(100, kKeyS);
        one.run_for(500);
        EXPECT_FALSE(one.dev->scanning());
        EXPECT_EQ(one.dev->current_channel(), 9);
    }
    {
        Hz9Rig many(only_tags({3, 9, 30}));
        many.key(100, kKeyS);
        many.at(150, [&] { EXPECT_EQ(many.line(4), "    PRI-SCAN 16      "); });
        many.at(360, [&] { EXPECT_EQ(many.dev->current_channel(), 3); });
        many.at(570, [&] { EXPECT_EQ(many.dev->current_channel(), 9); });
        many.at(600, [&] { many.dev->set_squelch(5); });   // a busy channel holds the scan
        many.at(1500, [&] { EXPECT_EQ(many.dev->current_channel(), 9); });
        many.run_for(1600);
        EXPECT_TRUE(many.dev->scanning());
    }
}

TEST(Hz9Display, MainScreenColumns) {
    struct Case {
        std::function<void(Hz9Device&)> act;
        int line;
        QString want;
    };
    Hz9Rig rig;
    // Channel 1: duplex, tagged, 25 W, DSC mode.
    rig.at(100, [&] {
        EXPECT_EQ(rig.line(1), "     25W   DSC       ");
        EXPECT_EQ(rig.line(2), "         DUP         ");
        EXPECT_EQ(rig.line(3), "       TAG           ");
        EXPECT_EQ(rig.line(8).mid(11), " TELEPHONE");
        EXPECT_EQ(rig.dev->shown_channel_number(), 1);
    });
    rig.hold(200, HoldKey::A, 2100);   // dual watch on
    rig.at(2400, [&] { EXPECT_EQ(rig.line(4), "    DUAL 16          "); });
    rig.key(2500, kKeyA);   // off again
    rig.at(2700, [&] { EXPECT_EQ(rig.line(4).trimmed(), ""); });
    rig.hold(2800, HoldKey::C, 2100);   // call channel 6: "CALL", simplex
    rig.at(5000, [&] {
        EXPECT_EQ(rig.line(1).mid(14), "  CALL ");
        EXPECT_EQ(rig.line(2).trimmed(), "");
        EXPECT_EQ(rig.line(8).mid(11), "  SAFETY  ");
    });
    rig.at(5100, [&] { rig.dev->request_mode_switch(); });   // F6: mode 2
    rig.at(5300, [&] { EXPECT_EQ(rig.line(1).mid(10, 4), " INT"); });
    rig.at(5400, [&] { rig.dev->request_mode_switch(); });   // mode 3
    rig.at(5600, [&] { EXPECT_EQ(rig.line(1).mid(10, 4), "ATIS"); });
    rig.run_for(5700);
    EXPECT_FALSE(IniFile(rig.folder() + "GANNET1.INI").read_string("Controller", "Modus1", "") == "Ja");
}

TEST(Hz9Display, RedrawTouchesOnlyChangedCells) {
    TextDisplay d(8, 21);
    d.reset(QString(18, ' '));
    EXPECT_EQ(d.redraw(), 8 * 21);
    d.set_line(2, "Hello");
    EXPECT_EQ(d.redraw(), 5);
    d.set_line(2, "Hello");
    EXPECT_EQ(d.redraw(), 0);
    d.set_line(3, QString(30, 'x'));
    EXPECT_EQ(d.line(3).size(), 21);
    d.set_line(4, "ab");
    EXPECT_EQ(d.line(4), "ab" + QString(19, ' '));
}

TEST(Hz9Display, OldManualPositionIsForgotten) {
    Hz9Rig rig([](const QString& ini) {
        ini_write_string(ini, "Controller", "LP_EDT", "202605300900");   // two days old
        ini_write_int(ini, "Controller", "LP_HH", 9);
        ini_write_int(ini, "Controller", "LP_Lat", 5412510);
        ini_write_int(ini, "Controller", "LP_LON", 525340);
    });
    rig.run_for(300);
    EXPECT_EQ(rig.line(6).trimmed(), "No Position");
    EXPECT_EQ(rig.line(7).trimmed(), "No Time");
    EXPECT_EQ(rig.dev->own_position().lat, -1);
    EXPECT_EQ(rig.settings->integer("Controller", "LP_Lat"), -1);
}

TEST(Hz9Display, ManualPositionWithLocalTimeCarries) {
    Hz9Rig rig([](const QString& ini) {
        ini_write_string(ini, "Controller", "LP_EDT", "202606011145");
        ini_write_int(ini, "Controller", "LP_HH", 23);
        ini_write_int(ini, "Controller", "LP_NN", 45);
        ini_write_int(ini, "Controller", "LP_Lat", 5412510);
        ini_write_int(ini, "Controller", "LP_LON", 525340);
        ini_write_int(ini, "Controller", "OFFSETTIME", 130);
    });
    rig.run_for(300);
    EXPECT_EQ(rig.line(6), QString::fromUtf8(" 54°12.510N          "));
    EXPECT_EQ(rig.line(7), QString::fromUtf8("  5°25.340E          "));
    EXPECT_EQ(rig.line(8).left(11), "Local 01:15");   // 23:45 + 1:30, not 24:75
}

TEST(Hz9Power, OffBlanksAndIgnoresKeysOnAgainAfterThePause) {
    Hz9Rig rig;
    rig.at(100, [&] { rig.dev->request_power_toggle(); });
    rig.key(300, kKeyL);   // ignored while off
    rig.at(500, [&] {
        EXPECT_FALSE(rig.dev->device_on());
        EXPECT_EQ(rig.dev->background(), Hz9Device::Background::Off);
        EXPECT_EQ(rig.dev->shown_channel_number(), -1);
    });
    rig.at(600, [&] { rig.dev->request_power_toggle(); });
    rig.run_for(4000);
    EXPECT_TRUE(rig.dev->device_on());
    EXPECT_TRUE(rig.dev->high_low());
    EXPECT_EQ(rig.dev->shown_channel_number(), 1);
    EXPECT_TRUE(rig.host.tones().empty());   // no click from the key pressed while off
}

// Line 8 of the main screen: the time, a blank, the channel name; a long
// name takes the time's leading blanks and is cut only where nothing is left.
// Channel 88 shows the name the settings give it.
TEST(Hz9Display, TimeAndChannelNameKeepAGap) {
    struct Case {
        int position;
        int offset;          // OFFSETTIME
        bool position_known;
        const char* want;
    } cases[] = {
        {8, 0, true, " UTC 12:00 COMMERCIAL"},
        {6, 0, true, "  UTC 12:00  SAFETY  "},
        {8, 130, true, "Local 13:30 COMMERCIA"},
        {1, 0, false, "            TELEPHONE"},
        {57, 0, true, "  UTC 12:00 OWN NAME "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        Hz9Rig rig([&c](const QString& ini) {
            ini_write_int(ini, "VHF", "CALL_AKT", c.position);
            ini_write_int(ini, "Controller", "OFFSETTIME", c.offset);
            ini_write_string(ini, "Controller", "TEXT_CH57", "OWN NAME");
            if (!c.position_known) return;
            ini_write_string(ini, "Controller", "LP_EDT", "202606011200");
            ini_write_int(ini, "Controller", "LP_HH", 12);
            ini_write_int(ini, "Controller", "LP_NN", 0);
            ini_write_int(ini, "Controller", "LP_Lat", 5412510);
            ini_write_int(ini, "Controller", "LP_LON", 525340);
        });
        rig.run_for(500);
        EXPECT_EQ(rig.line(8), QString::fromLatin1(c.want));
    }
}

// With a GPS receiver the ship moves on from where it was: the advanced
// position is kept, shown on the main screen and on the GPS page, whose UTC
// line follows the clock while it is open; both degree signs line up.
TEST(Hz9Display, GpsPositionAdvancesAndIsKept) {
    Hz9Rig rig([](const QString& ini) { ini_write_bool(ini, "Controller", "GPS", true); },
               QDateTime(QDate(2026, 6, 1), QTime(12, 1, 50, 100)));
    rig.host.script_random({16, 6});   // drift: 10 minutes of latitude per minute, none in longitude
    rig.at(1000, [&] {
        EXPECT_EQ(rig.line(6), QString::fromUtf8(" 54°22.510N          "));
        EXPECT_EQ(rig.line(7), QString::fromUtf8("  5°25.340E          "));
    });
    rig.hold(2000, HoldKey::Ent, 3500);   // the GPS page
    rig.at(5500, [&] {
        EXPECT_EQ(rig.line(1).trimmed(), "--GPS Info--");
        EXPECT_EQ(rig.line(4).trimmed(), "UTC   : 11:01");
        EXPECT_EQ(rig.line(5), QString::fromUtf8(" POS   :  54°22.510N "));
        EXPECT_EQ(rig.line(6), QString::fromUtf8("           5°25.340E "));
    });
    rig.at(10500, [&] {   // 12:02:00.6
        EXPECT_EQ(rig.line(4).trimmed(), "UTC   : 11:02");
        EXPECT_EQ(rig.line(5), QString::fromUtf8(" POS   :  54°32.510N "));
    });
    rig.key(11000, kClr);   // leaves the page
    rig.at(11500, [&] { EXPECT_EQ(rig.line(6), QString::fromUtf8(" 54°32.510N          ")) << "no snapping back"; });
    rig.run_for(12000);
    EXPECT_EQ(rig.dev->own_position().lat, 5432510);
    EXPECT_EQ(rig.settings->integer("Controller", "LP_Lat"), 5432510);
}

// F6 switches the channel mode on every screen; a menu stays where it is and
// the main screen shows the new mode when it returns.
TEST(Hz9Channels, F6SwitchesTheModeInAMenuToo) {
    Hz9Rig rig;
    rig.key(100, kMenu);
    rig.at(300, [&] { rig.dev->request_mode_switch(); });
    rig.at(400, [&] {
        EXPECT_EQ(rig.dev->channel_mode(), 2);
        EXPECT_EQ(rig.line(1).trimmed(), "--DSC Menu--");
    });
    rig.key(500, kClr);
    rig.run_for(800);
    EXPECT_TRUE(rig.dev->main_display());
    EXPECT_EQ(rig.line(1).mid(10, 4), " INT");
}
