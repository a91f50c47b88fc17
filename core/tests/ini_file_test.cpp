/*
 * Exercises the INI helpers against real files in temporary folders. The free ini_read_* and
 * ini_write_* functions work on a path, and each write is on disk as soon as the call returns.
 * IniFile holds one file in memory until save() is called. The cases check four things: writes
 * change only the addressed key and keep the rest of the layout; section and key names match
 * regardless of case; odd encodings, NUL bytes and line breaks in values lose no key; and a save
 * that cannot be trusted or fails part-way leaves the old file as it was.
 */
#include "device/ini_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using namespace navlo;

namespace {
// Every call in the same folder writes the same TEST.INI, so a second call replaces the first
// file's content. Open failures are not checked; a failed write shows up as a failed expectation
// later.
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
    // The section and key are given in a different case from the file. The existing line must be
    // updated, not a second MMSI added, which the count at the end checks.
    ini_write_string(path, "CONTROLLER", "mmsi", "211999990");   // other case: same key
    // OPTIONS does not exist yet, so the write appends a new section. A false bool is written as
    // "Nein".
    ini_write_bool(path, "OPTIONS", "POWERON", false);

    EXPECT_EQ(ini_read_string(path, "controller", "MMSI", "x"), "211999990");
    const QByteArray text = read_file(path);
    EXPECT_TRUE(text.contains("; written by hand"));
    EXPECT_TRUE(text.contains("; the ATIS"));
    EXPECT_TRUE(text.contains("UnknownKey=keep me"));
    EXPECT_TRUE(text.contains("ATIS=9211020133"));
    EXPECT_TRUE(text.contains("POWERON=Nein"));
    // A single MMSI and a single [Controller] prove the write matched the existing section and key
    // in spite of the case. The header also keeps its original spelling.
    EXPECT_EQ(text.count("MMSI"), 1);
    EXPECT_EQ(text.count("[Controller]"), 1);
}

TEST(IniFile, MissingFileAndKeysGiveDefaults) {
    QTemporaryDir dir;
    const QString path = dir.filePath("none.ini");
    int v = 42;
    // When the file is missing, the read functions leave their output argument untouched. The
    // string read returns the given default, and reading never creates the file.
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
    // The value " 17x" has a leading blank and trailing junk. "abc" has no digits at all.
    const QString path = write_file(dir, "[S]\nyes=yes\nja=Ja\none=1\nnein=Nein\nempty=\nY=Y\nnum= 17x\nbad=abc\n");
    struct Case {
        const char* key;
        bool start, want;
    } cases[] = {{"yes", false, true}, {"ja", false, true}, {"one", true, false}, {"nein", true, false},
                 {"empty", true, false}, {"y", false, true}, {"missing", true, true}, {"missing", false, false}};
    for (const auto& c : cases) {
        bool flag = c.start;
        // The section is given as "s" while the file has "[S]": lookup ignores case.
        ini_read_bool(path, "s", c.key, flag);
        EXPECT_EQ(flag, c.want) << c.key;
    }
    int v = 5;
    ini_read_int(path, "S", "num", v);
    EXPECT_EQ(v, 17);
    // The key exists but holds no number, so v becomes 0 rather than keeping its previous 17.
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
    // The value is 5 + 200 = 205 characters long.
    const QString long_dir = "/srv/" + QString(200, 'd');   // longer than the old 97-character buffer
    ini_write_string(path, "Computer", "RirezPath", long_dir);
    // The last argument caps the length of the returned value. 255 returns all 205 characters, and
    // 10 returns only "/srv/ddddd".
    EXPECT_EQ(ini_read_string(path, "Computer", "RirezPath", "", 255), long_dir);
    EXPECT_EQ(ini_read_string(path, "Computer", "RirezPath", "", 10), long_dir.left(10));

    ini_write_string(path, "Controller", "ADRNAME1", QString::fromUtf8("Küstenfunk"));
    EXPECT_TRUE(read_file(path).contains("ADRNAME1=K\xC3\xBCstenfunk"));   // UTF-8 on disk
    // The file starts with a UTF-8 byte-order mark but holds a byte that is not valid UTF-8. The
    // read must still give the same text as the UTF-8 value written above.
    const QString legacy = write_file(dir, "\xEF\xBB\xBF[Controller]\r\nADRNAME1=K\xFCstenfunk\r\n");
    EXPECT_EQ(ini_read_string(legacy, "Controller", "ADRNAME1", ""), QString::fromUtf8("Küstenfunk"));
}

TEST(IniFile, HandWrittenAndForeignFilesLoseNoKey) {
    // Builds a UTF-16 little-endian file with its byte-order mark from UTF-8 source text, two
    // bytes per code unit.
    const auto utf16le = [](const char* text) {
        QByteArray b("\xFF\xFE");
        const QString s = QString::fromUtf8(text);
        b.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
        return b;
    };
    const struct {
        const char* what;
        QByteArray content;
        const char* key;   // read from [S]
        const char* want;
        QByteArray survives;   // still in the file after writing another key
    } cases[] = {
        {"NUL inside", QByteArray("[S]\nA=1\0\nB=2\n", 13), "B", "2", "B=2"},
        {"NUL ends a line", QByteArray("[S]\nA=1\0B=2\n", 12), "B", "2", "B=2"},
        {"UTF-16 with byte-order mark", utf16le("[S]\r\nA=1\r\nB=K\xC3\xBCste\r\n"), "B", "K\xC3\xBCste", "B=K\xC3\xBCste"},
        {"comment after the last key", "[S]\nB=2\n; keep me\n", "B", "2", "; keep me"},
        {"line without '='", "[S]\nB=2\njust text\n", "B", "2", "just text"},
        {"duplicate key: the first is read", "[S]\nB=first\nb=second\n", "B", "first", "b=second"},
        {"quotes are removed on reading", "[S]\nB=\"C:\\Daten\"\n", "B", "C:\\Daten", "B=\"C:\\Daten\""},
        {"single quotes too", "[S]\nB='x y'\n", "B", "x y", "B='x y'"},
        {"blanks around the value", "[S]\nB =  2 \n", "B", "2", "B =  2 "},
    };
    // Each case reads a key, writes a new key, then reads again. This proves that rewriting the
    // file neither loses the key nor changes how it reads.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = write_file(dir, c.content);
        EXPECT_EQ(ini_read_string(path, "S", c.key, "missing"), QString::fromUtf8(c.want));
        ini_write_string(path, "S", "New", "x");
        EXPECT_EQ(ini_read_string(path, "S", c.key, "missing"), QString::fromUtf8(c.want)) << "after a save";
        // The second pattern finds "A=1" in the UTF-16 case, where each character is followed by a
        // zero byte.
        if (c.content.contains("A=1") || c.content.contains(QByteArray("A\0=\0" "1", 5))) {
            EXPECT_EQ(ini_read_string(path, "S", "A", "missing"), "1") << "the key before";
        }
        EXPECT_TRUE(read_file(path).contains(c.survives)) << read_file(path).constData();
    }
}

TEST(IniFile, WritingKeepsTheLayout) {
    QTemporaryDir dir;
    // The file has CRLF line endings, a duplicate key differing only in case, and a comment and
    // blank line closing section S.
    const QString path = write_file(dir, "[S]\r\nB=first\r\nb=second\r\n; the end of S\r\n\r\n[T]\r\nX=1\r\n");
    ini_write_string(path, "s", "B", "changed");   // the first of the two is the one read and changed
    ini_write_string(path, "S", "C", "new");        // after the last key of S, before its comment
    ini_write_string(path, "U", "D", "4");
    // The exact bytes show where things go. The first of the duplicates is changed in place. The
    // new key goes right after S's last key, ahead of its trailing comment. The new section U
    // follows a blank line, and CRLF endings are kept throughout.
    EXPECT_EQ(read_file(path),
              "[S]\r\nB=changed\r\nb=second\r\nC=new\r\n; the end of S\r\n\r\n[T]\r\nX=1\r\n\r\n[U]\r\nD=4\r\n");
    IniFile f(path);
    // keys() lists each name once in its first spelling, so the duplicate "b" is not repeated.
    EXPECT_EQ(f.keys("S"), (QStringList{"B", "C"}));
    f.remove_key("S", "b");
    // remove_key drops every line matching the key regardless of case, not just the first.
    EXPECT_FALSE(f.has_key("S", "B")) << "both copies go";
}

TEST(IniFile, ALineBreakInAValueNeverMakesAKey) {
    QTemporaryDir dir;
    const QString path = dir.filePath("GANNET1.INI");
    ini_write_bool(path, "Controller", "GPS", false);
    // If the CR/LF were written as they stand, the text after them would become a separate GPS=Ja
    // line in the file.
    ini_write_string(path, "Controller", "ATIS", "9211\r\nGPS=Ja");   // pasted into the ATIS field
    ini_write_string(path, "Controller", "NAME", QString("a\nb\rc") + QChar(0) + "d");
    bool gps = true;
    ini_read_bool(path, "Controller", "GPS", gps);
    EXPECT_FALSE(gps);
    // Each line-break character becomes a blank, so "\r\n" turns into two blanks.
    EXPECT_EQ(ini_read_string(path, "Controller", "ATIS", ""), "9211  GPS=Ja");
    EXPECT_EQ(ini_read_string(path, "Controller", "NAME", ""), "a b c d");
    // Four lines in all (the section header and three keys) show that no value spilled onto a line
    // of its own.
    EXPECT_EQ(read_file(path).count('\n'), 4);
}

TEST(IniFile, AFileReadOnlyInPartIsNeverOverwritten) {
    QTemporaryDir dir;
    // UTF-16 with a broken character: the rest cannot be trusted.
    QByteArray broken("\xFF\xFE[\0S\0]\0\n\0A\0=\0\x00\xD8" "1\0\n\0", 20);
    const QString path = write_file(dir, broken);
    // complete() is false because part of the file could not be decoded.
    IniFile f(path);
    EXPECT_FALSE(f.complete());
    f.write_string("S", "B", "2");
    // save() reports success, but the new content goes to the path with ".neu" appended. The
    // original file keeps its bytes.
    EXPECT_TRUE(f.save());
    EXPECT_EQ(read_file(path), broken) << "left as it was";
    EXPECT_EQ(ini_read_string(path + ".neu", "S", "B", ""), "2");
}

TEST(IniFile, ASaveThatFailsHalfWayKeepsTheOldFileAndSaysSo) {
    QTemporaryDir dir;
    const QByteArray old = "[Controller]\nMMSI=211001610\n";
    const QString path = write_file(dir, old);
    IniFile f(path);
    // 250 keys of about 30 bytes each make roughly 7.5 KB, well over the 4096-byte limit set
    // below, so the save must be cut off part-way.
    for (int i = 1; i <= 250; ++i) f.write_string("Controller", "ADRNAME" + QString::number(i), QString(20, 'X'));

    // A file-size limit stops the write part-way (a full disk or quota), even for root.
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The file-size signal is ignored so that exceeding the limit makes the write fail instead of
    // ending the test process.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool saved_ok = f.save();
    // The limit and the signal handler are restored before any expectation, so a failure cannot
    // leave later tests limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(read_file(path), old);
    // The same object saves successfully once the limit is gone. The failed attempt left its
    // in-memory content intact, down to the last key.
    EXPECT_TRUE(f.save());
    EXPECT_EQ(IniFile(path).read_string("Controller", "ADRNAME250", ""), QString(20, 'X'));
}
