// Two gannet engines in two classroom folders, joined only by two bridges
// and a broker: an individual call keyed in on one is answered "Able" on
// the other, as if both stood in one room.
#include "bridge_fixture.h"
#include "test_broker.h"

#include "device/ini_file.h"
#include "tests/hz9_rig.h"

#include <gtest/gtest.h>

using namespace navlo;
using namespace navlo::gannet;
using namespace navlo::bridge::testing;

namespace {
const QString kA = QStringLiteral("211001610");   // the first instance's default MMSI
const QString kB = QStringLiteral("211002620");

void station_a(const QString& ini) {
    ini_write_string(ini, "Controller", "ADRMMSI1", kB);
    ini_write_string(ini, "Controller", "ADRNAME1", "Bravo");
}
void station_b(const QString& ini) { ini_write_string(ini, "Controller", "MMSI", kB); }

std::size_t calls_in(const Hz9Rig& rig) { return records_in(rig.folder() + "RIREZ5.DAT").size(); }
}  // namespace

TEST(BridgeGannet, IndividualCallAnsweredAbleAcrossTheBridge) {
    TestBroker broker;
    QString error;
    ASSERT_TRUE(broker.start(&error)) << error.toStdString();
    Hz9Rig a(station_a), b(station_b);
    a.host.script_random({0});   // the DSC channel is free
    b.host.script_random({0});
    // Both stations listen on their own folders before anything is sent.
    a.channel->open_exchange(a.folder());
    b.channel->open_exchange(b.folder());
    RunningBridge bridge_a(broker.port(), a.folder()), bridge_b(broker.port(), b.folder());
    ASSERT_TRUE(wait_until([&] { return bridge_a.ready() && bridge_b.ready(); }, 5000));

    const std::int64_t sent = key_individual_call(a, 100, kB);
    const std::int64_t waiting = sent + 6000;
    a.at(waiting, [&] { EXPECT_EQ(a.line(5), " Now Waiting for ACK "); });

    // B's whole run happens while A waits; the engines' clocks stand still
    // while the records travel in real time.
    b.at(300, [&] {
        EXPECT_EQ(b.line(5).trimmed(), "Individual");
        EXPECT_EQ(b.line(6).trimmed(), "<" + kA);
    });
    b.key(500, kDown);   // silences the alarm
    b.key(700, kEnt);    // reply
    b.at(800, [&] { EXPECT_EQ(b.line(3).trimmed(), QChar(167) + QString("Able to comply")); });
    b.key(900, kEnt);
    a.at(waiting + 100, [&] {
        ASSERT_TRUE(wait_until([&] { return calls_in(b) == 1; }, 2000)) << "A's call reached B's folder";
        b.run_for(9000);
        EXPECT_EQ(b.dev->current_channel(), 8);
        EXPECT_TRUE(wait_until([&] { return calls_in(a) == 2; }, 2000)) << "B's answer reached A's folder";
    });
    a.at(waiting + 300, [&] {
        EXPECT_EQ(a.line(5).trimmed(), "INDV ACK");
        EXPECT_EQ(a.line(6).trimmed(), "<Bravo");
    });
    a.key(waiting + 400, kClr);
    a.run_for(waiting + 2000);

    ASSERT_FALSE(a.lists.other.empty());
    const CallRecord& ack = a.lists.other[0];
    EXPECT_EQ(ack.self_id, kB);
    EXPECT_EQ(ack.address, kA);
    EXPECT_EQ(ack.type, 2);
    EXPECT_EQ(ack.reply, 1);
    EXPECT_EQ(ack.comply, 1) << "able to comply";
    EXPECT_EQ(ack.channel, 8);
    EXPECT_EQ(a.dev->shown_channel_number(), 8);
    EXPECT_EQ(calls_in(a), 2u);
    EXPECT_EQ(calls_in(b), 2u) << "each folder holds the call and its answer once";
}
