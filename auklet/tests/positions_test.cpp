/*
 * Tests the position helpers: range and bearing between packed positions, random station numbers,
 * and random distress and own positions inside a fixed box. Positions are built with at(), and
 * randomness comes from seeded(), so each run draws the same values. Every time-dependent result
 * is checked against kClock or a clock derived from it.
 */
#include "device/positions.h"
#include "device/great_circle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace navlo;
using namespace navlo::auklet;

namespace {

// Latitude and longitude are packed as degrees times 100 plus whole minutes, so 5412 is 54°12'.
// The fraction is ten-thousandths of a minute, and ns/ew hold the hemisphere letter. The hour is
// set to 12 so that the position counts as timed.
AukletPosition at(int lat, int lat_fraction, const char* ns, int lon, int lon_fraction, const char* ew) {
    AukletPosition p;
    p.hour = 12;
    p.lat = lat;
    p.lat_fraction = lat_fraction;
    p.ns = QString::fromLatin1(ns);
    p.lon = lon;
    p.lon_fraction = lon_fraction;
    p.ew = QString::fromLatin1(ew);
    return p;
}

// The generator sits behind a shared_ptr, so every copy of the returned Random advances one common
// stream. A draw for n returns a value in 0..n-1, and n below 1 gives 0 without touching the
// generator.
Random seeded(unsigned seed) {
    auto rng = std::make_shared<std::mt19937>(seed);
    return [rng](int n) { return n < 1 ? 0 : int(std::uniform_int_distribution<int>(0, n - 1)(*rng)); };
}

// The second value is the hour offset added to the local clock hour: 23 h plus 2 h wraps to 1 h.
const PositionClock kClock{QDateTime(QDate(2026, 6, 1), QTime(23, 40, 0)), 2};

}  // namespace

TEST(AukletRangeBearing, KnownAnswers) {
    struct Case {
        const char* name;
        AukletPosition own, other;
        double range, bearing;
    };
    // The south-west case runs about 60 nm south and, at roughly 53.5° latitude, about 36 nm west:
    // sqrt(60² + 36²) ≈ 69.8 nm on a bearing a little over 210°. The date-line cases are 30'
    // either side of 180°, so they must come out as 1° (60 nm) rather than 359°.
    const Case cases[] = {
        {"identical", at(5412, 1234, "N", 725, 10, "E"), at(5412, 1234, "N", 725, 10, "E"), 0.0, 0.0},
        {"due north", at(5400, 0, "N", 700, 0, "E"), at(5500, 0, "N", 700, 0, "E"), 60.0, 0.0},
        {"due south", at(5500, 0, "N", 700, 0, "E"), at(5400, 0, "N", 700, 0, "E"), 60.0, 180.0},
        {"due east on the equator", at(0, 0, "N", 700, 0, "E"), at(0, 0, "N", 800, 0, "E"), 60.0, 90.0},
        {"south-west", at(5400, 0, "N", 800, 0, "E"), at(5300, 0, "N", 700, 0, "E"), 69.8, 211.15},
        {"across the equator", at(30, 0, "N", 1000, 0, "W"), at(30, 0, "S", 1000, 0, "W"), 60.0, 180.0},
        {"across the date line", at(0, 0, "N", 17930, 0, "E"), at(0, 0, "S", 17930, 0, "W"), 60.0, 90.0},
        {"across the date line westward", at(0, 0, "N", 17930, 0, "W"), at(0, 0, "N", 17930, 0, "E"), 60.0, 270.0},
        // Four fraction digits are ten-thousandths of a minute: 54°12.9999' is next to 54°13'.
        {"fraction digits", at(5412, 9999, "N", 725, 0, "E"), at(5413, 0, "N", 725, 0, "E"), 0.0, 0.0},
        {"half a minute north", at(5412, 0, "N", 725, 0, "E"), at(5412, 5000, "N", 725, 0, "E"), 0.5, 0.0},
    };
    for (const Case& c : cases) {
        const RangeBearing r = range_bearing(c.own, c.other);
        // The range may be off by 0.11 nm and the bearing by 0.05°, enough to cover the flat-earth
        // estimates in the south-west case.
        EXPECT_NEAR(r.range_nm, c.range, 0.11) << c.name;
        EXPECT_NEAR(r.bearing_deg, c.bearing, 0.05) << c.name;
    }
}

TEST(AukletRangeBearing, NearlyIdenticalPositionsGiveNoNaN) {
    const RangeBearing r = range_bearing(at(5412, 1234, "N", 725, 0, "E"), at(5412, 1235, "N", 725, 0, "E"));
    // A difference of one ten-thousandth of a minute must give exactly zero, not just a tiny
    // range, and the bearing must still be a number.
    EXPECT_EQ(r.range_nm, 0.0);
    EXPECT_FALSE(std::isnan(r.bearing_deg));
    // The core function alone: an argument pushed past 1 by rounding is clamped.
    const GreatCircle gc = great_circle(54.2, 7.5, 54.2 + 1e-12, 7.5);
    EXPECT_FALSE(std::isnan(gc.central_deg));
    // One nautical mile is one minute of arc, so central degrees times 60 gives the range in nm.
    EXPECT_LT(gc.central_deg * 60, 0.001);
}

TEST(AukletRandomMmsi, BuiltMmsisHaveTheirForm) {
    const Random random = seeded(7);
    AddressTable book;
    book[10] = {QStringLiteral("244900010"), QStringLiteral("Book")};
    int from_book = 0;
    for (int i = 0; i < 2000; ++i) {
        const QString built = built_mmsi(random);
        ASSERT_EQ(built.size(), 9) << built.toStdString();
        ASSERT_TRUE(built.startsWith(QStringLiteral("211")));
        ASSERT_TRUE(built.endsWith('0'));
        // Characters 3 to 7 are the five random digits, and none of them may be zero.
        ASSERT_FALSE(built.mid(3, 5).contains('0')) << built.toStdString();
        const QString caller = random_mmsi(book, random);
        if (caller == QStringLiteral("244900010")) ++from_book;
        else ASSERT_TRUE(caller.startsWith(QStringLiteral("211")));
    }
    // 3 in 10 draws try the book, one entry of 70 filled, up to 10 tries: about 4 %.
    EXPECT_GT(from_book, 20);
    // 2000 draws at about 4 % give about 80 hits, so the bounds 20 and 200 leave room for the
    // random spread.
    EXPECT_LT(from_book, 200);
}

TEST(AukletPositionMaker, PositionsStayInTheBoxAndTheMakerEnds) {
    const AukletPosition owns[] = {
        at(5420, 0, "N", 730, 0, "E"),   // inside the box
        at(1000, 0, "S", 3000, 0, "W"),  // far away: no position in range exists
        AukletPosition{},                // unknown
    };
    const Random random = seeded(3);
    for (const AukletPosition& own : owns)
        for (int i = 0; i < 50; ++i) {
            // The box is 54°00'–55°00' N and 6°00'–8°20' E. The far-away and unknown own positions
            // also have to return a position in the box.
            const AukletPosition p = random_distress_position(own, random, kClock);
            EXPECT_GE(p.lat, 5400);
            EXPECT_LE(p.lat, 5500);
            EXPECT_GE(p.lon, 600);
            EXPECT_LE(p.lon, 820);
            EXPECT_LT(p.lat % 100, 60);
            EXPECT_LT(p.lon % 100, 60);
            EXPECT_EQ(p.ns, "N");
            EXPECT_EQ(p.ew, "E");
            // Range is only checked for the own position inside the box. For the others no
            // position within 40 nm of the box exists.
            if (own.lat == 5420) {
                const double range = range_bearing(own, p).range_nm;
                EXPECT_GT(range, 0.2);
                EXPECT_LT(range, 40.0);
            }
        }
}

TEST(AukletPositionMaker, TimeIsUtcAndTheDateADayAgo) {
    const AukletPosition p = random_distress_position(AukletPosition{}, seeded(1), kClock);
    EXPECT_EQ(p.hour, 1);   // 23 h local + 2 h
    EXPECT_EQ(p.minute, 40);
    // The date-time text keeps the clock's time of day but carries the previous day's date.
    EXPECT_EQ(p.datetime, "202605312340");

    // An offset of -1 gives 23 − 1 = 22 h. An unknown own position gives a position in the smaller
    // box from 54°12' N 7°25' E up to 55°00' N 8°20' E.
    const AukletPosition fix = simulated_fix(AukletPosition{}, seeded(2), {kClock.now, -1});
    EXPECT_EQ(fix.hour, 22);
    EXPECT_GE(fix.lat, 5412);
    EXPECT_LE(fix.lat, 5500);
    EXPECT_GE(fix.lon, 725);
    EXPECT_LE(fix.lon, 820);
    EXPECT_LT(fix.lon % 100, 60);

    // A known own position outside the box is brought into it.
    const AukletPosition clamped = simulated_fix(at(5612, 0, "N", 575, 0, "E"), seeded(2), kClock);
    // 56°12' N is pulled down to the top edge 5500, and 5°75' is below 600, so it is raised to the
    // west edge.
    EXPECT_EQ(clamped.lat, 5500);
    EXPECT_EQ(clamped.lon, 600);
}
