/*
 * Tests Settings, which reads values described by a schema of sections, keys, types and defaults
 * from one INI file per instance. Values missing from the file come from the schema, and the
 * defaults depend on the instance digit. Only values that were set, never untouched defaults, end
 * up in the file after save().
 */
#include "device/ini_file.h"
#include "device/settings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace navlo;

TEST(Settings, DefaultsWithoutAFile) {
    QTemporaryDir dir;
    // No file exists in the folder, so every value below comes from the schema's defaults.
    Settings s(gannet_settings_schema('1'), dir.filePath(settings_file_name("gannet", '1')));
    s.load();
    EXPECT_TRUE(s.path().endsWith("/GANNET1.INI"));
    EXPECT_EQ(s.text("Controller", "MMSI"), "211001610");
    // Section and key names are looked up regardless of case.
    EXPECT_EQ(s.text("controller", "atis"), "9211020133");
    EXPECT_EQ(s.integer("Controller", "UTCSETTIME"), -1);
    EXPECT_FALSE(s.flag("Controller", "GPS"));
    EXPECT_TRUE(s.flag("Computer", "RX_AC"));
    EXPECT_TRUE(s.flag("OPTIONS", "POWERON"));
    EXPECT_EQ(s.integer("VHF", "CALL_SEA"), 6);
    EXPECT_TRUE(s.flag("CTRL", "TAGA_57"));
    EXPECT_EQ(s.text("Controller", "TEXT_CH16"), "CALLING");
    EXPECT_EQ(s.text("Controller", "TEXT_CH29"), "TELEPHONE");   // channel 60
    EXPECT_EQ(s.text("Controller", "TEXT_CH44"), "");            // channel 75
    EXPECT_EQ(s.text("Controller", "LP_EDT"), "190101010000");
    EXPECT_EQ(s.integer("FENSTER", "KTEXTw"), 352);
    // has() is false for keys the schema gives no default.
    EXPECT_FALSE(s.has("Windows", "M_TOP"));   // no default: the frame computes its own place
    EXPECT_FALSE(s.has("Windows", "CTR_HEIGHT"));

    Settings second(gannet_settings_schema('2'), dir.filePath(settings_file_name("gannet", '2')));
    second.load();
    EXPECT_EQ(second.text("Controller", "MMSI"), "211001620");
    EXPECT_EQ(second.text("Controller", "ATIS"), "9211020233");
}

TEST(Settings, InstancesKeepSeparateFilesAndOnlyChangesAreWritten) {
    QTemporaryDir dir;
    const QString p1 = dir.filePath("GANNET1.INI"), p2 = dir.filePath("GANNET2.INI");
    // Written with lower-case names before loading, yet read back below with the schema's
    // spelling.
    ini_write_string(p1, "controller", "adrname3", "Hand edit");
    Settings one(gannet_settings_schema('1'), p1), two(gannet_settings_schema('2'), p2);
    one.load();
    two.load();
    EXPECT_EQ(one.text("Controller", "ADRNAME3"), "Hand edit");

    one.store_text("Controller", "MMSI", "211999990");
    one.set_int("VHF", "CALL_SEA", 72);
    // Setting this text truncates it to 15 characters. The reread below returns "A name much lon".
    one.set_text("Controller", "ADRNAME1", "A name much longer than fifteen");
    ASSERT_TRUE(one.save());

    // The second instance's file was not touched by the first one's save, so it still shows its
    // own default MMSI.
    two.load();
    EXPECT_EQ(two.text("Controller", "MMSI"), "211001620");
    Settings reread(gannet_settings_schema('1'), p1);
    reread.load();
    EXPECT_EQ(reread.text("Controller", "MMSI"), "211999990");
    EXPECT_EQ(reread.integer("VHF", "CALL_SEA"), 72);
    EXPECT_EQ(reread.text("Controller", "ADRNAME1"), "A name much lon");
    EXPECT_FALSE(IniFile(p1).has_key("Controller", "TEXT_CH1"));   // untouched defaults stay out of the file
}

TEST(Settings, ControllerWindowDefaults) {
    // The initial size is derived from a screen dimension: 1024 gives a width of 456, and 800
    // gives a height of 260.
    EXPECT_EQ(controller_initial_size(1024).width, 456);
    EXPECT_EQ(controller_initial_size(800).height, 260);
    EXPECT_EQ(controller_default_height(300), 334);
    EXPECT_EQ(controller_default_height(500), 440);
    // The heights are fed back from the height cases above. 334 gives a width of 458, and 440
    // gives 603.
    EXPECT_EQ(controller_default_width(300, 334), 458);
    EXPECT_EQ(controller_default_width(500, 440), 603);   // 440 x 1.37125...
}
