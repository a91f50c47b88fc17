// Two bridges on two classroom folders through a real mosquitto: speed, no
// echo, order under load, a broker outage, hostile messages, and the
// program's login.
#include "bridge.h"
#include "bridge_fixture.h"
#include "payload.h"
#include "test_broker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <mosquitto.h>

#include <map>
#include <mutex>
#include <thread>

using namespace navlo;
using namespace navlo::bridge;
using namespace navlo::bridge::testing;

namespace {

// These are the sender strings of the two sites. call_sender reads them back from bytes 21 to 29,
// which lets expect_complete group the records.
const char* const kSiteA = "211001610";
const char* const kSiteB = "211002620";

// A broker, two folders with a gannet trainer's channel each, and a bridge on each.
struct TwoRooms : ::testing::Test {
    // The fixture's broker is started in SetUp. A test may stop and restart it through this
    // member.
    TestBroker broker;
    QTemporaryDir a_dir, b_dir;
    std::unique_ptr<RecordChannel> trainer_a, trainer_b;
    std::unique_ptr<RunningBridge> bridge_a, bridge_b;

    void SetUp() override {
        QString error;
        ASSERT_TRUE(broker.start(&error)) << error.toStdString();
        trainer_a = trainer_channel(a_dir.path());
        trainer_b = trainer_channel(b_dir.path());
        // Both bridges connect to the same broker port, each on its own folder.
        bridge_a = std::make_unique<RunningBridge>(broker.port(), a_dir.path());
        bridge_b = std::make_unique<RunningBridge>(broker.port(), b_dir.path());
        // Waits up to 5 s for both bridges. On failure both logs are printed, because the connect
        // problem usually shows only there.
        ASSERT_TRUE(wait_until([&] { return bridge_a->ready() && bridge_b->ready(); }, 5000))
            << bridge_a->log().toStdString() << "\n" << bridge_b->log().toStdString();
    }
    // The bridges are destroyed first, while the trainer channels, folders and broker they use
    // still exist.
    void TearDown() override {
        bridge_a.reset();
        bridge_b.reset();
    }
    // records_in uses its default of 116-byte records, the size of a gannet call.
    std::vector<QByteArray> a_records() const { return records_in(a_dir.path() + "/RIREZ5.DAT"); }
    std::vector<QByteArray> b_records() const { return records_in(b_dir.path() + "/RIREZ5.DAT"); }

    // Both files hold `per_site` calls of each site, each once and in the order sent.
    void expect_complete(int per_site) {
        // For each room, calls are grouped by sender and their numbers are compared with
        // 0..per_site-1. This catches losses, doubles and reordering. The total size check also
        // catches records from any other sender. With per_site 2, each site must read {0, 1} and
        // the file must hold 4 records.
        for (const auto& [room, records] : {std::pair{"A", a_records()}, std::pair{"B", b_records()}}) {
            std::map<QByteArray, std::vector<int>> by_site;
            for (const QByteArray& r : records) by_site[call_sender(r)].push_back(call_number(r));
            std::vector<int> want(static_cast<std::size_t>(per_site));
            for (int i = 0; i < per_site; ++i) want[std::size_t(i)] = i;
            EXPECT_EQ(by_site[kSiteA], want) << "room " << room << ", calls of site A";
            EXPECT_EQ(by_site[kSiteB], want) << "room " << room << ", calls of site B";
            EXPECT_EQ(records.size(), std::size_t(2 * per_site)) << "room " << room;
        }
    }
};

// Publishes raw messages as any client of the broker could.
void publish_raw(int port, const std::vector<std::pair<QString, QByteArray>>& messages) {
    // A client with no id and a clean session publishes at QoS 1. The publish callback counts the
    // broker's acknowledgements through the user-data pointer.
    mosquitto_lib_init();
    mosquitto* m = mosquitto_new(nullptr, true, nullptr);
    // ASSERT here returns only from this void helper, not from the calling test.
    ASSERT_EQ(mosquitto_connect(m, "127.0.0.1", port, 10), MOSQ_ERR_SUCCESS);
    int acked = 0;
    mosquitto_user_data_set(m, &acked);
    mosquitto_publish_callback_set(m, [](mosquitto*, void* n, int) { ++*static_cast<int*>(n); });
    for (const auto& [topic, payload] : messages)
        mosquitto_publish(m, nullptr, topic.toUtf8().constData(), int(payload.size()), payload.constData(), 1, false);
    // The loop pumps the network at most 500 times of 10 ms, so about 5 s, until every message is
    // acknowledged.
    for (int i = 0; i < 500 && acked < int(messages.size()); ++i) mosquitto_loop(m, 10, 1);
    EXPECT_EQ(acked, int(messages.size()));
    mosquitto_disconnect(m);
    mosquitto_destroy(m);
}

}  // namespace

TEST_F(TwoRooms, CallArrivesOnceWithin200msAndIsNotSentBack) {
    QElapsedTimer clock;
    clock.start();
    trainer_a->append(gannet_call(1, kSiteA));
    // The call must show up in B's file within 200 ms. The time actually measured is stored as a
    // test property.
    EXPECT_TRUE(wait_until([&] { return !b_records().empty(); }, 200)) << "after " << clock.elapsed() << " ms";
    RecordProperty("latency_ms", int(clock.elapsed()));
    // The pause gives any second copy or echo time to arrive before the files are compared.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(b_records(), std::vector<QByteArray>{gannet_call(1, kSiteA)});
    // The broker also delivers A's own message back to A's bridge, so this checks that the bridge
    // does not append its own record.
    EXPECT_EQ(a_records().size(), 1u) << "the call was not sent back into room A";
    QByteArray heard;
    EXPECT_TRUE(trainer_b->next(heard));
    // A's trainer must not read back the call it wrote itself, while B's trainer reads it as an
    // incoming call.
    EXPECT_FALSE(trainer_a->next(heard)) << "A's trainer does not hear its own call";
}

TEST_F(TwoRooms, ThousandCallsFromEachSideAtOnceArriveCompleteAndInOrder) {
    auto send = [](RecordChannel& channel, const char* site) {
        for (int i = 0; i < 1000; ++i) channel.append(gannet_call(i, site));
    };
    // Site A writes from a second thread while site B writes on this one, so both bridges publish
    // and receive at the same time.
    std::thread a(send, std::ref(*trainer_a), kSiteA);
    send(*trainer_b, kSiteB);
    a.join();
    // The test waits for at least 2000 records per room. The pause afterwards lets any extra
    // copies arrive, so the exact count in expect_complete can catch them.
    EXPECT_TRUE(wait_until([&] { return a_records().size() >= 2000 && b_records().size() >= 2000; }, 60000));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    expect_complete(1000);
}

TEST_F(TwoRooms, BrokerAwayFiveSecondsLosesAndDoublesNothing) {
    for (int i = 0; i < 100; ++i) {
        trainer_a->append(gannet_call(i, kSiteA));
        trainer_b->append(gannet_call(i, kSiteB));
    }
    // The broker is stopped right after the first 100 calls per site, so some are likely still
    // unsent or unacknowledged.
    broker.stop();   // while those are still on their way
    // One call per site every 50 ms over 100 rounds keeps the broker away for about five seconds
    // while new calls build up.
    for (int i = 100; i < 200; ++i) {   // five seconds without a broker
        trainer_a->append(gannet_call(i, kSiteA));
        trainer_b->append(gannet_call(i, kSiteB));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    QString error;
    ASSERT_TRUE(broker.start(&error)) << error.toStdString();
    // After the restart, both rooms must reach 400 records: 200 per site.
    EXPECT_TRUE(wait_until([&] { return a_records().size() >= 400 && b_records().size() >= 400; }, 30000))
        << bridge_a->log().toStdString() << "\n" << bridge_b->log().toStdString();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    expect_complete(200);
    // Bridge A's log must report that it got its connection back.
    EXPECT_TRUE(bridge_a->log().contains("Wieder verbunden")) << bridge_a->log().toStdString();
}

TEST_F(TwoRooms, HostileMessagesNeverReachTheFile) {
    const QByteArray record = gannet_call(7, "211333330");
    // Bridge id 4242 stands for a foreign sender. The good payload carries sequence 1, and the bad
    // ones use 2 and 3 so they are not taken for duplicates.
    const Payload good{4242, 1, monitor::Family::Gannet, record};
    QByteArray bad_type = record;
    // Byte 30 is changed so the record fails the record checks while its header stays valid.
    bad_type[30] = 0;
    const QString topic = "navlo/kurs/RIREZ5.DAT";
    // Topic levels are "navlo", the lesson and the file name. Only the last message pair carries a
    // valid record, and it is sent twice.
    publish_raw(broker.port(), {
        {topic, record},                                                      // no header
        {topic, encode_payload(good).left(kHeaderSize + 100)},                // cut short
        {topic, encode_payload({4242, 2, monitor::Family::Gannet, bad_type})},  // fails the record checks
        {topic, encode_payload({4242, 3, monitor::Family::Vhf, record.left(100)})},  // another family's file
        {"navlo/kurs/.versteckt", encode_payload(good)},
        {"navlo/kurs/FUNKBRUECKE.LCK", encode_payload(good)},
        {topic, encode_payload(good)},
        {topic, encode_payload(good)},                                        // the same once more
    });
    EXPECT_TRUE(wait_until([&] { return !b_records().empty(); }, 2000));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Of all eight messages, only the first valid copy is appended. Bridge A subscribes to the
    // same topic, so it must end up with the same single record.
    EXPECT_EQ(b_records(), std::vector<QByteArray>{record});
    EXPECT_EQ(a_records(), std::vector<QByteArray>{record});
    // The hidden name and the lock file's name created no other file. The lock file stays empty,
    // so the message on its topic wrote nothing into it.
    EXPECT_EQ(QDir(b_dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"FUNKBRUECKE.LCK", "RIREZ5.DAT"}));
    EXPECT_EQ(QFile(b_dir.path() + "/FUNKBRUECKE.LCK").size(), 0);
}

TEST(FunkbrueckeProgram, WrongPasswordIsRefusedClearlyAndNoPasswordIsEverShown) {
    TestBroker broker(std::vector<std::pair<QString, QString>>{{"lehrer", "Richtig-1"}});
    QString error;
    ASSERT_TRUE(broker.start(&error)) << error.toStdString();
    QTemporaryDir dir;
    // Each run writes the password file as owner-only, so reading it raises no warning. It then
    // starts the real program with output and errors merged.
    auto run = [&](const QByteArray& password, bool stop_when_connected) {
        QFile pw(dir.path() + "/passwort");
        EXPECT_TRUE(pw.open(QIODevice::WriteOnly | QIODevice::Truncate));
        pw.write(password + "\n");
        pw.close();
        pw.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        end_with_parent(p);
        p.start(FUNKBRUECKE, {"--broker", QStringLiteral("127.0.0.1:%1").arg(broker.port()), "--lesson", "kurs",
                              "--exchange-dir", dir.path(), "--user", "lehrer", "--password-file", pw.fileName()});
        QByteArray out;
        if (stop_when_connected) {
            // The output is collected in 20 ms reads until the connect message appears or the
            // program ends, for up to 5 s. The program is then sent SIGTERM.
            wait_until(
                [&] {
                    p.waitForReadyRead(20);
                    out += p.readAll();
                    return out.contains("Verbunden") || p.state() == QProcess::NotRunning;
                },
                5000);
            p.terminate();
        }
        // The wrong-password run is not terminated, so it must end by itself after the broker's
        // refusal.
        EXPECT_TRUE(p.waitForFinished(10000));
        out += p.readAll();
        if (p.state() != QProcess::NotRunning) p.kill();
        return std::pair{p.exitCode(), QString::fromUtf8(out)};
    };
    const auto [refused, refusal_log] = run("Falsch-2", false);
    // The exit code and the log text are checked, and the password must not appear anywhere in the
    // output.
    EXPECT_EQ(refused, kLoginRefused) << refusal_log.toStdString();
    EXPECT_TRUE(refusal_log.contains("Anmeldung abgelehnt: Benutzername oder Passwort falsch")) << refusal_log.toStdString();
    EXPECT_FALSE(refusal_log.contains("Falsch-2"));

    const auto [stopped, log] = run("Richtig-1", true);
    // The run with the right password ends through SIGTERM and must report kStopped.
    EXPECT_EQ(stopped, kStopped) << log.toStdString();
    EXPECT_TRUE(log.contains("Verbunden mit Broker")) << log.toStdString();
    EXPECT_FALSE(log.contains("Richtig-1"));
}

TEST(BridgeTls, CallsGoThroughTlsAndAForeignCaIsNotTrusted) {
    TestBroker broker;
    // make_tls returns a CA file path. The second call with "fremd" yields a CA the broker's
    // certificate was not issued by.
    const QString ca = broker.make_tls();
    const QString foreign_ca = broker.make_tls("fremd");
    ASSERT_FALSE(ca.isEmpty() || foreign_ca.isEmpty()) << "openssl could not make the test certificates";
    QString error;
    ASSERT_TRUE(broker.start(&error)) << error.toStdString();
    QTemporaryDir a_dir, b_dir, c_dir;
    auto trainer_a = trainer_channel(a_dir.path());
    auto trainer_b = trainer_channel(b_dir.path());
    // The two bridges that trust the broker's CA get the call through TLS. The third bridge uses
    // the foreign CA.
    RunningBridge a(broker.port(), a_dir.path(), ca), b(broker.port(), b_dir.path(), ca);
    RunningBridge stranger(broker.port(), c_dir.path(), foreign_ca);
    ASSERT_TRUE(wait_until([&] { return a.ready() && b.ready(); }, 5000)) << a.log().toStdString();
    trainer_a->append(gannet_call(1, kSiteA));
    EXPECT_TRUE(wait_until([&] { return records_in(b_dir.path() + "/RIREZ5.DAT").size() == 1; }, 2000));
    // The stranger must never log the connect message, and its folder must not get a record file.
    EXPECT_FALSE(stranger.log().contains("Verbunden")) << stranger.log().toStdString();
    EXPECT_TRUE(records_in(c_dir.path() + "/RIREZ5.DAT").empty());
}
