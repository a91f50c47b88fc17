// The bridge without a broker: the header, the memory of records taken,
// two folders wired back to back, the checks on what comes in, the command
// line and the folder lock.
#include "bridge_args.h"
#include "bridge_fixture.h"
#include "exchange_mirror.h"
#include "folder_lock.h"
#include "payload.h"
#include "seen_sequences.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace navlo;
using namespace navlo::bridge;
using namespace navlo::bridge::testing;
using monitor::Family;

namespace {

// The defaults are sequence 1, bridge 77 and gannet, so tests set only what they vary.
Payload payload_of(const QByteArray& record, std::uint64_t sequence = 1, std::uint64_t bridge = 77,
                   Family family = Family::Gannet) {
    return {bridge, sequence, family, record};
}

// Two classroom folders, each with its mirror; what one collects is handed
// to the other, as the broker would.
struct TwoSites {
    QTemporaryDir a_dir, b_dir;
    // The two mirrors get different second arguments, 1 and 2. carry relies on each mirror knowing
    // its own payloads.
    ExchangeMirror a{a_dir.path(), 1}, b{b_dir.path(), 2};
    QString a_file() const { return a_dir.path() + "/RIREZ5.DAT"; }
    QString b_file() const { return b_dir.path() + "/RIREZ5.DAT"; }

    // Carries everything collected on `from` to `to` (and back to `from`,
    // as the broker delivers to every subscriber); returns how many went.
    static int carry(ExchangeMirror& from, ExchangeMirror& to) {
        int n = 0;
        // Each collected payload goes back to its sender first, which must answer Own, just as the
        // broker echoes it. It is then given to the other mirror.
        for (const auto& o : from.collect()) {
            EXPECT_EQ(from.receive(o.file_name, o.payload), Received::Own);
            to.receive(o.file_name, o.payload);
            ++n;
        }
        return n;
    }
};

}  // namespace

TEST(BridgePayload, RoundTripAndEveryHeaderFault) {
    const QByteArray record = gannet_call(5);
    // Every byte of the two 64-bit values differs, so a swapped, shifted or wrongly ordered field
    // would show in the comparison.
    const QByteArray good = encode_payload(payload_of(record, 0x0102030405060708ULL, 0xA1B2C3D4E5F60718ULL));
    ASSERT_EQ(good.size(), kHeaderSize + 116);
    const auto p = decode_payload(good);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->sequence, 0x0102030405060708ULL);
    EXPECT_EQ(p->bridge_id, 0xA1B2C3D4E5F60718ULL);
    EXPECT_EQ(p->family, Family::Gannet);
    EXPECT_EQ(p->record, record);

    auto with = [&](int at, char value) {
        QByteArray b = good;
        b[at] = value;
        return b;
    };
    // Each case breaks exactly one thing in an otherwise good payload, and the expected error
    // names the first check that fails.
    const struct {
        QByteArray bytes;
        PayloadError want;
    } cases[] = {
        {good.left(kHeaderSize - 1), PayloadError::TooShort},
        {with(0, 'X'), PayloadError::BadMagic},
        {with(4, 2), PayloadError::BadVersion},
        {with(5, 4), PayloadError::BadFamily},
        {with(6, 1), PayloadError::BadFamily},
        {good.left(good.size() - 1), PayloadError::WrongSize},
        {good + '\0', PayloadError::WrongSize},
        {with(5, 1), PayloadError::WrongSize},   // a 116-byte record announced as a 100-byte one
    };
    for (const auto& c : cases) {
        PayloadError error = PayloadError::Ok;
        EXPECT_FALSE(decode_payload(c.bytes, &error));
        // Only the first 8 header bytes, in hex, are printed to identify the failing case.
        EXPECT_EQ(error, c.want) << c.bytes.toHex().left(16).toStdString();
    }
}

TEST(BridgeSeenSequences, DuplicatesGapsAndLateCopies) {
    SeenSequences seen;
    // After these marks the highest number is 9 and the window holds 8:F, 7:F, 6:T, 5:T, 4:F, 3:F,
    // 2:F, 1:F.
    for (std::uint64_t s : {5, 6, 9}) seen.mark(1, s);
    const struct {
        std::uint64_t bridge, sequence;
        bool want;
    } cases[] = {
        {1, 5, true}, {1, 6, true}, {1, 9, true},
        {1, 7, false}, {1, 8, false},   // the gap: may still come, in any order
        {1, 4, false},                  // below the first heard: not seen yet
        {1, 10, false}, {2, 5, false},  // the future, another bridge
    };
    for (const auto& c : cases) EXPECT_EQ(seen.seen(c.bridge, c.sequence), c.want) << c.bridge << "/" << c.sequence;
    seen.mark(1, 8);
    EXPECT_TRUE(seen.seen(1, 8));
    EXPECT_FALSE(seen.seen(1, 7));

    // Here highest becomes 9 + 8192 + 10 = 8211. The gap pushes are capped and the window trimmed
    // to 8192, so it covers 8210 down to 8019. Number 7 now lies below it and counts as seen.
    seen.mark(1, 9 + SeenSequences::kWindow + 10);
    EXPECT_TRUE(seen.seen(1, 7)) << "far below the window: only a very late copy can bring it";

    // Many made-up bridges push out the oldest, not the recent ones.
    for (std::uint64_t b = 100; b < 100 + SeenSequences::kMaxBridges; ++b) seen.mark(b, 1);
    EXPECT_FALSE(seen.seen(1, 9));
    // The newest bridge is still known. Its only mark, 1, is its highest number.
    EXPECT_TRUE(seen.seen(100 + SeenSequences::kMaxBridges - 1, 1));
}

TEST(BridgeMirror, LocalRecordGoesAcrossOnceAndNeverBack) {
    TwoSites s;
    auto trainer_a = trainer_channel(s.a_dir.path());
    // This call is already in the file when scan runs, so it counts as old and is never collected.
    trainer_a->append(gannet_call(0));   // before the bridge looked: an old call, not sent
    auto trainer_b = trainer_channel(s.b_dir.path());
    s.a.scan();
    s.b.scan();

    trainer_a->append(gannet_call(1));
    EXPECT_EQ(TwoSites::carry(s.a, s.b), 1);
    EXPECT_EQ(records_in(s.b_file()), std::vector<QByteArray>{gannet_call(1)});
    // B's mirror appended call 1 itself, so it does not collect it as new local traffic.
    EXPECT_EQ(TwoSites::carry(s.b, s.a), 0) << "the record B's bridge appended is not sent back";

    QByteArray heard;
    ASSERT_TRUE(trainer_b->next(heard));
    EXPECT_EQ(heard, gannet_call(1)) << "B's trainer hears it like a call from its own room";

    trainer_b->append(gannet_call(2, "211002620"));
    EXPECT_EQ(TwoSites::carry(s.b, s.a), 1);
    EXPECT_EQ(TwoSites::carry(s.a, s.b), 0);
    EXPECT_EQ(records_in(s.a_file()), (std::vector<QByteArray>{gannet_call(0), gannet_call(1), gannet_call(2, "211002620")}));
    // B appended only call 1, and A published only call 1. Call 2 went the other way.
    EXPECT_EQ(s.b.counts().appended, 1);
    EXPECT_EQ(s.a.counts().published, 1);
}

TEST(BridgeMirror, RedeliveryIsAppendedOnce) {
    TwoSites s;
    const QByteArray p1 = encode_payload(payload_of(gannet_call(1), 1));
    const QByteArray p2 = encode_payload(payload_of(gannet_call(2), 2));
    EXPECT_EQ(s.b.receive("RIREZ5.DAT", p1), Received::Appended);
    EXPECT_EQ(s.b.receive("RIREZ5.DAT", p2), Received::Appended);
    // The same bridge (77) and sequence are refused a second time, whatever the payload's file
    // name.
    EXPECT_EQ(s.b.receive("RIREZ5.DAT", p1), Received::Duplicate);
    // The lower-case name reaches the same file and the same memory of sequences.
    EXPECT_EQ(s.b.receive("rirez5.dat", p2), Received::Duplicate) << "the name's case does not make a new file";
    EXPECT_EQ(records_in(s.b_file()), (std::vector<QByteArray>{gannet_call(1), gannet_call(2)}));
    EXPECT_EQ(s.b.counts().duplicates, 2);
}

TEST(BridgeMirror, FileThatAppearsLaterIsSentFromItsFirstRecord) {
    TwoSites s;
    // The first scan finds no file. The second scan must send the new file from its first record,
    // not treat it as old.
    s.a.scan();   // nothing there yet
    auto trainer_a = trainer_channel(s.a_dir.path(), "RIREZ.DAT", Family::Vhf);
    trainer_a->append(monitor::testing::dsc_call(100, "211002620", "211001610", 2, 1));
    s.a.scan();
    EXPECT_EQ(TwoSites::carry(s.a, s.b), 1);
    // VHF records are 100 bytes long, so records_in is given that size.
    EXPECT_EQ(records_in(s.b_dir.path() + "/RIREZ.DAT", 100).size(), 1u);
    EXPECT_EQ(s.b.files(), QStringList{"RIREZ.DAT"});
}

TEST(BridgeMirror, HostilePayloadsAreDroppedAndCounted) {
    TwoSites s;
    // This first gives B a VHF file holding one record, so the auklet case has an existing file of
    // another family to aim at.
    s.b.receive("RIREZ.DAT", encode_payload(payload_of(monitor::testing::dsc_call(100, "211002620", "211001610", 2, 1),
                                                       1, 9, Family::Vhf)));
    const QByteArray valid = encode_payload(payload_of(gannet_call(1), 1));
    QByteArray bad_type = gannet_call(1);
    // Byte 30 is set to 12 and byte 0 to 10 in these copies. The case labels say which record
    // check each one should fail.
    bad_type[30] = 12;
    QByteArray long_string = gannet_call(1);
    long_string[0] = 10;
    const auto skua = monitor::testing::skua_call(1, 1, 0, "211002620", "211001610");
    const struct {
        const char* what;
        QString file;
        QByteArray payload;
    } cases[] = {
        {"empty", "RIREZ5.DAT", {}},
        {"bare record without header", "RIREZ5.DAT", gannet_call(1)},
        {"cut short", "RIREZ5.DAT", valid.left(valid.size() - 10)},
        {"call type out of its table", "RIREZ5.DAT", encode_payload(payload_of(bad_type))},
        {"address longer than its field", "RIREZ5.DAT", encode_payload(payload_of(long_string))},
        {"skua record into gannet's file", "RIREZ5.DAT", encode_payload(payload_of(skua, 1, 77, Family::Skua))},
        {"auklet record into a file of VHF records", "RIREZ.DAT",
         encode_payload(payload_of(monitor::testing::auklet_call("211002620", "211001610", 120, 100), 3, 77,
                                   Family::Auklet))},
        {"path out of the folder", "../RIREZ5.DAT", valid},
        {"hidden file", ".RIREZ5.DAT", valid},
        {"the lock file", "funkbruecke.lck", valid},
        {"blank in the name", "RIREZ 5.DAT", valid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.b.receive(c.file, c.payload), Received::Rejected) << c.what;
    // Every case must be counted as rejected, once each.
    EXPECT_EQ(s.b.counts().rejected, int(std::size(cases)));
    // No rejected name created a file, and the auklet payload did not grow the VHF file.
    EXPECT_EQ(QDir(s.b_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"RIREZ.DAT"}) << "no file was made";
    EXPECT_EQ(records_in(s.b_dir.path() + "/RIREZ.DAT", 100).size(), 1u);

    // Distinct sequences 10+i keep these from being dropped as duplicates. Together with the
    // existing RIREZ.DAT they run into the file limit.
    for (int i = 0; i < ExchangeMirror::kMaxFiles; ++i)
        s.b.receive(QStringLiteral("SKUA%1.DAT").arg(i), encode_payload(payload_of(skua, 10 + i, 77, Family::Skua)));
    EXPECT_EQ(s.b.files().size(), ExchangeMirror::kMaxFiles) << "other sites cannot fill the folder with files";
    // A valid payload for a file not yet known is refused once the limit is reached.
    EXPECT_EQ(s.b.receive("RIREZ5.DAT", valid), Received::Rejected);
}

TEST(BridgeArgs, CommandLines) {
    QTemporaryDir dir;
    const QString d = dir.path();
    const struct {
        QStringList args;
        QString host;
        int port;
        const char* error;   // a part of the message; nullptr: accepted
    } cases[] = {
        {{"--broker", "schule.example", "--lesson", "7a", "--exchange-dir", d}, "schule.example", 1883, nullptr},
        {{"--broker=10.0.0.5:1884", "--lesson=Kurs_B-2", "--exchange-dir=" + d}, "10.0.0.5", 1884, nullptr},
        {{"--broker", "[::1]", "--lesson", "x", "--exchange-dir", d, "--tls-ca", "/ca.pem"}, "::1", 8883, nullptr},
        {{"--broker", "h", "--lesson", "x", "--exchange-dir", d, "--user", "u", "--password-file", "/p"}, "h", 1883, nullptr},
        {{"--lesson", "x", "--exchange-dir", d}, {}, 0, "--broker fehlt"},
        {{"--broker", "h:99999", "--lesson", "x", "--exchange-dir", d}, {}, 0, "HOST:PORT"},
        {{"--broker", "h", "--lesson", "7a/#", "--exchange-dir", d}, {}, 0, "--lesson"},
        {{"--broker", "h", "--lesson", "x", "--exchange-dir", d + "/fehlt"}, {}, 0, "gibt es nicht"},
        {{"--broker", "h", "--lesson", "x", "--exchange-dir", d, "--password-file", "/p"}, {}, 0, "--user"},
        {{"--broker", "h", "--lesson"}, {}, 0, "ohne Wert"},
    };
    // Error cases are matched on a fragment of the message, so its wording can change around that
    // fragment.
    for (const auto& c : cases) {
        QString error;
        const auto a = parse_bridge_args(c.args, &error);
        const std::string line = c.args.join(' ').toStdString();
        if (!c.error) {
            ASSERT_TRUE(a) << line << ": " << error.toStdString();
            EXPECT_EQ(a->host, c.host) << line;
            EXPECT_EQ(a->port, c.port) << line;
        } else {
            EXPECT_FALSE(a) << line;
            EXPECT_TRUE(error.contains(QLatin1String(c.error))) << line << ": " << error.toStdString();
        }
    }
    // A password typed on the command line is refused and never repeated.
    for (const QStringList& args : {QStringList{"--password", "Geheim1"}, QStringList{"--password=Geheim1"},
                                    QStringList{"--pasword=Geheim1"}, QStringList{"Geheim1"}}) {
        QString error;
        EXPECT_FALSE(parse_bridge_args(QStringList{"--broker", "h"} + args, &error));
        EXPECT_FALSE(error.contains("Geheim1")) << error.toStdString();
    }
}

TEST(BridgeArgs, PasswordFile) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/pw";
    auto write = [&](const QByteArray& text, QFile::Permissions perms) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        f.setPermissions(perms);
    };
    QString error, warning;
    // Only the first line is used, with its CR LF removed.
    write("Geheim1\r\nzweite Zeile\n", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(read_password(path, &error, &warning), QString("Geheim1"));
    EXPECT_TRUE(warning.isEmpty());

    // A file that others can read is still used, but the warning names chmod 600 and not the
    // password.
    write("Geheim1\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    EXPECT_EQ(read_password(path, &error, &warning), QString("Geheim1")) << "a readable file is used, with a warning";
    EXPECT_TRUE(warning.contains("chmod 600"));
    EXPECT_FALSE(warning.contains("Geheim1"));

    // A file with only an empty line is refused as empty, and a missing file is refused as well.
    write("\n", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(read_password(path, &error, &warning));
    EXPECT_TRUE(error.contains("leer"));
    EXPECT_FALSE(read_password(dir.path() + "/fehlt", &error, &warning));
}

TEST(BridgeFolderLock, SecondBridgeOnAFolderIsRefused) {
    QTemporaryDir dir;
    {
        FolderLock first(dir.path());
        ASSERT_TRUE(first.held()) << first.error().toStdString();
        FolderLock second(dir.path());
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.error().contains("anderen Funkbrücke")) << second.error().toStdString();
    }
    // Once the first lock went out of scope, a new lock on the same folder is granted.
    EXPECT_TRUE(FolderLock(dir.path()).held()) << "free again once the first bridge ended";
}

TEST(BridgeFolderLock, APlantedLinkIsNeitherFollowedNorOpenedUp) {
    QTemporaryDir dir, elsewhere;
    const QString target = elsewhere.filePath("zeugnisse.txt");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    // The lock name is planted as a symbolic link to an owner-only file in another folder.
    ASSERT_TRUE(QFile::link(target, dir.filePath(kFolderLockName)));

    const FolderLock lock(dir.path());
    EXPECT_FALSE(lock.held());
    EXPECT_TRUE(lock.error().contains(kFolderLockName)) << lock.error().toStdString();
    // The target's permissions must be unchanged. Qt reports the User flags alongside the Owner
    // flags for a file of the running user, so both appear.
    EXPECT_EQ(QFile::permissions(target), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}
