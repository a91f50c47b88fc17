/*
 * Checks the byte layout of the encoded device state, how decode_state treats out-of-range bytes,
 * the newest-first call lists, and how StateFile names, loads and saves its file. Most tests
 * encode default_state for a fixed date with encode_state and read single fields back at fixed
 * offsets with small little-endian readers, so any moved or resized field shows up here. The
 * StateFile tests work in a temporary directory. They check that a file of the wrong size is left
 * untouched and that a save cut short by a file-size limit keeps the previous contents.
 */
#include "device/device_state.h"
#include "device/skua_tables.h"
#include "device/state_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace navlo::skua;

namespace {

// A December date. UtcDifferenceFollowsTheStartMonth shows that starts from October to March give
// a UTC difference of -1.
const QDate kWinter(2026, 12, 13);

// The cast through uint8_t makes bytes above 127 read as 128 to 255 rather than as negative chars.
int u8(const QByteArray& b, int at) { return std::uint8_t(b[at]); }
// Low byte first, so the default 9600 at offset 0 is stored as 0x80 then 0x25.
int u16(const QByteArray& b, int at) { return u8(b, at) | (u8(b, at + 1) << 8); }
// Joins two 16-bit halves and casts back to signed, so a stored -1 reads as -1.
std::int32_t i32(const QByteArray& b, int at) {
    return std::int32_t(std::uint32_t(u16(b, at)) | (std::uint32_t(u16(b, at + 2)) << 16));
}

QByteArray read_all(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives an empty array, which then differs from any encoded
    // state.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write_all(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A fatal assertion in a void helper returns only from the helper; the test goes on and fails
    // at its later comparisons.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(SkuaDeviceState, DefaultsAtTheirOffsets) {
    const QByteArray b = encode_state(default_state(kWinter));
    // Every later check indexes into the full fixed size, so a short array stops the test here.
    ASSERT_EQ(b.size(), kStateSize);
    EXPECT_EQ(u16(b, 0), 9600);
    EXPECT_EQ(u8(b, 2), 50);
    EXPECT_EQ(u8(b, 3), 0);
    EXPECT_EQ(u8(b, 4), 0);
    EXPECT_EQ(u8(b, 5), 25);
    EXPECT_EQ(u8(b, 6), 1);
    EXPECT_EQ(u8(b, 7), 1);
    EXPECT_EQ(u16(b, 8), 1400);
    EXPECT_EQ(u8(b, 10), 200);
    EXPECT_EQ(u8(b, 11), 71);
    EXPECT_EQ(u8(b, 12), 16);
    EXPECT_EQ(b.mid(14, 3), QByteArray(3, '\0'));
    EXPECT_EQ(u8(b, 17), 1);
    EXPECT_EQ(b.mid(18, 2), QByteArray(2, '\0'));
    EXPECT_EQ(b.mid(20, 3), QByteArray("\x28\0\0", 3));
    EXPECT_EQ(u8(b, 23), 2);
    EXPECT_EQ(u16(b, 24 + 10), 99) << "no own position";
    // Text fields carry a leading length byte: the default own number is length 9 followed by nine
    // digits, filling offsets 38 to 47.
    EXPECT_EQ(b.mid(38, 10), QByteArray("\x09" "211162410"));
    EXPECT_EQ(b.mid(48, 3), QByteArray(3, '\0'));
    EXPECT_EQ(b.mid(51, 17), QByteArray(1, 16) + QByteArray(16, ' '));
    // Group slots are 10 bytes each from 1226. Slot 24 starts at 1466 and ends at 1476, which is
    // where the first call list starts.
    EXPECT_EQ(b.mid(1226 + 24 * 10, 10), QByteArray(1, 9) + QByteArray(9, ' ')) << "last group slot";

    // The four call-list starts lie 680, 1360 and 2720 bytes apart, which is 5, 10 and 20 records
    // of 136 bytes. The fourth list plus 20 such records ends at 8956, where the frequency block
    // starts.
    struct List { int at, entries; };
    for (const List& l : {List{1476, 5}, List{2156, 10}, List{3516, 20}, List{6236, 20}})
        for (int i = 0; i < l.entries; ++i) {
            // ASSERT stops a shifted layout at the first bad record instead of reporting dozens of
            // failures.
            ASSERT_EQ(u8(b, l.at + i * kCallSize), 0) << l.at << " #" << i;
            ASSERT_EQ(u8(b, l.at + i * kCallSize + 5), 1) << l.at << " #" << i;
        }

    // There are 34 pairs of two i32 values, 8 bytes per pair, starting at f+6. The last pair ends
    // at f+6+272 = f+278, where the six single bytes start.
    const int f = 8956;
    EXPECT_EQ(b.mid(f, 6), QByteArray(6, '\0'));
    EXPECT_EQ(i32(b, f + 6), 4585);
    EXPECT_EQ(i32(b, f + 10), 4555);
    EXPECT_EQ(i32(b, f + 6 + 8 * 32), 252095) << "33rd pair";
    EXPECT_EQ(i32(b, f + 6 + 8 * 33), 5000) << "34th pair";
    EXPECT_EQ(i32(b, f + 10 + 8 * 33), 5000);
    EXPECT_EQ(b.mid(f + 278, 6), QByteArray("\x02\x05\x09\x0d\x11\x15"));
    EXPECT_EQ(u8(b, f + 284), 1);
    EXPECT_EQ(u8(b, f + 285), 4);
    // take_frequencies copies these into a call: the byte at f+285 and the low 16 bits of the
    // values at f+286 and f+290 reappear at call bytes 54, 55 and 59 below.
    EXPECT_EQ(i32(b, f + 286), 23450);
    EXPECT_EQ(i32(b, f + 290), 34565);
    // The block ends at f+302 = 9258. Byte 9259 is controller_version, as the out-of-range cases
    // show.
    EXPECT_EQ(b.mid(f + 294, 8), QByteArray(8, '\0'));
    EXPECT_EQ(u8(b, 9258), 0);
    EXPECT_EQ(u8(b, 9259), 1);
    EXPECT_EQ(u8(b, 9260), 0);
}

TEST(SkuaDeviceState, UtcDifferenceFollowsTheStartMonth) {
    struct Case { QDate start; int difference; };
    // The boundary dates show that the difference is -2 exactly for starts from April to
    // September.
    for (const Case& c : {Case{{2026, 3, 31}, -1}, Case{{2026, 4, 1}, -2}, Case{{2026, 9, 30}, -2},
                          Case{{2026, 10, 1}, -1}}) {
        EXPECT_EQ(default_state(c.start).utc_difference, c.difference) << c.start.toString().toStdString();
        // Byte 13 is a signed byte; the int8_t cast makes 0xFF read as -1.
        EXPECT_EQ(std::int8_t(encode_state(default_state(c.start))[13]), c.difference);
    }
}

TEST(SkuaDeviceState, RoundTripsAndSettingsOutOfRangeTakeTheirDefaults) {
    DeviceState s = default_state(kWinter);
    s.own_mmsi = "211000111";
    s.channel_handling = 4;
    s.language = 1;
    s.controller_version = 0;
    s.tone_pitch = 3000;
    s.groups[24] = "042111111";
    s.received_distress[19].category = 5;
    s.frequencies.pairs[33] = {-1, 7};
    s.unused_20 = {1, 2, 3};
    // Fields are changed in several regions, up to the last group slot, the last distress record
    // and a negative value in the last frequency pair.
    EXPECT_EQ(decode_state(encode_state(s), kWinter), s);

    struct Case { int at; int value; std::function<int(const DeviceState&)> field; int expected; };
    // Each case writes one byte of an encoded default state. A rejected value leaves its field at
    // the default: channel handling 0 and 5, language 3, controller version 2. The round trip
    // above shows that 4, 1 and 0 are kept. A length byte of 200 still yields a 9-character
    // number.
    const Case cases[] = {
        {17, 0, [](const DeviceState& d) { return d.channel_handling; }, 1},
        {17, 5, [](const DeviceState& d) { return d.channel_handling; }, 1},
        {23, 3, [](const DeviceState& d) { return d.language; }, 2},
        {9259, 2, [](const DeviceState& d) { return d.controller_version; }, 1},
        {8, 49, [](const DeviceState& d) { return d.tone_pitch; }, 1400},
        {8, 50, [](const DeviceState& d) { return d.tone_pitch; }, 50},
        {38, 200, [](const DeviceState& d) { return int(d.own_mmsi.size()); }, 9},
    };
    for (const Case& c : cases) {
        QByteArray b = encode_state(default_state(kWinter));
        b[c.at] = char(c.value);
        // Clearing the high byte of the 16-bit tone pitch makes the written byte the whole value.
        // So 49 is rejected and becomes 1400, while 50 is kept.
        if (c.at == 8) b[9] = 0;
        EXPECT_EQ(c.field(decode_state(b, kWinter)), c.expected) << "byte " << c.at << " = " << c.value;
    }
}

TEST(SkuaDeviceState, ListsShiftNewestFirstAndCallsTakeTheFrequencies) {
    DeviceState s = default_state(kWinter);
    for (int i = 1; i <= 6; ++i) {
        SkuaCall c;
        c.category = 1;
        c.working_channel = std::uint8_t(i);
        // push_newest puts each record at index 0, so after six pushes indices 0 to 4 hold
        // channels 6 down to 2.
        push_newest(s.transmitted, c);
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.transmitted[i].working_channel, 6 - i);

    SkuaCall composed;
    take_frequencies(composed, s.frequencies);
    std::uint8_t b[kCallSize];
    encode_call(composed, b);
    EXPECT_EQ(b[54], 4);
    EXPECT_EQ(b[55] | (b[56] << 8), 23450);
    EXPECT_EQ(b[59] | (b[60] << 8), 34565);
}

TEST(SkuaStateFile, NameFromTheCommandLine) {
    const QString folder = "/home/kurs/.config/Navlo/";
    struct Case { QStringList parameters; QString path; };
    // /STATION= needs exactly three characters, in any letter case, and then names
    // DSC_Skua<station>.DAT. /SD= works only in upper case with a non-empty value, and then its
    // value is the path. When both are given, the earlier one decides. Anything else gives
    // SKUA.DAT in the folder.
    const Case cases[] = {
        {{}, folder + "SKUA.DAT"},
        {{"/STATION=AB"}, folder + "SKUA.DAT"},
        {{"/STATION=ABCD"}, folder + "SKUA.DAT"},
        {{"/STATION=ABC"}, folder + "DSC_SkuaABC.DAT"},
        {{"/I=/tmp/x", "/station=XYZ"}, folder + "DSC_SkuaXYZ.DAT"},
        {{"/SD=/tmp/kurs/zustand.dat", "/STATION=ABC"}, "/tmp/kurs/zustand.dat"},
        {{"/SD="}, folder + "SKUA.DAT"},
        {{"/sd=/tmp/kurs/zustand.dat"}, folder + "SKUA.DAT"},
        {{"/STATION=ABC", "/SD=/tmp/kurs/zustand.dat"}, folder + "DSC_SkuaABC.DAT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(state_file_path(c.parameters, folder), c.path) << c.parameters.join(' ').toStdString();
}

TEST(SkuaStateFile, OnlyOneWholeRecordIsLoadedAndForeignFilesAreNeverOverwritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("SKUA.DAT");
    DeviceState stored = default_state(kWinter);
    stored.own_mmsi = "211999888";

    StateFile missing(path);
    // A missing file loads as the defaults for the date, and save then creates it holding exactly
    // the encoded state.
    EXPECT_EQ(missing.load(kWinter), default_state(kWinter));
    ASSERT_TRUE(missing.save(stored).ok);
    EXPECT_EQ(read_all(path), encode_state(stored));

    StateFile good(path);
    EXPECT_EQ(good.load(kWinter).own_mmsi, "211999888");
    // Passing false ignores the stored file even though it now holds another MMSI.
    EXPECT_EQ(good.load(kWinter, false), default_state(kWinter)) << "a reset starts from the defaults";

    for (int size : {kStateSize - 1, kStateSize + 1}) {
        // leftJustified either cuts one byte or pads one 'x', so only the length is wrong.
        const QByteArray foreign = encode_state(stored).leftJustified(size, 'x', true);
        write_all(path, foreign);
        StateFile file(path);
        QStringList messages;
        // A wrong-sized file yields the defaults and one message to the callback, and afterwards
        // save refuses to write it.
        EXPECT_EQ(file.load(kWinter, true, [&](const QString& m) { messages << m; }), default_state(kWinter));
        EXPECT_EQ(messages, QStringList{"Die Zustandsdatei " + path +
                                        " hat nicht die erwartete Größe und wird nicht überschrieben."});
        EXPECT_FALSE(file.save(stored).ok);
        EXPECT_EQ(read_all(path), foreign) << size;
    }
}

TEST(SkuaStateFile, ASaveThatFailsHalfWayLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("SKUA.DAT");
    const QByteArray old = encode_state(default_state(kWinter));
    write_all(path, old);
    StateFile file(path);
    DeviceState changed = file.load(kWinter);
    changed.own_mmsi = "211000000";

    // A file-size limit stops the write part-way, even for root.
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE fail with an error instead of ending the
    // test process.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // The offsets read above put the state size past 9260, so 4096 bytes stops the save part-way.
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const SaveResult result = file.save(changed);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(read_all(path), old);
    // Once the limit is lifted, the same StateFile saves normally: a failed write does not make it
    // refuse later saves.
    EXPECT_TRUE(file.save(changed).ok);
    EXPECT_EQ(read_all(path), encode_state(changed));
}
