#include "device/ini_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace navlo;

namespace {
QString write_file(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath("TEST.INI");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}
QByteArray read_file(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
}  // namespace

TEST(IniFile, EditKeepsCommentsOtherSectionsAndCase) {
    QTemporaryDir dir;
    const QString path = write_file(dir,
        "; written by hand\r\n[Controller]\r\nMMSI=211001610\r\n; the ATIS\r\nATIS=9211020133\r\n"
        "[Computer]\r\nRirezPath=/srv/dsc\r\nUnknownKey=keep me\r\n");
    ini_write_string(path, "CONTROLLER", "mmsi", "211999990");   // other case: same key
    ini_write_bool(path, "OPTIONS", "POWERON", false);

    EXPECT_EQ(ini_read_string(path, "controller", "MMSI", "x"), "211999990");
    const QByteArray text = read_file(path);
    EXPECT_TRUE(text.contains("; written by hand"));
    EXPECT_TRUE(text.contains("; the ATIS"));
    EXPECT_TRUE(text.contains("UnknownKey=keep me"));
    EXPECT_TRUE(text.contains("ATIS=9211020133"));
    EXPECT_TRUE(text.contains("POWERON=Nein"));
    EXPECT_EQ(text.count("MMSI"), 1);
    EXPECT_EQ(text.count("[Controller]"), 1);
}

TEST(IniFile, MissingFileAndKeysGiveDefaults) {
    QTemporaryDir dir;
    const QString path = dir.filePath("none.ini");
    int v = 42;
    ini_read_int(path, "A", "B", v);
    EXPECT_EQ(v, 42);
    bool on = true;
    ini_read_bool(path, "A", "B", on);
    EXPECT_TRUE(on);
    EXPECT_EQ(ini_read_string(path, "A", "B", "def"), "def");
    EXPECT_FALSE(QFile::exists(path));
}

TEST(IniFile, BooleansAndIntegers) {
    QTemporaryDir dir;
    const QString path = write_file(dir, "[S]\nyes=yes\nja=Ja\none=1\nnein=Nein\nempty=\nY=Y\nnum= 17x\nbad=abc\n");
    struct Case {
        const char* key;
        bool start, want;
    } cases[] = {{"yes", false, true}, {"ja", false, true}, {"one", true, false}, {"nein", true, false},
                 {"empty", true, false}, {"y", false, true}, {"missing", true, true}, {"missing", false, false}};
    for (const auto& c : cases) {
        bool flag = c.start;
        ini_read_bool(path, "s", c.key, flag);
        EXPECT_EQ(flag, c.want) << c.key;
    }
    int v = 5;
    ini_read_int(path, "S", "num", v);
    EXPECT_EQ(v, 17);
    ini_read_int(path, "S", "bad", v);
    EXPECT_EQ(v, 0);
    ini_write_int(path, "S", "neg", -3);
    EXPECT_TRUE(read_file(path).contains("neg=-3"));
    ini_write_bool(path, "S", "flag", true);
    EXPECT_TRUE(read_file(path).contains("flag=Ja"));
}

TEST(IniFile, LongValuesAndLegacyEncoding) {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.ini");
    const QString long_dir = "/srv/" + QString(200, 'd');   // longer than the old 97-character buffer
    ini_write_string(path, "Computer", "RirezPath", long_dir);
    EXPECT_EQ(ini_read_string(path, "Computer", "RirezPath", "", 255), long_dir);
    EXPECT_EQ(ini_read_string(path, "Computer", "RirezPath", "", 10), long_dir.left(10));

    ini_write_string(path, "Controller", "ADRNAME1", QString::fromUtf8("Küstenfunk"));
    EXPECT_TRUE(read_file(path).contains("ADRNAME1=K\xC3\xBCstenfunk"));   // UTF-8 on disk
    const QString legacy = write_file(dir, "\xEF\xBB\xBF[Controller]\r\nADRNAME1=K\xFCstenfunk\r\n");
    EXPECT_EQ(ini_read_string(legacy, "Controller", "ADRNAME1", ""), QString::fromUtf8("Küstenfunk"));
}
