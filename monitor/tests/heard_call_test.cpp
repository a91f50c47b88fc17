/*
 * Tests decode_record, which turns one record of a given trainer family into a heard call (sender,
 * addressee, kind, category, channel, nature, position and role), or into nothing when the bytes
 * break that family's rules. A table of hand-built records checks each family's own wording and
 * position format. A second table of hostile records must all be refused. A seeded random run
 * feeds thousands of records per family and checks that any record it accepts stays within its
 * field sizes. Each record's size is checked against record_size first.
 */
#include "device/heard_call.h"
#include "record_bytes.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace navlo::monitor;
using namespace navlo::monitor::testing;

namespace {

// One decoding case: the record, and every text field expected from it as UTF-8, plus the role.
struct Expected {
    const char* what;
    Family family;
    QByteArray record;
    const char* sender;
    const char* addressee;
    const char* kind;
    const char* category;
    const char* channel;
    const char* nature;
    const char* position;
    Role role;
};

// Starts from an ordinary gannet call and overwrites bytes past its header with the alert's
// values. vhf_distress_ack writes the same offsets with shorter numbers, and its expected position
// shows whole minutes instead of three decimals.
QByteArray gannet_distress() {
    RecordBytes r = dsc_call(116, "", "211000003", 1, 4);
    r.u8(36, 3).i32(40 + 16, 12).i32(40 + 20, 30).i32(40 + 24, 5412510).text(40 + 28, "N");
    r.i32(40 + 32, 525340).text(40 + 36, "E");
    return r;
}

QByteArray vhf_distress_ack() {
    RecordBytes r = dsc_call(100, "", "211000004", 7, 4, 16, 1, "211000003");
    r.u8(36, 2).i32(40 + 16, 12).i32(40 + 20, 30).i32(40 + 24, 5412).text(40 + 28, "N").i32(40 + 32, 525).text(40 + 36, "E");
    return r;
}

QByteArray auklet_distress() {
    RecordBytes r = auklet_call("", "211000005", 1, 4, 16, 0, "211000005");
    r.u8(36, 11).i32(40 + 16, 9).i32(40 + 20, 5).i32(40 + 24, 5412).i32(40 + 28, 5000).text(40 + 32, "N");
    r.i32(40 + 36, 525).i32(40 + 40, 3400).text(40 + 44, "E");
    return r;
}

QByteArray skua_distress() {
    RecordBytes r = skua_call(5, 6, 1, "all ships", "211000006", 255, "211000006", 3);
    r.u16(7, 5).u16(9, 25).u8(11, 'N').u16(12, 54).u16(14, 12).u8(16, 'E').u16(17, 12).u16(19, 30);
    return r;
}

// The same kind of call reads differently per family: "Individual" against skua's lowercase
// "selective call". A distress alert is addressed to "All Ships", and a VHF group call to "Gruppe"
// followed by the number.
TEST(HeardCall, EachFamilyInItsOwnWords) {
    const Expected cases[] = {
        {"gannet individual", Family::Gannet, dsc_call(116, "211000002", "211000001", 2, 1, 72), "211000001",
         "211000002", "Individual", "Routine", "72", "", "", Role::Call},
        {"gannet individual ack", Family::Gannet, dsc_call(116, "211000001", "211000002", 2, 1, 72, 1), "211000002",
         "211000001", "Individual acknowledge", "Routine", "72", "", "", Role::Answer},
        {"gannet distress alert", Family::Gannet, gannet_distress(), "211000003", "All Ships", "Distress", "Distress",
         "", "Flooding", "54°12.510'N 005°25.340'E", Role::DistressAlert},
        {"gannet position reply as type 8", Family::Gannet, dsc_call(116, "211000001", "211000002", 8, 1, 0, 1),
         "211000002", "211000001", "Position Reply acknowledge", "Routine", "", "", "", Role::Answer},
        {"vhf group call", Family::Vhf, dsc_call(100, "021100000", "211000004", 3, 2, 6), "211000004",
         "Gruppe 021100000", "Group", "Safety", "6", "", "", Role::Call},
        {"vhf distress acknowledgement", Family::Vhf, vhf_distress_ack(), "211000004", "All Ships",
         "Distress acknowledge", "Distress", "16", "Fire,Explosion", "54°12'N 005°25'E", Role::DistressAnswer},
        {"auklet intership channel", Family::Auklet, auklet_call("002111000", "211000005", 2, 1, 108), "211000005",
         "002111000", "Individual", "Routine", "8", "", "", Role::Call},
        {"auklet distress alert", Family::Auklet, auklet_distress(), "211000005", "All Ships", "Distress", "Distress",
         "16", "Man Overboard", "54°12.5000'N 005°25.3400'E", Role::DistressAlert},
        {"auklet distress cancel", Family::Auklet, RecordBytes(auklet_call("", "211000005", 1, 4, 16, 1, "211000005")).u8(36, 1),
         "211000005", "All Ships", "Distress Cancel", "Distress", "16", "Undesignated", "", Role::DistressAnswer},
        {"skua selective call", Family::Skua, skua_call(1, 2, 0, "211000001", "211000006", 6), "211000006",
         "211000001", "selective call", "routine", "6", "", "", Role::Call},
        {"skua able to comply", Family::Skua, skua_call(1, 5, 1, "211000006", "211000001", 6), "211000001",
         "211000006", "selcall ackn able", "routine", "6", "", "", Role::Answer},
        {"skua distress alert", Family::Skua, skua_distress(), "211000006", "All Ships", "distress call", "distress",
         "", "flooding", "54:12N 005:25E 12:30", Role::DistressAlert},
    };
    // The size check comes first because decode_record gets only a raw pointer and reads a whole
    // record of that family.
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.what);
        ASSERT_EQ(e.record.size(), record_size(e.family));
        const auto h = decode_record(e.family, e.record.constData());
        ASSERT_TRUE(h.has_value());
        EXPECT_EQ(h->sender, QString::fromUtf8(e.sender));
        EXPECT_EQ(h->addressee, QString::fromUtf8(e.addressee));
        EXPECT_EQ(h->kind, QString::fromUtf8(e.kind));
        EXPECT_EQ(h->category, QString::fromUtf8(e.category));
        EXPECT_EQ(h->channel, QString::fromUtf8(e.channel));
        EXPECT_EQ(h->nature, QString::fromUtf8(e.nature));
        EXPECT_EQ(h->position, QString::fromUtf8(e.position));
        EXPECT_EQ(h->role, e.role);
    }
}

// Covers all-zero and all-0xff records, length bytes larger than their fields, and type, category
// or format values outside what a family allows; none of them may give a call.
TEST(HeardCall, HostileRecordsAreRefused) {
    struct Hostile {
        const char* what;
        Family family;
        QByteArray record;
    };
    const Hostile cases[] = {
        {"gannet all zero", Family::Gannet, QByteArray(116, '\0')},
        {"gannet all 0xff", Family::Gannet, QByteArray(116, '\xff')},
        {"gannet sender longer than its field", Family::Gannet, RecordBytes(dsc_call(116, "", "1", 2, 1)).u8(20, 200)},
        {"gannet type 12", Family::Gannet, dsc_call(116, "211000002", "211000001", 12, 1)},
        {"vhf category 5", Family::Vhf, dsc_call(100, "211000002", "211000001", 2, 5)},
        {"vhf hemisphere length 9", Family::Vhf, RecordBytes(dsc_call(100, "", "1", 2, 1)).u8(40 + 28, 9)},
        {"auklet all 0xff", Family::Auklet, QByteArray(136, '\xff')},
        {"auklet format 9", Family::Auklet, auklet_call("", "211000005", 9, 1)},
        {"auklet date text too long", Family::Auklet, RecordBytes(auklet_call("", "1", 2, 1)).u8(40, 13)},
        {"auklet E/W length 2", Family::Auklet, RecordBytes(auklet_call("", "1", 2, 1)).u8(40 + 44, 2)},
        {"skua empty list entry", Family::Skua, QByteArray(136, '\0')},
        {"skua type 7", Family::Skua, skua_call(1, 7, 0, "211000001", "211000006")},
        {"skua telephone length 13", Family::Skua, RecordBytes(skua_call(1, 1, 0, "211000001", "2")).u8(87, 13)},
    };
    for (const Hostile& h : cases) {
        SCOPED_TRACE(h.what);
        ASSERT_EQ(h.record.size(), record_size(h.family));
        EXPECT_FALSE(decode_record(h.family, h.record.constData()).has_value());
    }
}

// The fixed seed makes any failure repeat. For every accepted record the sender and addressee
// number stay within 9 characters and the kind is never empty.
TEST(HeardCall, RandomBytesNeverCrashAndStayWithinTheirFields) {
    QRandomGenerator random(35);
    for (Family f : kFamilies)
        for (int i = 0; i < 3000; ++i) {
            QByteArray record(record_size(f), '\0');
            for (char& c : record) c = char(random.bounded(256));
            if (const auto h = decode_record(f, record.constData())) {
                EXPECT_LE(h->sender.size(), 9);
                EXPECT_LE(h->addressee_mmsi.size(), 9);
                EXPECT_FALSE(h->kind.isEmpty());
            }
        }
}

}  // namespace
