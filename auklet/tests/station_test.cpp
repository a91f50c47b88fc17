/*
 * Tests the station's stored state: loading a hand-written ini with defaults and clamps, and
 * building the own MMSI from random draws and keeping it across saves. They also cover saving and
 * reloading settings, address book and logs, the exchange folder, width-dependent text window
 * defaults, the instance lock, address book compaction and reset choices. Each test builds a
 * Station on a fresh temporary folder and calls load() before reading anything, and save() writes
 * the files back. The digit given to the constructor picks the file names: digit 2 writes
 * auklet_2.ini and OTHER2.TX and leaves auklet_1.ini absent.
 */
#include "device/auklet_address_book.h"
#include "device/auklet_settings.h"
#include "device/instance_lock.h"
#include "device/reset.h"
#include "device/station.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <deque>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace navlo;
using namespace navlo::auklet;

namespace {

struct Folder {
    QTemporaryDir dir;
    // Ends in a slash because the Station and the helpers append file names directly.
    QString path() const { return dir.path() + '/'; }
    void write(const QString& name, const QByteArray& text) const {
        QFile f(path() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray read(const QString& name) const {
        QFile f(path() + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Draws from a script, then zeros.
Random scripted(std::initializer_list<int> draws) {
    // Shared, so every copy of the returned function consumes the same queue, one draw per call.
    auto queue = std::make_shared<std::deque<int>>(draws);
    return [queue](int n) {
        if (queue->empty()) return 0;
        const int v = queue->front();
        queue->pop_front();
        // The draw is reduced below n: 69 with n = 70 stays 69, and 5 with n = 3 becomes 2. An n
        // of zero or less yields 0 yet still uses up the draw.
        return n > 0 ? v % n : 0;
    };
}

// Accepts nine characters starting 211 and ending 0 whose middle five digits, indices 3 to 7,
// contain no zero, e.g. 211123450. Every address book MMSI in these tests starts 244 and fails.
bool is_built_mmsi(const QString& m) {
    return m.size() == 9 && m.startsWith(QStringLiteral("211")) && m.endsWith('0') && !m.mid(3, 5).contains('0') &&
           m.mid(3, 5).toInt() > 0;
}

}  // namespace

// Each case gets a new folder. CHANGROUP 5 and -1 read as 1 while 2 stays, and Version 0 and 9
// read as 6 while 2 stays. Section and key names match regardless of case, a name is cut to 15
// characters, and a [WINDOWS] section does not feed FENSTER.
TEST(AukletSettings, HandWrittenFilesLoadWithDefaultsAndClamps) {
    struct Case {
        const char* name;
        const char* file;   // nullptr: no file at all
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"no file", nullptr, "Controller", "CALLCH_ATIS", "10"},
        {"no file", nullptr, "Controller", "SQL", "5"},
        {"no file", nullptr, "Controller", "KEYBEEP", "Ja"},
        {"no file", nullptr, "Controller", "UTC", "-1"},
        {"no file", nullptr, "Controller", "Version", "6"},
        {"no file", nullptr, "Controller", "LP_EDT", "190101010000"},
        {"no file", nullptr, "FENSTER", "KTEXTT", "330"},
        {"no ATIS channel", "[Controller]\nCALLCH_INT=72\n", "Controller", "CALLCH_ATIS", "10"},
        {"no ATIS channel", "[Controller]\nCALLCH_INT=72\n", "Controller", "CALLCH_INT", "72"},
        {"group 5", "[Controller]\nCHANGROUP=5\n", "Controller", "CHANGROUP", "1"},
        {"group -1", "[Controller]\nCHANGROUP=-1\n", "Controller", "CHANGROUP", "1"},
        {"group ATIS", "[Controller]\nCHANGROUP=2\n", "Controller", "CHANGROUP", "2"},
        {"version 0", "[Controller]\nVersion=0\n", "Controller", "Version", "6"},
        {"version 9", "[Controller]\nVersion=9\n", "Controller", "Version", "6"},
        {"version 2", "[Controller]\nVersion=2\n", "Controller", "Version", "2"},
        {"yes", "[Controller]\nGPS=yes\n", "Controller", "GPS", "Ja"},
        {"1", "[Controller]\nKEYBEEP=1\n", "Controller", "KEYBEEP", "Nein"},
        {"lower-case key", "[CONTROLLER]\ncallch_dsc=70\n", "Controller", "CALLCH_DSC", "70"},
        {"long name", "[Controller]\nADRNAME1=ABCDEFGHIJKLMNOPQRST\nADRMMSI1=211000010\n", "Controller", "ADRNAME1",
         "ABCDEFGHIJKLMNO"},
        {"FENSTER is not WINDOWS", "[WINDOWS]\nKTEXTT=99\n", "FENSTER", "KTEXTT", "330"},
    };
    for (const Case& c : cases) {
        Folder folder;
        if (c.file) folder.write(QStringLiteral("auklet_1.ini"), c.file);
        // With 1280 here KTEXTT defaults to 330, matching auklet_settings_schema(1280) in the
        // width test.
        Station station(folder.path(), QChar('1'), 1280);
        station.load();
        // Flags read back as the texts Ja and Nein: GPS=yes becomes Ja, while KEYBEEP=1 becomes
        // Nein.
        EXPECT_EQ(station.settings().text(c.section, c.key), QString::fromLatin1(c.expected)) << c.name << ": " << c.key;
    }
}

TEST(AukletSettings, DefaultMmsiIsNeverTakenFromTheAddressBookAndIsKept) {
    Folder folder;
    QByteArray ini = "[Controller]\n";
    // The padded argument makes nine-digit entries, e.g. i = 70 gives ADRMMSI70=244900070.
    for (int i = 1; i <= 70; ++i) ini += QStringLiteral("ADRMMSI%1=2449%2\nADRNAME%1=Ship %1\n").arg(i).arg(i, 5, 10, QChar('0')).toLatin1();
    folder.write(QStringLiteral("auklet_1.ini"), ini);

    // Draws that would pick an address book entry for a practice caller.
    const std::initializer_list<int> scripts[] = {{0, 5, 0, 0}, {2, 69, 1}, {9, 456783, 0, 0, 0, 0, 0, 7}, {}};
    for (const auto& draws : scripts) {
        Station station(folder.path(), QChar('1'), 1280);
        station.load();
        // Whatever the script, including the empty one that draws only zeros, the own MMSI must
        // have the built form rather than a book entry's.
        station.read_device_keys(scripted(draws));
        EXPECT_TRUE(is_built_mmsi(station.own_mmsi())) << station.own_mmsi().toStdString();
    }

    QString first;
    {
        Station station(folder.path(), QChar('1'), 1280);
        station.load();
        station.read_device_keys(scripted({4, 12345}));
        first = station.own_mmsi();
        // Once saved, the MMSI is read back on the next start: the second station draws other
        // numbers yet gets the same value.
        ASSERT_TRUE(station.save());
    }
    Station again(folder.path(), QChar('1'), 1280);
    again.load();
    again.read_device_keys(scripted({7, 333}));
    EXPECT_EQ(again.own_mmsi(), first);
}

TEST(AukletSettings, ClosingAndRestartingRestoresSettingsBookAndLogs) {
    Folder folder;
    {
        Station station(folder.path(), QChar('2'), 1280);
        station.load();
        // The empty script makes read_device_keys build the MMSI from zero draws. save() stores
        // it, so the reloaded station has an MMSI key without drawing again.
        station.read_device_keys(scripted({}));
        station.settings().set_int(kController, "SQL", 1);
        station.settings().set_flag(kController, "STERN7", false);
        station.settings().set_text(kController, "NAME3", QStringLiteral("HAFEN"));
        station.book().individuals[0] = {QStringLiteral("211000010"), QStringLiteral("Anna")};
        station.logs().transmitted[0].call.to = QStringLiteral("211000010");
        station.logs().transmitted[0].call.self_id = QStringLiteral("211999990");
        ASSERT_TRUE(station.save());
    }
    // One settings file and three log files, all named with the digit 2.
    for (const char* name : {"auklet_2.ini", "DISTR2.RX", "OTHER2.RX", "OTHER2.TX"})
        EXPECT_TRUE(QFileInfo::exists(folder.path() + name)) << name;
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "auklet_1.ini"));
    // Keys never written: preset by a teacher only.
    EXPECT_FALSE(folder.read(QStringLiteral("auklet_2.ini")).contains("INT_DSC"));
    EXPECT_FALSE(folder.read(QStringLiteral("auklet_2.ini")).contains("LP_"));
    // A channel name never set keeps its built-in text: it is not written.
    EXPECT_FALSE(folder.read(QStringLiteral("auklet_2.ini")).contains("NAME4="));

    Station station(folder.path(), QChar('2'), 1280);
    station.load();
    EXPECT_EQ(station.settings().integer(kController, "SQL"), 1);
    EXPECT_FALSE(station.settings().flag(kController, "STERN7"));
    EXPECT_EQ(station.settings().text(kController, "NAME3"), "HAFEN");
    EXPECT_EQ(station.book().individuals[0].name, "Anna");
    EXPECT_EQ(station.logs().transmitted[0].call.to, "211000010");
    EXPECT_TRUE(station.settings().has(kController, "MMSI"));
}

// Without a RirezPath the exchange folder is an auklet subfolder of the station folder, and load()
// creates it. A configured path is used as written and no subfolder is made.
TEST(AukletSettings, ExchangeFolderDefaultsBesideTheOtherTrainers) {
    Folder folder;
    Station station(folder.path(), QChar('1'), 1280);
    station.load();
    EXPECT_EQ(station.exchange_folder(), folder.path() + "auklet/");
    EXPECT_TRUE(QFileInfo(folder.path() + "auklet").isDir());

    Folder set;
    set.write(QStringLiteral("auklet_1.ini"), "[Computer]\nRirezPath=/srv/klasse/\n");
    Station configured(set.path(), QChar('1'), 1280);
    configured.load();
    EXPECT_EQ(configured.exchange_folder(), "/srv/klasse/");
    EXPECT_FALSE(QFileInfo::exists(set.path() + "auklet"));
}

// The narrow and wide schemas carry different default places, e.g. KTEXTw 375 at 640 and KTEXTT
// 330 at 1280.
TEST(AukletSettings, TextWindowPlaceDependsOnTheScreenWidth) {
    const SettingsSchema narrow = auklet_settings_schema(640);
    const SettingsSchema wide = auklet_settings_schema(1280);
    EXPECT_EQ(narrow.find("FENSTER", "KTEXTw")->default_value, "375");
    EXPECT_EQ(narrow.find("FENSTER", "KTEXTL")->default_value, "264");
    EXPECT_EQ(wide.find("FENSTER", "KTEXTh")->default_value, "305");
    EXPECT_EQ(wide.find("FENSTER", "KTEXTT")->default_value, "330");
}

TEST(AukletInstance, LockLiesBesideTheOtherTrainersWithoutTouchingThem) {
    Folder folder;
    folder.write(QStringLiteral("DSCFulmarCT.001"), "fulmar's calls");
    // A running fulmar holds its call memory.
    const int fulmar = ::open(QFile::encodeName(folder.path() + "DSCFulmarCT.001").constData(), O_RDWR);
    ASSERT_GE(fulmar, 0);
    // LOCK_NB makes the test fail at once instead of blocking if the file is already locked.
    ASSERT_EQ(::flock(fulmar, LOCK_EX | LOCK_NB), 0);

    // With the other program's file locked, the first claim still succeeds with digit 1 and a lock
    // file named NavloDSCFulmarCT.001 beside it. A second claim gets digit 2, and a third, made
    // while both are held, returns nothing.
    auto first = InstanceLock::claim(folder.path(), QString::fromLatin1(kLockBaseName));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->digit(), QChar('1'));
    EXPECT_EQ(QFileInfo(first->path()).fileName(), "NavloDSCFulmarCT.001");
    auto second = InstanceLock::claim(folder.path(), QString::fromLatin1(kLockBaseName));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->digit(), QChar('2'));
    EXPECT_FALSE(InstanceLock::claim(folder.path(), QString::fromLatin1(kLockBaseName)));
    // The other program's file keeps its content through all three claims.
    EXPECT_EQ(folder.read(QStringLiteral("DSCFulmarCT.001")), "fulmar's calls");
    ::close(fulmar);
}

// Entries without an MMSI are removed and the rest close up: Cora 0, nameless 1, Anna 2, Bert 3,
// anton 4, Ägir 5. Named entries are then sorted by byte value around the nameless one, which
// stays at index 1.
TEST(AukletAddressBook, CompactedAndSortedWithNamelessEntriesInTheirSlots) {
    AddressTable t;
    t[0] = {"211000030", "Cora"};
    t[1] = {"", "Lost"};             // no MMSI: removed
    t[2] = {"211000090", ""};        // no name: keeps its slot after compaction (1)
    t[3] = {"211000010", "Anna"};
    t[5] = {"211000020", "Bert"};    // after a gap
    t[6] = {"211000040", "anton"};   // lower case sorts after upper case in byte order
    t[69] = {"211000050", "Ägir"};   // code page 1252: 0xC4, after the letters
    compact_and_sort(t);
    const std::vector<std::pair<QString, QString>> expected = {
        {"211000010", "Anna"}, {"211000090", ""},     {"211000020", "Bert"},
        {"211000030", "Cora"}, {"211000040", "anton"}, {"211000050", "Ägir"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(t[i].mmsi, expected[i].first) << i;
        EXPECT_EQ(t[i].name, expected[i].second) << i;
    }
    EXPECT_TRUE(t[6].mmsi.isEmpty());
    // Six slots stay filled but the count is 5, so the nameless entry is not counted.
    EXPECT_EQ(address_count(t), 5);
}

TEST(AukletReset, EachBoxClearsOnlyItsOwnPart) {
    Folder folder;
    Station station(folder.path(), QChar('1'), 1280);
    station.load();
    // Refilled before each choice so every reset starts from the same data, with entry 3 of each
    // log marked unread.
    auto fill = [&station] {
        station.book().individuals[0] = {"211000010", "Anna"};
        station.book().groups[0] = {"021100000", "Flotte"};
        for (CallLog* log : {&station.logs().distress, &station.logs().received, &station.logs().transmitted}) {
            (*log)[3].call.to = "211000010";
            (*log)[3].call.self_id = "211000020";
            (*log)[3].read = 0;
        }
        station.settings().set_int(kController, "CHANGROUP", 0);
        station.settings().set_int(kController, "UTCOFFSET", 3);
        station.settings().set_flag(kController, "STERN57", false);
    };

    fill();
    ResetChoice groups;
    groups.group_ids = true;
    apply_reset(groups, station.book(), station.logs(), station.settings());
    EXPECT_EQ(station.book().individuals[0].name, "Anna");
    EXPECT_TRUE(station.book().groups[0].mmsi.isEmpty());

    fill();
    ResetChoice individuals;
    individuals.individual_ids = true;
    apply_reset(individuals, station.book(), station.logs(), station.settings());
    EXPECT_TRUE(station.book().individuals[0].mmsi.isEmpty());
    EXPECT_EQ(station.book().groups[0].name, "Flotte");

    fill();
    ResetChoice received;
    // Clearing received calls empties the distress log as well and marks both entries read, but
    // leaves the transmitted log alone.
    received.received_calls = true;
    apply_reset(received, station.book(), station.logs(), station.settings());
    for (const CallLog* log : {&station.logs().distress, &station.logs().received}) {
        EXPECT_TRUE((*log)[3].call.to.isEmpty());
        EXPECT_TRUE((*log)[3].call.self_id.isEmpty());
        EXPECT_EQ((*log)[3].read, 1);
    }
    EXPECT_EQ(station.logs().transmitted[3].call.to, "211000010");

    fill();
    ResetChoice sent;
    sent.transmitted_calls = true;
    // After the options reset, CHANGROUP is kChannelGroupDsc, UTCOFFSET is 0 and STERN57 is true.
    sent.controller_options = true;
    apply_reset(sent, station.book(), station.logs(), station.settings());
    EXPECT_TRUE(station.logs().transmitted[3].call.self_id.isEmpty());
    EXPECT_EQ(station.logs().received[3].call.to, "211000010");
    EXPECT_EQ(station.channel_group(), kChannelGroupDsc);
    EXPECT_EQ(station.settings().integer(kController, "UTCOFFSET"), 0);
    EXPECT_TRUE(station.settings().flag(kController, "STERN57"));
}
