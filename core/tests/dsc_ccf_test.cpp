/*
 * Checks the shared DSC.CCF file of voice-channel entries. dsc_ccf_upkeep creates it when missing
 * at 201 records of 71 bytes, readable by channel numbers 0 to 200, and clears every calling or
 * answering entry that names the given station. Other stations' entries, the file size and the
 * mode bits that let every account write it are kept.
 */
#include "device/dsc_ccf.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace navlo;

TEST(DscCcf, CreatedWhenMissingAndOwnOldEntriesCleared) {
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    // A 022 mask would strip group and other write bits; the check below shows the file still ends
    // up 0666.
    const mode_t old_mask = ::umask(022);   // a student account's usual mask
    dsc_ccf_upkeep(folder, "PC07");
    ::umask(old_mask);
    // 201 records of 71 bytes each, so channel 200 is the last one readable and 201 gives no
    // value.
    EXPECT_EQ(QFileInfo(folder + "DSC.CCF").size(), 201 * 71);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder + "DSC.CCF").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666u) << "every account of the class writes it";
    ASSERT_TRUE(read_voice_channel(folder, 200));
    EXPECT_TRUE(read_voice_channel(folder, 200)->calling.isEmpty());

    ASSERT_TRUE(write_voice_channel(folder, 16, {"PC07", "PC03"}));
    ASSERT_TRUE(write_voice_channel(folder, 72, {"PC03", "PC07"}));
    ASSERT_TRUE(write_voice_channel(folder, 10, {"PC03", "PC04"}));
    // The name is stored cut to 30 characters. Upkeep called with the full 35-character name still
    // clears it on channel 20.
    const QString long_name = QString(35, 'L');   // stored cut to 30 characters
    ASSERT_TRUE(write_voice_channel(folder, 20, {long_name, ""}));

    // For PC07, upkeep clears calling on 16 and answering on 72. It leaves PC03's entries and
    // channel 10 as they were.
    dsc_ccf_upkeep(folder, "PC07");
    dsc_ccf_upkeep(folder, long_name);
    EXPECT_EQ(read_voice_channel(folder, 16)->calling, "");
    EXPECT_EQ(read_voice_channel(folder, 16)->answering, "PC03");
    EXPECT_EQ(read_voice_channel(folder, 72)->calling, "PC03");
    EXPECT_EQ(read_voice_channel(folder, 72)->answering, "");
    EXPECT_EQ(read_voice_channel(folder, 10)->calling, "PC03");
    EXPECT_EQ(read_voice_channel(folder, 20)->calling, "");
    EXPECT_EQ(QFileInfo(folder + "DSC.CCF").size(), 201 * 71);
    // Channel 201 lies beyond the last record, so reading it gives no value.
    EXPECT_FALSE(read_voice_channel(folder, 201));
}
