/*
 * Tests the fixed-size binary log entry and the call logs built from it. A hand-laid byte record
 * checks decoding field by field and must come back identical from the encoder. Corrupt bytes
 * check length clamping and the fallback text for unknown codes. File tests check that only whole
 * records load, that a save–load–save round trip is byte-exact, and that push_newest shifts the
 * log.
 */
#include "device/auklet_records.h"
#include "device/call_logs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

using namespace navlo::auklet;

namespace {

// A log entry laid out by hand from the byte table, not by the encoder.
QByteArray hand_made_entry() {
    // Starting from zeros lets the encoder comparison prove that every unused byte is written as
    // zero.
    QByteArray b(AukletLogEntry::kSize, '\0');
    // A string field is a length byte followed by the characters. Each ID gets a 10-byte slot: 1
    // length byte plus 9 digits.
    auto put = [&b](int at, const char* s) {
        b[at] = char(std::strlen(s));
        std::memcpy(b.data() + at + 1, s, std::strlen(s));
    };
    // Numbers are 32-bit little-endian, lowest byte first. The char conversion keeps only the low
    // 8 bits of each shift.
    auto put_i32 = [&b](int at, std::int32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = char(std::uint32_t(v) >> (8 * i));
    };
    put(0, "211123450");     // to
    put(10, "211999990");    // distress ID
    put(20, "211555550");    // self ID
    b[30] = 1;               // format: distress alert
    b[31] = 4;               // category
    b[32] = 16;              // channel
    b[33] = 0;               // ack
    b[34] = 1;               // comply
    b[35] = 3;               // reason
    b[36] = 7;               // nature
    // The position block starts at 40. The 12-character date-time takes 13 bytes, padded to 16.
    // Hour, minute, latitude and its fraction follow as 32-bit values at 56, 60, 64 and 68, with
    // the hemisphere letter at 72. Longitude and its fraction are at 76 and 80, and the other
    // hemisphere letter is at 84.
    put(40, "202606011230"); // position: date and time
    put_i32(40 + 16, 12);
    put_i32(40 + 20, 30);
    put_i32(40 + 24, 5412);
    put_i32(40 + 28, 1234);
    put(40 + 32, "N");
    put_i32(40 + 36, 725);
    put_i32(40 + 40, 5678);
    put(40 + 44, "E");
    b[136] = 0;              // unread
    put(137, "1230");
    return b;
}

const std::uint8_t* bytes(const QByteArray& b) { return reinterpret_cast<const std::uint8_t*>(b.constData()); }

// Every field varies with i, so shifted or swapped entries compare unequal. The 6-digit self_id is
// padded with zeros.
AukletLogEntry sample_entry(int i) {
    AukletLogEntry e;
    e.call.to = QStringLiteral("2110000%1").arg(i % 100, 2, 10, QChar('0'));
    e.call.self_id = QStringLiteral("211%1").arg(i * 7919 % 1000000, 6, 10, QChar('0'));
    e.call.format = 1 + i % 8;
    e.call.category = 1 + i % 4;
    // The transmitted log uses i up to 149, so the channel reaches at most 249 and still fits the
    // single channel byte.
    e.call.channel = 100 + i;
    e.call.ack = i % 2;
    e.call.comply = (i / 2) % 2;
    e.call.reason = i % 11;
    e.call.nature = 1 + i % 11;
    e.call.pos.lat = 5400 + i;
    e.call.pos.lat_fraction = 9999 - i;
    e.call.pos.hour = i % 24;
    e.call.pos.ns = i % 3 ? QStringLiteral("N") : QStringLiteral("S");
    e.read = i % 2;
    // Every fifth entry has the dash text "----" in place of a time, so non-digit times round-trip
    // too.
    e.time = i % 5 ? QStringLiteral("%1").arg(1000 + i) : QStringLiteral("----");
    return e;
}

// ASSERT_TRUE here only returns from write_file. The calling test goes on and fails at its own
// checks.
void write_file(const QString& path, const QByteArray& b) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

QByteArray read_file(const QString& path) {
    QFile f(path);
    // A missing or unreadable file gives an empty array, which never equals a saved log.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(AukletRecords, HandMadeEntryDecodesFieldByField) {
    const AukletLogEntry e = AukletLogEntry::decode(bytes(hand_made_entry()));
    EXPECT_EQ(e.call.to, "211123450");
    EXPECT_EQ(e.call.distress_id, "211999990");
    EXPECT_EQ(e.call.self_id, "211555550");
    EXPECT_EQ(e.call.format, 1);
    EXPECT_EQ(e.call.category, 4);
    EXPECT_EQ(e.call.channel, 16);
    EXPECT_EQ(e.call.ack, 0);
    EXPECT_EQ(e.call.comply, 1);
    EXPECT_EQ(e.call.reason, 3);
    EXPECT_EQ(e.call.nature, 7);
    EXPECT_EQ(e.call.pos.datetime, "202606011230");
    EXPECT_EQ(e.call.pos.hour, 12);
    EXPECT_EQ(e.call.pos.minute, 30);
    EXPECT_EQ(e.call.pos.lat, 5412);
    EXPECT_EQ(e.call.pos.lat_fraction, 1234);
    EXPECT_EQ(e.call.pos.ns, "N");
    EXPECT_EQ(e.call.pos.lon, 725);
    EXPECT_EQ(e.call.pos.lon_fraction, 5678);
    EXPECT_EQ(e.call.pos.ew, "E");
    EXPECT_EQ(e.read, 0);
    EXPECT_EQ(e.time, "1230");
    // And our encoder lays it out the same way, unused bytes zero.
    QByteArray again(AukletLogEntry::kSize, '\x55');
    e.encode(reinterpret_cast<std::uint8_t*>(again.data()));
    EXPECT_EQ(again, hand_made_entry());
}

TEST(AukletRecords, HostileEntryDecodesSafely) {
    QByteArray b = hand_made_entry();
    // The length byte claims 200 characters. Decoding must stop at the 9 characters of the slot,
    // and byte 137 likewise at the 4 characters of the time.
    b[0] = char(200);   // length byte far beyond the 9 characters of the field
    b[137] = char(255);
    b[30] = 0;          // format outside every list
    b[31] = 99;         // category
    b[35] = char(200);  // reason
    b[36] = 12;         // nature
    const AukletLogEntry e = AukletLogEntry::decode(bytes(b));
    EXPECT_EQ(e.call.to.size(), 9);
    EXPECT_EQ(e.call.distress_id, "211999990");   // the next field is not touched
    EXPECT_EQ(e.time.size(), 4);
    EXPECT_EQ(category_text(e.call.category), kUnknownCode);
    EXPECT_EQ(reason_text(e.call.reason), kUnknownCode);
    EXPECT_EQ(nature_text(e.call.nature), kUnknownCode);
    EXPECT_EQ(call_type_text(e.call.format), kUnknownCode);
    EXPECT_EQ(received_call_text(e.call.format), kUnknownCode);
    EXPECT_EQ(transmitted_title(e.call.format, false), kUnknownCode);
}

TEST(AukletRecords, CodeListsAtTheirEdges) {
    struct Case {
        QString (*text)(int);
        int code;
        const char* expected;
    };
    // Each row passes one code to one text function. 0 and one past the last valid code give "?".
    // For reason, 0 gives an empty text instead of "?".
    const Case cases[] = {
        {category_text, 1, "Routine"},       {category_text, 4, "Distress"},      {category_text, 0, "?"},
        {category_text, 5, "?"},             {nature_text, 1, "Undesignated"},    {nature_text, 11, "Man Overboard"},
        {nature_text, 0, "?"},               {reason_text, 0, ""},                {reason_text, 10, "Mode unable"},
        {reason_text, 11, "?"},              {comply_text, 0, "unable"},          {comply_text, 1, "able"},
        {comply_text, 2, "?"},               {call_type_text, 8, "Test"},         {call_type_text, 9, "?"},
        {received_call_text, 2, "INDIVIDUAL CALL"}, {received_call_text, -1, "?"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text(c.code), c.expected) << c.code;
    EXPECT_EQ(transmitted_title(2, true), "INDIVIDUAL ACK");
    EXPECT_EQ(transmitted_title(4, false), "ALL SHIPS CALL");
    EXPECT_EQ(transmitted_title(8, false), "TEST CALL");
}

TEST(AukletCallLogs, FileSizesLoadWholeRecordsOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("OTHER1.RX"));
    const QByteArray entry = hand_made_entry();

    // 50 and a half entries: 50 load, the half is ignored.
    QByteArray full;
    for (int i = 0; i < 50; ++i) full += entry;
    // entry.left(72) is a partial record. It must be ignored, not decoded from half its bytes.
    write_file(path, full + entry.left(72));
    CallLog log = load_call_log(path);
    EXPECT_EQ(log[49].call.self_id, "211555550");

    // Two and a half: the first two are filled, the rest cleared.
    write_file(path, entry + entry + entry.left(100));
    log = load_call_log(path);
    EXPECT_EQ(log[1].call.self_id, "211555550");
    // A cleared entry has an empty address and is marked read (read = 1).
    EXPECT_EQ(log[2], AukletLogEntry::cleared());
    EXPECT_TRUE(log[2].call.to.isEmpty());
    EXPECT_EQ(log[2].read, 1);

    // No file: every entry cleared.
    log = load_call_log(dir.filePath(QStringLiteral("missing.RX")));
    EXPECT_EQ(log[0], AukletLogEntry::cleared());
}

TEST(AukletCallLogs, FullLogSurvivesLoadAndSaveByteForByte) {
    QTemporaryDir dir;
    CallLogs logs;
    for (int i = 0; i < kLogEntries; ++i) {
        logs.distress[i] = sample_entry(i);
        logs.received[i] = sample_entry(i + 50);
        logs.transmitted[i] = sample_entry(i + 100);
    }
    ASSERT_TRUE(save_call_logs(dir.path() + '/', QChar('2'), logs));
    const QByteArray first = read_file(dir.filePath(QStringLiteral("OTHER2.TX")));
    // Each file holds exactly kLogEntries whole records.
    ASSERT_EQ(first.size(), kLogEntries * AukletLogEntry::kSize);

    const CallLogs loaded = load_call_logs(dir.path() + '/', QChar('2'));
    EXPECT_EQ(loaded.transmitted, logs.transmitted);
    EXPECT_EQ(loaded.distress, logs.distress);
    QTemporaryDir again;
    ASSERT_TRUE(save_call_logs(again.path() + '/', QChar('2'), loaded));
    // The second save of the loaded logs must reproduce all three files byte for byte. This also
    // covers the received log, which is not compared as a structure.
    for (const char* name : {"DISTR2.RX", "OTHER2.RX", "OTHER2.TX"})
        EXPECT_EQ(read_file(again.filePath(QString::fromLatin1(name))), read_file(dir.filePath(QString::fromLatin1(name))))
            << name;
}

TEST(AukletCallLogs, NewestEntryGoesFirstAndTheOldestIsDropped) {
    CallLog log;
    for (int i = 0; i < kLogEntries; ++i) log[i] = sample_entry(i);
    // Pushing onto a full log of 50 moves every entry down one place and drops sample_entry(49).
    push_newest(log, sample_entry(99));
    EXPECT_EQ(log[0], sample_entry(99));
    EXPECT_EQ(log[1], sample_entry(0));
    EXPECT_EQ(log[49], sample_entry(48));
}
