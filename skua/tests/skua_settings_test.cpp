/*
 * Checks how the station's file names follow from the command-line parameters and how hand-written
 * settings are read back. skua_files is compared against a table of parameter lists. hand_edited
 * writes raw INI text into a temporary folder and loads it through the schema, after which the
 * stored_* readers must fall back to their defaults on malformed values. The last test checks
 * schema defaults and that skua_startup combines the state file from skua_files with the exchange
 * file and clock offset from the settings.
 */
#include "device/skua_settings.h"

#include "tests/qt_gtest_printers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace navlo;
using namespace navlo::skua;

TEST(SkuaFiles, TheCommandLineNamesTheFiles) {
    QTemporaryDir other;
    // The per-user folder is passed with a trailing slash while /I= is given without one; the
    // expectations show a separator is added, and a trailing slash on /I= is not doubled.
    const QString user = QStringLiteral("/home/user/.config/Navlo/");
    const QString given = other.path();   // no trailing "/"
    struct Row {
        QStringList parameters;
        QString settings, state;
        bool debug;
    };
    // The rows show the rules: a two-letter station changes only the settings name, while a
    // three-letter one also gives the station a state file of its own. /I= moves both files, and
    // /DEBUG counts only as the first parameter.
    const Row rows[] = {
        {{}, user + "DSC_Skua.INI", user + "SKUA.DAT", false},
        {{"/I=" + given}, given + "/DSC_Skua.INI", given + "/SKUA.DAT", false},
        {{"/STATION=AB"}, user + "DSC_SkuaAB.INI", user + "SKUA.DAT", false},
        {{"/STATION=ABC"}, user + "DSC_SkuaABC.INI", user + "DSC_SkuaABC.DAT", false},
        {{"/I=" + given + "/", "/TEST", "/MMSI=211000002", "/STATION=B2"}, given + "/DSC_SkuaB2.INI", given + "/SKUA.DAT", false},
        {{"/DEBUG", "/STATION=XYZ"}, user + "DSC_SkuaXYZ.INI", user + "DSC_SkuaXYZ.DAT", true},
        {{"/TEST", "/DEBUG"}, user + "DSC_Skua.INI", user + "SKUA.DAT", false},   // "/DEBUG" counts first only
    };
    for (const Row& r : rows) {
        const SkuaFiles f = skua_files(r.parameters, user);
        const std::string where = r.parameters.join(' ').toStdString();
        EXPECT_EQ(f.settings_file, r.settings) << where;
        EXPECT_EQ(f.state_file, r.state) << where;
        // The quill folder stays the per-user folder even when /I= moves the other files.
        EXPECT_EQ(f.quill_folder, user) << where << ": QUILL.INI is shared by every trainer";
        EXPECT_EQ(f.debug, r.debug) << where;
    }
}

namespace {
// A station file written by hand with `lines` in it.
Settings hand_edited(const QTemporaryDir& dir, const QByteArray& lines) {
    // Every row reuses this file name, so each call overwrites the last contents and loads them
    // into a fresh Settings; schema argument 1024 is the one the last test contrasts with a narrow
    // 640.
    const QString path = dir.filePath(QStringLiteral("DSC_Skua.INI"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines);
    f.close();
    Settings s(skua_settings_schema(1024), path);
    s.load();
    return s;
}
}  // namespace

TEST(SkuaSettings, HandEditedValuesFallBackToTheirDefaults) {
    QTemporaryDir dir;
    struct Row {
        QByteArray file;
        std::uint32_t panel, display;
        int top, left;
        std::int64_t clock_offset;
    };
    // Non-numeric, negative or out-of-range colours keep the default, while 49087 with a leading
    // blank is read. A position at the smallest int, too large for int or non-numeric reads 0, and
    // -40 reads as 40. A clock offset that is out of range or non-numeric reads 0, while -86400 is
    // kept.
    const Row rows[] = {
        {"", kStandardPanel, kStandardDisplay, 0, 0, 0},
        {"[FARBEN]\nCONTROLLER=gelb\nCONTRDISPLAY=-5\n", kStandardPanel, kStandardDisplay, 0, 0, 0},
        {"[FARBEN]\nCONTROLLER=16777216\nCONTRDISPLAY= 49087\n", kStandardPanel, kHighColorDisplay, 0, 0, 0},
        {"[FENSTER]\nCONTROLERT=-2147483648\nCONTROLERL=-40\n", kStandardPanel, kStandardDisplay, 0, 40, 0},
        {"[FENSTER]\nCONTROLERT=99999999999\nCONTROLERL=links\n", kStandardPanel, kStandardDisplay, 0, 0, 0},
        {"[OPTIONS]\nUHR_OFFSET=99999999999\n", kStandardPanel, kStandardDisplay, 0, 0, 0},
        {"[OPTIONS]\nUHR_OFFSET=-86400\n", kStandardPanel, kStandardDisplay, 0, 0, -86400},
        {"[OPTIONS]\nUHR_OFFSET=bald\n", kStandardPanel, kStandardDisplay, 0, 0, 0},
    };
    for (const Row& r : rows) {
        const Settings s = hand_edited(dir, r.file);
        EXPECT_EQ(stored_colour(s, "CONTROLLER", kStandardPanel), r.panel) << r.file.constData();
        EXPECT_EQ(stored_colour(s, "CONTRDISPLAY", kStandardDisplay), r.display) << r.file.constData();
        EXPECT_EQ(stored_position(s, key::kWindows, "CONTROLERT"), r.top) << r.file.constData();
        EXPECT_EQ(stored_position(s, key::kWindows, "CONTROLERL"), r.left) << r.file.constData();
        EXPECT_EQ(stored_clock_offset(s), r.clock_offset) << r.file.constData();
    }
}

TEST(SkuaSettings, DefaultsAndTheStartUpRecord) {
    QTemporaryDir dir;
    // Only the exchange path and the clock offset are set, so every other value checked here is a
    // schema default.
    const Settings s = hand_edited(dir, "[PFADE]\nKOMDAT=/srv/klasse/SKUAKOM.DAT\n[OPTIONS]\nUHR_OFFSET=3600\n");
    EXPECT_TRUE(s.flag(key::kOptions, "SOUND"));
    EXPECT_TRUE(s.flag(key::kOptions, "KEYS"));
    EXPECT_EQ(s.text(key::kOptions, "SPRACHE"), "0");
    // Colours are stored as text right-aligned to eight characters, the same form colour_text
    // produces.
    EXPECT_EQ(s.text(key::kColours, "CONTROLLER"), "   65535");
    EXPECT_EQ(s.text(key::kColours, "CONTRDISPLAY"), "   32768");
    EXPECT_EQ(colour_text(kHighColorPanel), " 8507861");
    EXPECT_EQ(s.text(key::kGeneral, "VOL"), "15");
    EXPECT_FALSE(s.has(key::kFrame, "STAT")) << "the frame's place has no default";

    // With /STATION=ABC the state file is named after the station; skua_startup takes that name
    // from files and the exchange path and offset from s.
    const SkuaFiles files = skua_files({"/STATION=ABC"}, dir.path() + '/');
    const SkuaStartup st = skua_startup({"/STATION=ABC"}, files, s);
    EXPECT_EQ(st.state_file, dir.path() + "/DSC_SkuaABC.DAT");
    EXPECT_EQ(st.exchange_file, "/srv/klasse/SKUAKOM.DAT");
    EXPECT_EQ(st.clock_offset_s, 3600);

    // The plain-text window starts where "Anordnen" puts it, on narrow screens too.
    const SettingsSchema narrow = skua_settings_schema(640);
    // The window defaults depend on the schema's argument: at 640 the plain-text window's left
    // edge is 264 and FUNKGL is negative.
    EXPECT_EQ(narrow.find(key::kWindows, "KTEXTL")->default_value, "264");
    EXPECT_EQ(narrow.find(key::kWindows, "FUNKGL")->default_value, "-185");
    EXPECT_EQ(skua_settings_schema(1024).find(key::kWindows, "KTEXTw")->default_value, "352");
}
