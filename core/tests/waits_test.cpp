/*
 * Tests for the wait helpers, run against TestHost, whose virtual clock moves in milliseconds
 * without real sleeping. Scheduled callbacks, tick work, recorded tones, scripted random draws and
 * a time budget all belong to that host. The waits are driven only through it, so each test checks
 * the virtual time it reads afterwards.
 */
#include "device/test_host.h"
#include "device/waits.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace navlo;

TEST(Waits, WaitSecondsCountsChangesOfTheSecondsField) {
    // Start 300 ms into a second: the third change comes after 2.7 s, not 3 s.
    TestHost host(QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0, 300)));
    const auto real_start = std::chrono::steady_clock::now();
    wait_seconds(host, 3, [] { return false; });
    EXPECT_GE(host.now_ms(), 2700);
    EXPECT_LT(host.now_ms(), 2720);
    EXPECT_EQ(host.wall_clock().time().second(), 3);
    // Under 200 ms of real time shows that the wait ran on the virtual clock.
    EXPECT_LT(std::chrono::steady_clock::now() - real_start, std::chrono::milliseconds(200));
}

TEST(Waits, WaitSecondsReturnsAtOnceWhenStoppedOrNothingToWait) {
    TestHost host;
    bool closing = false;
    // The stop condition turns true at 1500 ms, and the wait must end within a further 600 ms.
    host.after(1500, [&] { closing = true; });
    wait_seconds(host, 10, [&] { return closing; });
    EXPECT_LT(host.now_ms(), 2100);

    const auto before = host.now_ms();
    // A condition that is already true, or zero seconds, lets no virtual time pass.
    wait_seconds(host, 5, [] { return true; });
    wait_seconds(host, 0, [] { return false; });
    EXPECT_EQ(host.now_ms(), before);
}

TEST(Waits, WaitMsAndToneKeepTheirLength) {
    TestHost host;
    int ticks = 0;
    host.set_tick(9, [&] { ++ticks; });
    wait_ms(host, 250);
    EXPECT_EQ(host.now_ms(), 250);
    // A tick every 9 ms during 250 ms fires at 9, 18, and so on up to 243, which is 27 times.
    EXPECT_EQ(ticks, 27);   // the timer work runs while the engine waits

    tone(host, 1200, 100);
    ASSERT_EQ(host.tones().size(), 1u);
    EXPECT_EQ(host.tones()[0].frequency_hz, 1200);
    // The tone is recorded at the current time, 250 ms, and the clock then moves on by its 100 ms
    // length.
    EXPECT_EQ(host.tones()[0].at_ms, 250);
    EXPECT_EQ(host.now_ms(), 350);
}

TEST(TestHostTest, ScriptedEventsRandomAndBudget) {
    TestHost host;
    std::vector<std::int64_t> seen;
    // Callbacks run in time order, not in the order they were added.
    host.at(40, [&] { seen.push_back(host.now_ms()); });
    host.at(10, [&] { seen.push_back(host.now_ms()); });
    host.advance(100);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{10, 40}));

    host.script_random({3, 7});
    EXPECT_EQ(host.random(4), 3);
    // A scripted 7 drawn with n = 4 comes back as 3, in range.
    EXPECT_EQ(host.random(4), 3);   // a scripted draw is kept inside 0..n-1
    for (int i = 0; i < 100; ++i) {
        const int r = host.random(6);
        EXPECT_TRUE(r >= 0 && r < 6);
    }

    host.set_budget_ms(5000);
    // A wait longer than the 5000 ms budget throws in place of running on.
    EXPECT_THROW(wait_seconds(host, 100000, [] { return false; }), VirtualTimeExceeded);
}
