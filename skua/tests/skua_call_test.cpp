/*
 * Tests the fixed-size call record codec and the name tables beside it. RawRecord writes bytes at
 * fixed offsets without using the encoder, low byte first for 16- and 32-bit fields and a length
 * byte before each text, so decode_call is checked against an independent layout and encode_call
 * must give back the same bytes. Further tests check that oversized text lengths are held to their
 * fields, which category and type pairs is_receivable accepts, how format_position pads or rejects
 * a position, that call_kind reads composed and injected forms alike, and that each name table
 * gives "unknown" outside its codes.
 */
#include "device/skua_call.h"
#include "device/skua_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace navlo::skua;

namespace {

// Record bytes set by hand at their offsets, independent of the encoder.
struct RawRecord {
    // Zero-initialised, so every byte a fixture leaves unset is 0 in both the decode input and the
    // memcmp comparison.
    std::uint8_t b[kCallSize] = {};
    void u8(int at, int v) { b[at] = std::uint8_t(v); }
    // Low byte first: u16(9, 25) stores 25 at offset 9 and 0 at offset 10.
    void u16(int at, int v) { b[at] = std::uint8_t(v & 0xff); b[at + 1] = std::uint8_t((v >> 8) & 0xff); }
    void i32(int at, std::int32_t v) {
        // Casting to unsigned keeps the two's-complement bits, so -1 would store four 0xff bytes.
        const auto u = std::uint32_t(v);
        for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(u >> (8 * i));
    }
    void text(int at, const char* s) {
        // A length byte, then the characters with no terminator: "211345600" puts 9 at offset 23
        // and the digits in 24 to 32, just before the next text at 33.
        b[at] = std::uint8_t(std::strlen(s));
        std::memcpy(b + at + 1, s, std::strlen(s));
    }
};

// Fields hold distinct values where possible, so a field read from a wrong offset shows up as a
// wrong value; the reserved areas are marked only at their ends.
RawRecord distress_ack_fixture() {
    RawRecord r;
    r.u8(0, 5);       // distress
    r.u8(1, 6);
    r.u8(2, 101);     // distress acknowledgement
    r.u8(3, 10);      // nature
    r.u8(4, 1);
    r.u8(5, 0);
    r.u8(6, 1);
    r.u16(7, 5);      // longitude degrees
    r.u16(9, 25);     // longitude minutes
    r.u8(11, 'N');    // latitude hemisphere
    r.u16(12, 54);    // latitude degrees
    r.u16(14, 12);    // latitude minutes
    r.u8(16, 'E');    // longitude hemisphere
    r.u16(17, 13);    // hour
    r.u16(19, 7);     // minute
    r.u8(21, 3);
    r.u8(22, 4);
    r.text(23, "211345600");
    r.text(33, "_________");
    r.text(43, "002113200");
    r.u8(53, 16);
    r.u8(54, 4);
    r.i32(55, 23450);
    r.i32(59, -34565);
    r.u8(63, 0xA5);   // reserved, first and last byte
    r.u8(84, 0x5A);
    r.u8(85, 2);
    r.u8(86, 5);
    r.text(87, "004940123456");
    r.u8(100, 0x11);  // reserved words
    r.u8(111, 0x22);
    const int received[6] = {13, 12, 2026, 5, 2, 30};
    const int sent[6] = {13, 12, 2026, 4, 1, 59};
    // Received times occupy offsets 112 to 123 and sent times 124 to 135, six 16-bit words each.
    for (int i = 0; i < 6; ++i) {
        r.u16(112 + 2 * i, received[i]);
        r.u16(124 + 2 * i, sent[i]);
    }
    return r;
}

}  // namespace

TEST(SkuaCall, HandMadeRecordDecodesFieldByFieldAndEncodesBack) {
    const RawRecord raw = distress_ack_fixture();
    const SkuaCall c = decode_call(raw.b);
    EXPECT_EQ(c.category, 5);
    EXPECT_EQ(c.type, 6);
    EXPECT_EQ(c.subtype, 101);
    EXPECT_EQ(c.nature, 10);
    EXPECT_EQ(c.answer, 1);
    EXPECT_EQ(c.handled, 0);
    EXPECT_EQ(c.relay, 1);
    EXPECT_EQ(c.position.lon_degrees, 5);
    EXPECT_EQ(c.position.lon_minutes, 25);
    EXPECT_EQ(c.position.lat_hemisphere, 'N');
    EXPECT_EQ(c.position.lat_degrees, 54);
    EXPECT_EQ(c.position.lat_minutes, 12);
    EXPECT_EQ(c.position.lon_hemisphere, 'E');
    EXPECT_EQ(c.position.hour, 13);
    EXPECT_EQ(c.position.minute, 7);
    // Stored longitude first, but formatted latitude first with a three-digit longitude: "54:12N
    // 005:25E 13:07".
    EXPECT_EQ(format_position(c.position), "54:12N 005:25E 13:07");
    EXPECT_EQ(c.area_height, 3);
    EXPECT_EQ(c.area_width, 4);
    EXPECT_EQ(c.address, "211345600");
    EXPECT_EQ(c.distress_mmsi, kNotEntered);
    EXPECT_EQ(c.sender, "002113200");
    EXPECT_EQ(c.working_channel, 16);
    EXPECT_EQ(c.frequency_index, 4);
    EXPECT_EQ(c.tx_frequency, 23450);
    EXPECT_EQ(c.rx_frequency, -34565);
    EXPECT_EQ(c.reserved_a.front(), 0xA5);
    EXPECT_EQ(c.reserved_a.back(), 0x5A);
    EXPECT_EQ(c.communication_type, 2);
    EXPECT_EQ(c.information, 5);
    EXPECT_EQ(c.telephone, "004940123456");
    EXPECT_EQ(c.reserved_b.front(), 0x11);
    EXPECT_EQ(c.reserved_b.back(), 0x22);
    EXPECT_EQ(c.received, (CallTime{13, 12, 2026, 5, 2, 30}));
    EXPECT_EQ(c.transmitted, (CallTime{13, 12, 2026, 4, 1, 59}));

    // Encoding must match every byte, including the reserved markers, so fields the decoder does
    // not interpret must be carried through unchanged.
    std::uint8_t again[kCallSize];
    encode_call(c, again);
    EXPECT_EQ(0, std::memcmp(again, raw.b, kCallSize));
}

TEST(SkuaCall, HostileBytesDecodeSafely) {
    RawRecord raw = distress_ack_fixture();
    // A length of 200 must be cut to kMmsiChars; the distress MMSI read from the next field
    // staying kNotEntered shows the decoder did not run into it.
    raw.u8(23, 200);   // address length far beyond its field
    raw.u8(87, 200);   // telephone number likewise
    const SkuaCall c = decode_call(raw.b);
    EXPECT_EQ(c.address.size(), kMmsiChars);
    EXPECT_EQ(c.distress_mmsi, kNotEntered) << "the next field is untouched";
    EXPECT_EQ(c.telephone.size(), kTelephoneChars);

    struct Case { int category, type; bool receivable; };
    // Categories 0 and 9 and types 0 and 7 are refused, while 1/1 and 5/6 are accepted; the
    // clamped lengths set above stay in raw during this loop.
    for (const Case& k : {Case{0, 2, false}, Case{9, 2, false}, Case{1, 7, false}, Case{1, 0, false},
                          Case{1, 1, true}, Case{5, 6, true}}) {
        raw.u8(0, k.category);
        raw.u8(1, k.type);
        EXPECT_EQ(is_receivable(raw.b), k.receivable) << k.category << "/" << k.type;
    }

    NatureTables natures;
    EXPECT_EQ(natures.long_name(200), "unknown");
    EXPECT_EQ(natures.short_name(0), "unknown");
    EXPECT_EQ(natures.display_name(kNoNature), "unknown");
}

TEST(SkuaPosition, ShownZeroPaddedOrAsNoPosition) {
    // Zero padding: latitude 4 degrees 3 minutes gives "04:03", longitude 5 gives "005" and 9:05
    // gives "09:05".
    const Position good{5, 25, 'S', 4, 3, 'W', 9, 5};
    EXPECT_EQ(format_position(good), "04:03S 005:25W 09:05");
    struct Case { const char* what; std::function<void(Position&)> spoil; };
    const Case cases[] = {
        {"hour 99", [](Position& p) { p.hour = kNoPositionHour; }},
        {"latitude 999", [](Position& p) { p.lat_degrees = 999; }},
        {"longitude 181", [](Position& p) { p.lon_degrees = 181; }},
        {"minutes 60", [](Position& p) { p.lat_minutes = 60; }},
        {"hemisphere X", [](Position& p) { p.lat_hemisphere = 'X'; }},
        {"longitude hemisphere N", [](Position& p) { p.lon_hemisphere = 'N'; }},
    };
    // Spoiling any single field, such as hour kNoPositionHour, degrees out of range, minutes 60,
    // an unknown hemisphere or N on the longitude, turns the whole text into "no position".
    for (const Case& c : cases) {
        Position p = good;
        c.spoil(p);
        EXPECT_EQ(format_position(p), "no position") << c.what;
    }
}

TEST(SkuaCall, ComposedAndInjectedFormsReadAlike) {
    const auto call = [](int category, int type, int subtype, int answer = 0) {
        SkuaCall c;
        c.category = std::uint8_t(category);
        c.type = std::uint8_t(type);
        c.subtype = std::uint8_t(subtype);
        c.answer = std::uint8_t(answer);
        return c;
    };
    struct Case { const char* what; SkuaCall composed, injected; Kind kind; };
    // A distress alert composed as type 6 and injected as type 3 must both be DistressAlert; able
    // is 1/5/1 when composed but 1/2/1 with answer 1 when injected.
    const Case cases[] = {
        {"distress alert", call(5, 6, 1), call(5, 3, 1), {CallKind::DistressAlert}},
        {"distress ackn", call(5, 6, 101, 1), call(5, 3, 101, 1), {CallKind::DistressAcknowledgement}},
        {"relay ackn", call(5, 6, 102, 1), call(5, 6, 102, 1), {CallKind::RelayAcknowledgement}},
        {"able", call(1, 5, 1), call(1, 2, 1, 1), {CallKind::Able}},
        {"unable", call(3, 5, 2), call(3, 2, 2, 1), {CallKind::Unable}},
        {"relay all", call(5, 4, 7), call(5, 4, 7), {CallKind::RelayAll}},
        {"relay selective", call(5, 4, 8), call(5, 4, 8), {CallKind::RelaySelective}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call_kind(c.composed), c.kind) << c.what;
        EXPECT_EQ(call_kind(c.injected), c.kind) << c.what;
    }

    struct Plain { SkuaCall call; Kind kind; };
    // Polling is the only row whose kind carries the second flag; special subtype 9 and type 7
    // both fall to Unknown.
    const Plain plain[] = {
        {call(1, 1, 0), {CallKind::Dialphone}},
        {call(1, 2, 0), {CallKind::Selective}},
        {call(4, 3, 0), {CallKind::AllShips}},
        {call(1, 4, 1), {CallKind::Group}},
        {call(1, 4, 3, 1), {CallKind::Polling, true}},
        {call(4, 4, 5), {CallKind::MedicalTransport}},
        {call(3, 4, 6), {CallKind::NeutralCraft}},
        {call(1, 4, 9), {CallKind::Unknown}},
        {call(1, 7, 1), {CallKind::Unknown}},
    };
    for (const Plain& p : plain) EXPECT_EQ(call_kind(p.call), p.kind) << int(p.call.type) << "/" << int(p.call.subtype);
}

// The old table has 10 natures with EPIRB at 10; switching the same object to the new version
// gives 12, puts piracy at 10 and moves EPIRB to 12, and display names keep their leading spaces.
TEST(SkuaTables, NaturesFollowTheControllerVersion) {
    NatureTables natures(kOldVersion);
    EXPECT_EQ(natures.count(), 10);
    EXPECT_EQ(natures.long_name(10), "EPIRB emission");
    EXPECT_EQ(natures.short_name(10), "EPIRB");
    EXPECT_EQ(natures.long_name(11), "unknown");

    natures.set_controller_version(kNewVersion);
    EXPECT_EQ(natures.count(), 12);
    EXPECT_EQ(natures.long_name(10), "piracy or robbery");
    EXPECT_EQ(natures.display_name(11), " over board");
    EXPECT_EQ(natures.short_name(12), "EPIRB");
    EXPECT_EQ(natures.display_name(8), "   disabled");
}

// Each table is probed at a code inside its range and at codes just outside it; months run from 1,
// so 13 and -1 both give "unknown".
TEST(SkuaTables, EntriesAtTheirCodesAndUnknownOutside) {
    struct Case { const char* table; std::function<QString(int)> look; int code; const char* text; };
    const Case cases[] = {
        {"category", category_name, 5, "distress"},
        {"category", category_name, 0, "unknown"},
        {"category", category_name, 6, "unknown"},
        {"call type", call_type_name, 4, "special calls"},
        {"special", special_call_name, 8, "distress relay sel"},
        {"short", short_call_name, 1, "dialphone"},
        {"short", short_call_name, 16, "posn ackn"},
        {"short", short_call_name, 17, "unknown"},
        {"communication", communication_type_name, 0, "no information"},
        {"communication", communication_type_name, 10, "main communication"},
        {"communication", communication_type_name, 11, "unknown"},
        {"information", information_name, 3, "V21      300 bps dup"},
        {"information", information_name, 10, "V32     9600 bps dup"},
        {"information", information_name, 255, "unknown"},
        {"reason", reason_name, 0, "no reason given"},
        {"reason", reason_name, 5, "unknown"},
        {"answer", answer_name, 3, "Distress ackn."},
        {"month", month_name, 5, "mai"},
        {"month", month_name, 10, "okt"},
        {"month", month_name, 13, "unknown"},
        {"month", month_name, -1, "unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.look(c.code), c.text) << c.table << " " << c.code;
}
