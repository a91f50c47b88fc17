/*
 * Checks the text built for freedesktop menu files: how the Exec argument is quoted, how a program
 * entry differs from one for a document, how the file name is made from a caption, and that
 * desktop-file-validate, through desktop_file_problems, finds nothing to complain about in the
 * generated entries and in the submenu directory file.
 */
#include "engine/menu_entries.h"
#include "setup_fixture.h"

#include <gtest/gtest.h>

namespace navlo::setup {
namespace {

using testing::desktop_file_problems;
using testing::write_all;

// The argument is wrapped in double quotes; a double quote, dollar, backtick or backslash inside
// gets a leading backslash, and a percent sign is doubled, as in "100%" becoming "100%%".
TEST(MenuEntries, ExecQuotesEveryReservedCharacter) {
    const std::pair<QString, QString> cases[] = {
        {"/h/Navlo/gannet", "\"/h/Navlo/gannet\""},
        {"/h/Mein Ordner/gannet", "\"/h/Mein Ordner/gannet\""},
        {"/h/a\"b$c`d\\e/x", "\"/h/a\\\"b\\$c\\`d\\\\e/x\""},
        {"/h/100%/x", "\"/h/100%%/x\""},
    };
    for (const auto& [argument, quoted] : cases) EXPECT_EQ(quoted_exec_argument(argument), quoted) << argument.toStdString();
}

// The program path goes straight into Exec, while the PDF is opened through xdg-open; an empty
// icon argument leaves out the Icon line entirely.
TEST(MenuEntries, ProgramsStartAndEverythingElseOpensWithXdgOpen) {
    const QString program = QString::fromUtf8(desktop_entry_text("Navlo HZ9", "/h/Navlo/gannet", "/h/Navlo/HZ9_icon.png"));
    EXPECT_TRUE(program.contains("\nExec=\"/h/Navlo/gannet\"\n")) << program.toStdString();
    EXPECT_TRUE(program.contains("\nIcon=/h/Navlo/HZ9_icon.png\n"));
    EXPECT_TRUE(program.contains("\nCategories=Education;X-Navlo;\n"));
    const QString manual = QString::fromUtf8(desktop_entry_text("Handbuch DSC HZ9", "/h/Navlo/Handbuch_HZ9.pdf", {}));
    EXPECT_TRUE(manual.contains("\nExec=xdg-open \"/h/Navlo/Handbuch_HZ9.pdf\"\n")) << manual.toStdString();
    EXPECT_FALSE(manual.contains("Icon="));
}

// The name is lowercased and prefixed with "navlo-"; Ü, ö and ß become ue, oe and ss, each run of
// other characters becomes one hyphen, none is left at the end, and an empty caption gives
// "navlo-eintrag".
TEST(MenuEntries, FileNameComesFromTheCaption) {
    const std::pair<QString, QString> cases[] = {
        {"Navlo HZ9", "navlo-hz9.desktop"},
        {"Handbuch DSC KV8-KV6", "navlo-handbuch-dsc-kv8-kv6.desktop"},
        {"Navlo deinstallieren", "navlo-deinstallieren.desktop"},
        {"Übungs/Hilfe: Größe!", "navlo-uebungs-hilfe-groesse.desktop"},
        {"", "navlo-eintrag.desktop"},
    };
    for (const auto& [caption, name] : cases) EXPECT_EQ(desktop_entry_file_name(caption), name) << caption.toStdString();
}

// Needs desktop-file-validate installed; odd.desktop fills both caption and path with reserved
// characters, including a literal %f.
TEST(MenuEntries, EntriesAndSubMenuPassTheValidator) {
    QTemporaryDir dir;
    const std::pair<QString, QByteArray> files[] = {
        {"plain.desktop", desktop_entry_text("Navlo HZ9", "/h/Navlo/gannet", "/h/Navlo/HZ9_icon.png")},
        {"odd.desktop", desktop_entry_text("Über \"alles\" 100% \\ $x", "/h/Mein Ordner/a\"b$c`d\\e %f/gannet", {})},
        {"manual.desktop", desktop_entry_text("Handbuch", "/h/Mein Ordner/Handbuch DSC.pdf", {})},
        {"navlo.directory", directory_file_text()},
    };
    for (const auto& [name, text] : files) {
        const QString path = dir.filePath(name);
        ASSERT_TRUE(write_all(path, text));
        EXPECT_EQ(desktop_file_problems(path), QString()) << text.toStdString();
    }
}

}  // namespace
}  // namespace navlo::setup
