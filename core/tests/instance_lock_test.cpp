/*
 * Tests InstanceLock::claim, which hands out numbered lock files in a folder for a given name
 * prefix. It stores call records in those files and reports why a claim failed. A prefix allows
 * two live claims, digits 1 and 2, and a third is refused until one lock object is destroyed. Each
 * prefix counts separately.
 */
#include "device/instance_lock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace navlo;

TEST(InstanceLock, TwoInstancesThenRefusedUntilOneEnds) {
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    // The first free digit is appended to the prefix. The first claim gets 1 and the second gets
    // 2, giving the file path checked below.
    auto first = InstanceLock::claim(folder, "DSCGannetCT.00");
    auto second = InstanceLock::claim(folder, "DSCGannetCT.00");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->digit(), '1');
    EXPECT_EQ(second->digit(), '2');
    EXPECT_EQ(second->path(), folder + "DSCGannetCT.002");
    EXPECT_FALSE(InstanceLock::claim(folder, "DSCGannetCT.00"));

    // Another trainer's files are its own: fulmar still starts beside two gannets.
    EXPECT_TRUE(InstanceLock::claim(folder, "DSCFulmarCT.00"));

    // Destroying the first lock frees digit 1, so the next claim gets it back instead of failing.
    first.reset();
    auto again = InstanceLock::claim(folder, "DSCGannetCT.00");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->digit(), '1');
}

TEST(InstanceLock, CallMemoryRoundTripAndDamagedFile) {
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    {
        // The lock lives only in this block, so the file is released before it is truncated below.
        auto lock = InstanceLock::claim(folder, "DSCGannetCT.00");
        ASSERT_TRUE(lock);
        // A newly created lock file holds no records, so reading it gives an empty vector, not 40
        // empty slots.
        EXPECT_TRUE(lock->read_records(RecordFormat::Gannet116, 40).empty());   // new file
        std::vector<CallRecord> calls(40);
        calls[0].self_id = "211001610";
        calls[0].set_viewed(true);
        calls[39].self_id = "002111240";
        ASSERT_TRUE(lock->write_records(calls, RecordFormat::Gannet116));
        const auto back = lock->read_records(RecordFormat::Gannet116, 40);
        ASSERT_EQ(back.size(), 40u);
        EXPECT_EQ(back[0].self_id, "211001610");
        EXPECT_TRUE(back[0].viewed());
        EXPECT_TRUE(back[1].is_empty_slot());
        EXPECT_EQ(back[39].self_id, "002111240");
    }
    QFile f(folder + "DSCGannetCT.001");
    // With 116-byte records, 166 bytes hold one whole record and 50 bytes of the second. Only the
    // whole record is read back.
    ASSERT_TRUE(f.resize(116 + 50));   // cut in the middle of the second record
    auto lock = InstanceLock::claim(folder, "DSCGannetCT.00");
    ASSERT_TRUE(lock);
    const auto back = lock->read_records(RecordFormat::Gannet116, 40);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].self_id, "211001610");
}

TEST(InstanceLock, SaysWhyItFailed) {
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    auto first = InstanceLock::claim(folder, "DSCGannetCT.00");
    auto second = InstanceLock::claim(folder, "DSCGannetCT.00");
    // why starts at the other value so the test proves claim() overwrote it.
    ClaimFailure why = ClaimFailure::NotWritable;
    EXPECT_FALSE(InstanceLock::claim(folder, "DSCGannetCT.00", &why));
    EXPECT_EQ(why, ClaimFailure::Taken);
    EXPECT_EQ(claim_failure_message(why, folder), "Programm ist bereits zweimal gestartet.");

    // A folder where nothing can be created is not a third start.
    const QString unusable = dir.filePath("no/such/folder/");
    why = ClaimFailure::Taken;
    // A folder that does not exist reports NotWritable, not Taken, with its own message naming the
    // folder.
    EXPECT_FALSE(InstanceLock::claim(unusable, "DSCGannetCT.00", &why));
    EXPECT_EQ(why, ClaimFailure::NotWritable);
    EXPECT_EQ(claim_failure_message(why, unusable),
              "Sie haben keine Schreibrechte in dem Programm-Verzeichnis: \n" + unusable);
}
