/*
 * Checks parse_manifest, which turns bar-separated byte rows into ManifestRow values. One
 * parameterized suite feeds a single line per case and compares the fields read from it, including
 * whether the row carries a fault. Plain tests then cover splitting rows at line ends, reading
 * code page 1252 bytes, and the error for a manifest without rows. PrintTo and the name lambda of
 * the suite make each case's name, not its raw bytes, the visible test name.
 */
#include "engine/manifest.h"

#include <gtest/gtest.h>

#include <ostream>

namespace navlo::setup {
namespace {

struct RowCase {
    const char* name;
    QByteArray line;
    QString file_name;
    QString sub_folder;
    bool into_fonts;
    bool shortcut;
    // The number read from the fifth field; the cases expect 0 for an empty field, for "0" and for
    // a field starting with '#', and also 0 when the field is not a number.
    int payload;
    // Stands for a non-empty fault; a refused row is still returned with its other fields filled,
    // as the folder and name cases show.
    bool refused;
};

// Test names in ctest show the case name, not its bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class ManifestRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(ManifestRowTest, ReadsFields) {
    const RowCase& c = GetParam();
    // Every case line yields exactly one row, even when it lacks the final bar or has only two
    // fields.
    const Manifest m = parse_manifest(c.line);
    ASSERT_EQ(m.rows.size(), 1);
    const ManifestRow& row = m.rows[0];
    EXPECT_EQ(row.file_name, c.file_name);
    EXPECT_EQ(row.sub_folder, c.sub_folder);
    EXPECT_EQ(row.into_fonts, c.into_fonts);
    EXPECT_EQ(row.shortcut, c.shortcut);
    EXPECT_EQ(row.payload, c.payload);
    // On failure the fault text is printed, so an unexpected refusal shows its reason.
    EXPECT_EQ(!row.fault.isEmpty(), c.refused) << row.fault.toStdString();
}

// What the cases pin down: a leading '#' on the name empties it but keeps the payload; j, J, y and
// Y set shortcut and n does not; backslashes in the folder become slashes and a final slash is
// added; FONT in any case, with or without backslash, sets into_fonts and empties sub_folder;
// "..", a leading slash or a drive letter is refused, yet the converted text is kept; missing
// trailing fields fall back to empty and zero.
INSTANTIATE_TEST_SUITE_P(
    Rows, ManifestRowTest,
    ::testing::Values(
        RowCase{"plain", "Alarm.mp3||n||1|1234|", "Alarm.mp3", "", false, false, 1, false},
        RowCase{"hash_name_is_empty", "#Alarm.mp3||n||1|1234|", "", "", false, false, 1, false},
        RowCase{"hash_payload_is_empty", "a.txt||n||#7||", "a.txt", "", false, false, 0, false},
        RowCase{"flag_j", "gannet||j|Navlo HZ9|24||", "gannet", "", false, true, 24, false},
        RowCase{"flag_J", "gannet||J|Navlo HZ9|24||", "gannet", "", false, true, 24, false},
        RowCase{"flag_y", "gannet||y|Navlo HZ9|24||", "gannet", "", false, true, 24, false},
        RowCase{"flag_Y", "gannet||Y|Navlo HZ9|24||", "gannet", "", false, true, 24, false},
        RowCase{"flag_n", "gannet||n|Navlo HZ9|24||", "gannet", "", false, false, 24, false},
        RowCase{"payload_zero", "a.txt||n||0||", "a.txt", "", false, false, 0, false},
        RowCase{"payload_empty", "a.txt||n||||", "a.txt", "", false, false, 0, false},
        RowCase{"payload_not_a_number", "a.txt||n||abc||", "a.txt", "", false, false, 0, true},
        RowCase{"backslash_folder", "x.htm|Hilfe\\DSC_Skua\\Inhalt-Dateien\\|n||40||", "x.htm",
                "Hilfe/DSC_Skua/Inhalt-Dateien/", false, false, 40, false},
        RowCase{"folder_without_final_backslash", "x.htm|Hilfe|n||40||", "x.htm", "Hilfe/", false, false, 40, false},
        RowCase{"font_folder", "WINGDNG2.TTF|FONT|n||69||", "WINGDNG2.TTF", "", true, false, 69, false},
        RowCase{"font_folder_any_case", "w.ttf|font\\|n||69||", "w.ttf", "", true, false, 69, false},
        RowCase{"parent_folder_refused", "x.htm|..\\|n||40||", "x.htm", "../", false, false, 40, true},
        RowCase{"parent_inside_refused", "x.htm|Hilfe\\..\\..\\|n||40||", "x.htm", "Hilfe/../../", false, false, 40, true},
        RowCase{"absolute_folder_refused", "passwd|/etc/|n||40||", "passwd", "/etc/", false, false, 40, true},
        RowCase{"drive_folder_refused", "x|C:\\Windows\\|n||40||", "x", "C:/Windows/", false, false, 40, true},
        RowCase{"name_with_parent_refused", "../x||n||40||", "../x", "", false, false, 40, true},
        RowCase{"name_dotdot_refused", "..||n||40||", "..", "", false, false, 40, true},
        RowCase{"no_trailing_bar", "a.txt||j|Cap|3|10", "a.txt", "", false, true, 3, false},
        RowCase{"two_fields", "a.txt|Hilfe\\", "a.txt", "Hilfe/", false, false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows end at CRLF or at a bare LF, and the empty line at the end adds no row and no error.
TEST(Manifest, SplitsRowsAtCrLfAndBareLf) {
    const Manifest m = parse_manifest("a||n||1||\r\nb||n||2||\nc||n||3||\r\n\r\n");
    ASSERT_EQ(m.rows.size(), 3);
    EXPECT_EQ(m.rows[0].file_name, "a");
    EXPECT_EQ(m.rows[1].file_name, "b");
    EXPECT_EQ(m.rows[2].file_name, "c");
    EXPECT_EQ(m.rows[2].payload, 3);
    EXPECT_TRUE(m.error.isEmpty());
}

// The bytes 0xFC and 0xE4 must come out as ü and ä in both the file name and the caption.
TEST(Manifest, ReadsCodePage1252) {
    const Manifest m = parse_manifest("Pr\xFC" "fung.htm||j|Handbuch f\xE4hrt|5||");
    ASSERT_EQ(m.rows.size(), 1);
    EXPECT_EQ(m.rows[0].file_name, QStringLiteral("Prüfung.htm"));
    EXPECT_EQ(m.rows[0].caption, QStringLiteral("Handbuch fährt"));
}

// An empty input and one made only of line breaks and spaces both count as no rows and give the
// same error text.
TEST(Manifest, EmptyManifestCannotBeRun) {
    for (const QByteArray& text : {QByteArray(), QByteArray("\r\n\r\n  \n")}) {
        const Manifest m = parse_manifest(text);
        EXPECT_TRUE(m.rows.isEmpty());
        EXPECT_EQ(m.error, QStringLiteral("Fehler x001F. Setup kann nicht ausgeführt werden."));
    }
}

}  // namespace
}  // namespace navlo::setup
