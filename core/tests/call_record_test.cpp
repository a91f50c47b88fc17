/*
 * Checks the byte-level codec of call records in the 116-byte and 100-byte formats, the 10-byte
 * extended real used for speed, the position texts and arc-minute arithmetic, and drift_fix. Test
 * records are built by hand with put and put32, which mirror the layout: short strings as a length
 * byte plus characters, and 32-bit integers little-endian. Decoding such a buffer and encoding it
 * again must give back the same bytes. Buffers filled with 0xFF check that oversized lengths are
 * cut to their fields and that unknown codes print as "Unknown".
 */
#include "device/call_printout.h"
#include "device/call_record.h"
#include "device/code_tables.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace navlo;

namespace {
// Writes a short string by hand: length byte, then the characters.
void put(std::uint8_t* at, const char* text) {
    // The length byte comes first, then the characters. Nothing limits the length, so each caller
    // chooses text that fits its field.
    at[0] = std::uint8_t(std::strlen(text));
    std::memcpy(at + 1, text, std::strlen(text));
}
void put32(std::uint8_t* at, std::int32_t v) {
    // Little-endian: byte i holds bits 8i to 8i+7, so 125 is written as 7D 00 00 00.
    for (int i = 0; i < 4; ++i) at[i] = std::uint8_t(std::uint32_t(v) >> (8 * i));
}
}  // namespace

TEST(CallRecord, DecodesAHandMade116ByteRecordFieldByField) {
    // Zero-filled, so every byte not set below must also encode back as zero for the final
    // comparison to hold.
    std::uint8_t r[116] = {};
    // The three MMSI fields start 10 bytes apart: one length byte plus at most 9 characters, which
    // is the size the 0xFF test expects after clamping.
    put(r + 0, "211001620");
    put(r + 10, "211789200");
    put(r + 20, "211001610");
    // Bytes 30 to 36 decode, in order, as type, category, channel, reply, comply, reason and
    // nature.
    r[30] = 7; r[31] = 4; r[32] = 16; r[33] = 1; r[34] = 1; r[35] = 3; r[36] = 5;
    // The date-time string field runs from 40 up to the first integer at 56, which allows the 12
    // characters the 0xFF test expects.
    put(r + 40, "202606011230");
    put32(r + 56, 12);
    put32(r + 60, 30);
    put32(r + 64, 5412510);
    put(r + 68, "N");
    put32(r + 72, 525340);
    put(r + 76, "E");
    put32(r + 80, 125);
    // This is an x87 80-bit value. The exponent bytes 0x4000 give 2^1, and mantissa byte 0xD0 is
    // binary 1.101, which is 1.625. So the value is 1.625 x 2 = 3.25.
    const std::uint8_t speed[10] = {0, 0, 0, 0, 0, 0, 0, 0xD0, 0x00, 0x40};   // 3.25
    std::memcpy(r + 84, speed, 10);
    // Byte 98 decodes as the distress mark and byte 113 as viewed.
    r[98] = 1;
    r[113] = 1;

    const CallRecord c = decode_call(reinterpret_cast<const char*>(r), RecordFormat::Gannet116);
    EXPECT_EQ(c.address, "211001620");
    EXPECT_EQ(c.distress_mmsi, "211789200");
    EXPECT_EQ(c.self_id, "211001610");
    EXPECT_EQ(c.type, 7);
    EXPECT_EQ(c.category, 4);
    EXPECT_EQ(c.channel, 16);
    EXPECT_EQ(c.reply, 1);
    EXPECT_EQ(c.comply, 1);
    EXPECT_EQ(c.reason, 3);
    EXPECT_EQ(c.nature, 5);
    EXPECT_EQ(c.pos.datetime, "202606011230");
    EXPECT_EQ(c.pos.hour, 12);
    EXPECT_EQ(c.pos.minute, 30);
    EXPECT_EQ(c.pos.lat, 5412510);
    EXPECT_EQ(c.pos.ns, "N");
    EXPECT_EQ(c.pos.lon, 525340);
    EXPECT_EQ(c.pos.ew, "E");
    EXPECT_EQ(c.pos.course, 125);
    EXPECT_EQ(c.pos.speed, 3.25);
    EXPECT_TRUE(c.distress_mark());
    EXPECT_TRUE(c.viewed());

    // And back, byte for byte.
    const QByteArray again = encode_call(c, RecordFormat::Gannet116);
    // Encoding must reproduce every byte, including the zeros after each short string, so this
    // record passes through decode and encode unchanged.
    EXPECT_EQ(again, QByteArray(reinterpret_cast<const char*>(r), 116));
}

TEST(CallRecord, HundredByteRecordHasNoCourseOrSpeed) {
    CallRecord c;
    c.address = "211001620";
    c.self_id = "211001610";
    c.type = 1;
    c.pos.lat = 5412;
    c.pos.lon = 525;
    c.pos.course = 99;
    c.pos.speed = 7.5;
    c.set_distress_mark(true);
    // The 100-byte format has no room for course or speed, so both decode as 0 even though the
    // record set them.
    const QByteArray b = encode_call(c, RecordFormat::Vhf100);
    ASSERT_EQ(b.size(), 100);
    EXPECT_EQ(b[82], 1);   // distress mark: third byte of the reserved block
    const CallRecord d = decode_call(b.constData(), RecordFormat::Vhf100);
    EXPECT_EQ(d.pos.lat, 5412);
    EXPECT_EQ(d.pos.lon, 525);
    EXPECT_EQ(d.pos.course, 0);
    EXPECT_EQ(d.pos.speed, 0);
    EXPECT_TRUE(d.distress_mark());
}

TEST(CallRecord, HostileBytesDecodeSafely) {
    // Every length byte at its maximum, every code out of range, a speed that is not a number.
    std::uint8_t r[116];
    // Every length byte reads 255 and must be cut to its field's capacity. The speed bytes have
    // exponent 0x7FFF, which is not a finite number, and the decoder gives 0 for it.
    std::memset(r, 0xFF, sizeof r);
    const CallRecord c = decode_call(reinterpret_cast<const char*>(r), RecordFormat::Gannet116);
    EXPECT_EQ(c.address.size(), 9);
    EXPECT_EQ(c.self_id.size(), 9);
    EXPECT_EQ(c.pos.datetime.size(), 12);
    EXPECT_EQ(c.pos.ns.size(), 1);
    EXPECT_EQ(c.pos.speed, 0);
    // The name tables fall back to "Unknown" both for 0xFF and for code 0.
    EXPECT_EQ(call_type_name(c.type), "Unknown");
    EXPECT_EQ(nature_name(c.nature), "Unknown");
    EXPECT_EQ(vhf_nature_name(c.nature), "Unknown");
    EXPECT_EQ(vhf_nature_name(0), "Unknown");
    EXPECT_EQ(reason_name(0), "Unknown");
    // Even a record decoded from garbage must give printout lines in both styles.
    EXPECT_FALSE(call_printout(c, QDateTime::currentDateTime()).isEmpty());
    EXPECT_FALSE(call_printout(c, QDateTime::currentDateTime(), PrintoutStyle::Vhf).isEmpty());
}

TEST(CallRecord, ExtendedRealCodec) {
    // Each value must come back exactly, including a subnormal double and one near the top of the
    // range.
    const double values[] = {0.0, 1.0, -2.5, 3.2, 12.345, 1e-310 /* subnormal */, 1e300};
    for (double v : values) {
        std::uint8_t b[10];
        put_extended(b, v);
        EXPECT_EQ(get_extended(b), v);
    }
    std::uint8_t one[10];
    put_extended(one, 1.0);
    // 1.0 has only the explicit integer bit of the mantissa set (0x80 in byte 7), and the exponent
    // 0x3FFF is the bias, meaning 2^0.
    const std::uint8_t want[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    EXPECT_EQ(0, std::memcmp(one, want, 10));
    // 3.2 as the old programs computed it, with all 64 bits of mantissa.
    const std::uint8_t full[10] = {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x00, 0x40};
    // The 64-bit mantissa of 3.2 rounds to the nearest double, so it compares equal to the literal
    // 3.2.
    EXPECT_EQ(get_extended(full), 3.2);
}

TEST(CallRecord, PositionTextsAndMinuteCarry) {
    // The 116-byte scheme prints thousandths of a minute; latitude degrees get two digits and
    // longitude degrees three.
    EXPECT_EQ(lat_text(5412510, "N"), QString::fromUtf8("54°12.510'N"));
    EXPECT_EQ(lon_text(525340, "E"), QString::fromUtf8("005°25.340'E"));
    EXPECT_EQ(lat_text(0, "S"), QString::fromUtf8("00°00.000'S"));
    // 100-byte scheme: whole minutes, degrees still zero-padded.
    EXPECT_EQ(vhf_lat_text(5412, "N"), QString::fromUtf8("54°12'N"));
    // 5 is 0 degrees and 5 minutes, printed as 00°05'S.
    EXPECT_EQ(vhf_lat_text(5, "S"), QString::fromUtf8("00°05'S"));
    EXPECT_EQ(vhf_lon_text(525, "E"), QString::fromUtf8("005°25'E"));
    EXPECT_EQ(vhf_lon_text(17959, "W"), QString::fromUtf8("179°59'W"));
    struct Case {
        std::int32_t coded, delta, want;
    } cases[] = {
        {5412510, 6000, 5418510},     // plain
        {5459000, 1000, 5500000},     // 60.000' is one more degree
        {5459500, 1000, 5500500},     // 59.500' + 1' = 1°00.500'
        {5412510, 123000, 5615510},   // two carries at once
        {5402000, -6000, 5356000},    // borrow from the degrees
        {525340, 40000, 605340},
    };
    // The delta is in thousandths of a minute, like the minute part of the coded value. For
    // example, 5459000 + 1000 reaches 60.000', which carries into 55°00.000', giving 5500000.
    // Negative deltas borrow 60' from the degrees.
    for (const auto& c : cases) EXPECT_EQ(add_arc_minutes(c.coded, c.delta), c.want) << c.coded << " " << c.delta;
}

TEST(CallRecord, DriftStopsAtThePolesAndWrapsAcrossTheDateLine) {
    // A SignedFix holds latitude and longitude in whole minutes, north and east positive.
    // drift_fix is told that 60 units make one degree.
    constexpr std::int64_t kMinute = 1, kDegree = 60;   // whole minutes of arc
    const struct {
        const char* what;
        SignedFix from;
        std::int64_t north, east;
        SignedFix want;
    } rows[] = {
        {"plain", {54 * kDegree + 12, 5 * kDegree + 25}, 10, -30, {54 * kDegree + 22, 4 * kDegree + 55}},
        {"across the equator", {20 * kMinute, 0}, -50, 0, {-30, 0}},
        {"stops at the north pole", {89 * kDegree + 30, 0}, 60, 0, {90 * kDegree, 0}},
        {"stops at the south pole", {-89 * kDegree - 30, 0}, -60, 0, {-90 * kDegree, 0}},
        {"east across the date line", {0, 179 * kDegree + 50}, 0, 20, {0, -179 * kDegree - 50}},
        {"west across the date line", {0, -179 * kDegree - 50}, 0, -20, {0, 179 * kDegree + 50}},
        {"180 itself is east", {0, 179 * kDegree}, 0, 60, {0, 180 * kDegree}},
    };
    // Latitude stops at ±90°. Longitude wraps: 179°50'E plus 20' is 180°10', which becomes
    // 179°50'W. Exactly 180° stays positive.
    for (const auto& r : rows)
        EXPECT_EQ(drift_fix(r.from, r.north, r.east, kDegree), r.want) << r.what;
}
