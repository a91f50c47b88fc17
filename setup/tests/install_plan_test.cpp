/*
 * Tests install planning against a fake disk, and the rules that decide which rows the program
 * boxes install. FakeDisk answers every kind lookup from a fixed map, so plan_installation and
 * plan_row see exactly the listed files and folders. progress_of flattens the plans into the lines
 * a user would read. The ProgramChoices tests start from a manifest that lists every program and
 * manual, apply ticks and check which file names are installed; captions and names match
 * regardless of case.
 */
#include "engine/install_plan.h"

#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <vector>

namespace navlo::setup {
namespace {

// Paths are compared exactly as written, so a folder listed with a final '/' is not found under
// its name without one. Anything not in the map counts as Missing.
class FakeDisk final : public DiskState {
public:
    FakeDisk(std::initializer_list<std::pair<const QString, EntryKind>> entries) : entries_(entries) {}
    EntryKind kind(const QString& path) const override {
        const auto it = entries_.find(path);
        return it == entries_.end() ? EntryKind::Missing : it->second;
    }

private:
    std::map<QString, EntryKind> entries_;
};

const QString kInstall = QStringLiteral("/h/.local/share/Navlo/");
const QString kFonts = QStringLiteral("/h/.local/share/fonts/");

// For each row, gives the heading followed by each step's progress and done texts, skipping the
// empty ones.
QStringList progress_of(const QList<RowPlan>& plans) {
    QStringList lines;
    for (const RowPlan& p : plans) {
        lines << p.heading;
        for (const Step& s : p.steps) {
            if (!s.progress.isEmpty()) lines << s.progress;
            if (!s.done.isEmpty()) lines << s.done;
        }
    }
    return lines;
}

// One row of each kind: an overwrite, new files, a program whose icon comes from HZ9_icon.png,
// nested help folders made one level at a time, and a new font. It also covers a font already
// present, which yields only its heading, payload-0 rows that get a menu entry only when the file
// exists, a comment row with an empty heading, and a bad resource number.
TEST(InstallPlan, StepsAndProgressTextsForEachKindOfRow) {
    const Manifest manifest = parse_manifest(
        "Alarm.mp3||n||1||\r\n"
        "HZ9_icon.png||n||2||\r\n"
        "gannet||j|Navlo HZ9|3||\r\n"
        "header.htm|Hilfe\\DSC_Skua\\Inhalt-Dateien\\|n||4||\r\n"
        "Inhalt.htm|Hilfe\\DSC_Skua\\|j|Skua Hilfe|5||\r\n"
        "WINGDNG2.TTF|FONT|n||6||\r\n"
        "wingdng3.ttf||n||7||\r\n"
        "Leer.pdf||j|Nichts da|0||\r\n"
        "Alt.pdf||j|Schon da|0||\r\n"
        "#kommentar||n||8||\r\n"
        "boese||n||x9||\r\n");
    const ProgramChoices choices(manifest);
    const PlanContext context = make_plan_context(manifest, choices, kInstall, kFonts);
    // The fonts folder itself is missing, so it gets a CreateDir, while its parent exists.
    // wingdng3.ttf has no FONT folder, yet it is found in the fonts folder and kept.
    const FakeDisk disk{{kInstall, EntryKind::Folder},
                        {kInstall + "Alarm.mp3", EntryKind::File},
                        {kInstall + "Alt.pdf", EntryKind::File},
                        {QStringLiteral("/h/.local/share/"), EntryKind::Folder},
                        {kFonts + "wingdng3.ttf", EntryKind::File}};

    const QList<RowPlan> plans = plan_installation(manifest, context, disk);

    EXPECT_EQ(progress_of(plans),
              (QStringList{
                  ">Alarm.mp3", " overwrite" + kInstall + "Alarm.mp3", "Datei erfolgreich kopiert. Alarm.mp3",
                  ">HZ9_icon.png", " new " + kInstall + "HZ9_icon.png", "Datei erfolgreich kopiert. HZ9_icon.png",
                  ">gannet", " new " + kInstall + "gannet", "Datei erfolgreich kopiert. gannet",
                  "Erstelle Programicon Navlo HZ9",
                  ">header.htm", "CreateDir " + kInstall + "Hilfe/", "CreateDir " + kInstall + "Hilfe/DSC_Skua/",
                  "CreateDir " + kInstall + "Hilfe/DSC_Skua/Inhalt-Dateien/",
                  " new " + kInstall + "Hilfe/DSC_Skua/Inhalt-Dateien/header.htm", "Datei erfolgreich kopiert. header.htm",
                  ">Inhalt.htm", " new " + kInstall + "Hilfe/DSC_Skua/Inhalt.htm", "Datei erfolgreich kopiert. Inhalt.htm",
                  "Erstelle Programicon Skua Hilfe",
                  ">WINGDNG2.TTF", "CreateDir " + kFonts, " new " + kFonts + "WINGDNG2.TTF",
                  "Datei erfolgreich kopiert. WINGDNG2.TTF", "Registriere WINGDNG2.TTF",
                  ">wingdng3.ttf",
                  ">Leer.pdf",
                  ">Alt.pdf", "Erstelle Programicon Schon da",
                  ">",
                  ">boese", "Fehler: boese: ungültige Ressourcennummer „x9“",
              }));

    // plans[2] is gannet: its write step is executable and its menu step carries the icon path.
    // plans[6] is wingdng3.ttf.
    const Step& program = plans[2].steps[0];
    EXPECT_TRUE(program.executable);
    EXPECT_FALSE(plans[0].steps[0].executable);
    EXPECT_EQ(plans[2].steps[1].icon, kInstall + "HZ9_icon.png");
    EXPECT_EQ(plans[6].steps[0].kind, StepKind::KeepFont);
}

// The icon row comes after the program's row and is still used, because the context is built from
// the whole manifest before any row is planned.
TEST(InstallPlan, IconLaterInTheManifestStillCounts) {
    const Manifest manifest = parse_manifest("gannet||j|Navlo HZ9|3||\r\nHZ9_icon.png||n||2||\r\nfulmar||j|F|4||\r\n");
    const ProgramChoices choices(manifest);
    const FakeDisk disk{{kInstall, EntryKind::Folder}};
    const QList<RowPlan> plans = plan_installation(manifest, make_plan_context(manifest, choices, kInstall, kFonts), disk);
    EXPECT_EQ(plans[0].steps.back().icon, kInstall + "HZ9_icon.png");
    EXPECT_TRUE(plans[2].skipped);   // fulmar is not ticked at first
    EXPECT_TRUE(plans[2].steps.isEmpty());
}

// A plain file at Hilfe/ does not change the plan: the planner still makes a MakeFolder step, and
// the clash only surfaces when the plan runs.
TEST(InstallPlan, AFileWhereAFolderBelongsIsPlannedAsAFolderToMake) {
    const Manifest manifest = parse_manifest("x.htm|Hilfe\\|n||1||");
    const ProgramChoices choices(manifest);
    const FakeDisk disk{{kInstall, EntryKind::Folder}, {kInstall + "Hilfe/", EntryKind::File}};
    const RowPlan plan = plan_row(manifest.rows[0], make_plan_context(manifest, choices, kInstall, kFonts), disk);
    ASSERT_EQ(plan.steps.size(), 2);
    EXPECT_EQ(plan.steps[0].kind, StepKind::MakeFolder);
    EXPECT_EQ(plan.steps[1].kind, StepKind::WriteFile);
}

// The rows of a manifest that lists every program and manual.
const QByteArray kAllPrograms =
    "auklet||j|Navlo KV8-KV6|31||\r\n"
    "Handbuch_KV8-KV6.pdf||j|Handbuch DSC KV8-KV6|19||\r\n"
    "GANNET||j|Navlo HZ9|24||\r\n"
    "Handbuch_HZ9.pdf||j|Handbuch DSC HZ9|20||\r\n"
    "petrel||j|Navlo QM88-QD7|30||\r\n"
    "fulmar||n||28||\r\n"
    "Handbuch_QM88-QD7.pdf||j|Handbuch DSC QM88-QD7|22||\r\n"
    "skua||j|Navlo Skua|26||\r\n"
    "Handbuch_Skua.pdf||j|Handbuch DSD Skua|21||\r\n"
    "Inhalt.htm|Hilfe\\DSC_Skua\\|n||40||\r\n"
    "Alarm.mp3||n||1||\r\n";

// There are five boxes, in the order their programs appear. fulmar gets a box although its row is
// n with no caption, and the box captions differ from the manifest's caption column. The initial
// states do not follow the j flags: Skua starts unticked. The last check shows that a Tern row
// makes "navlo tern" offered, matched regardless of case.
TEST(ProgramChoices, OffersABoxForEveryProgramListedInItsInitialState) {
    const ProgramChoices choices(parse_manifest(kAllPrograms));
    ASSERT_EQ(choices.offered().size(), 5);
    const std::pair<QString, bool> expected[] = {
        {"Navlo KV6/KV8", true}, {"Navlo HZ9", true}, {"Navlo Petrel", true}, {"Navlo Fulmar", false}, {"Navlo Skua", false}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(choices.offered()[i].caption, expected[i].first);
        EXPECT_EQ(choices.offered()[i].ticked, expected[i].second);
    }
    EXPECT_FALSE(choices.is_offered("Navlo Tern"));
    EXPECT_TRUE(ProgramChoices(parse_manifest(QByteArray(kAllPrograms) + "Tern||j|Navlo Tern|72||")).is_offered("navlo tern"));
}

// The ticks are applied in order; then each installed name must be installed and each skipped name
// must not be.
struct ChoiceCase {
    const char* name;
    std::vector<std::pair<const char*, bool>> ticks;
    std::vector<const char*> installed;
    std::vector<const char*> skipped;
};

// Test names in ctest show the case name, not its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ProgramChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ProgramChoiceTest, InstallsTheRowsOfTickedBoxes) {
    ProgramChoices choices(parse_manifest(kAllPrograms));
    for (const auto& [caption, ticked] : GetParam().ticks) choices.set_ticked(caption, ticked);
    for (const char* f : GetParam().installed) EXPECT_TRUE(choices.installs(f)) << f;
    for (const char* f : GetParam().skipped) EXPECT_FALSE(choices.installs(f)) << f;
}

// The QM88-QD7 manual stays while either fulmar or petrel is ticked and goes when both are off.
// The Skua help pages are not governed by the Skua box. Mixed-case names and captions show that
// matching ignores case.
INSTANTIATE_TEST_SUITE_P(
    Ticks, ProgramChoiceTest,
    ::testing::Values(
        ChoiceCase{"initial",
                   {},
                   {"auklet", "Handbuch_KV8-KV6.pdf", "gannet", "petrel", "Handbuch_QM88-QD7.pdf", "Alarm.mp3", "Inhalt.htm"},
                   {"fulmar", "skua", "Handbuch_Skua.pdf"}},
        ChoiceCase{"fulmar_without_petrel",
                   {{"Navlo Fulmar", true}, {"Navlo Petrel", false}},
                   {"fulmar", "Handbuch_QM88-QD7.pdf"},
                   {"petrel"}},
        ChoiceCase{"neither_fulmar_nor_petrel",
                   {{"Navlo Petrel", false}},
                   {"auklet"},
                   {"fulmar", "petrel", "handbuch_qm88-qd7.PDF"}},
        ChoiceCase{"skua_unticked_keeps_its_help_pages", {{"Navlo Skua", false}}, {"Inhalt.htm"}, {"SKUA", "Handbuch_Skua.pdf"}},
        ChoiceCase{"hz9_unticked", {{"navlo hz9", false}}, {"auklet"}, {"gannet", "Handbuch_HZ9.pdf"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The Skua manual counts as governed only when the skua program itself is listed. Here no box is
// offered, so both rows install.
TEST(ProgramChoices, ARowWhoseProgramIsNotListedIsAlwaysInstalled) {
    const ProgramChoices choices(parse_manifest("Handbuch_Skua.pdf||j|Handbuch|21||\r\nTern-Hilfe.pdf||n||3||"));
    EXPECT_TRUE(choices.installs("Handbuch_Skua.pdf"));
    EXPECT_TRUE(choices.installs("Tern-Hilfe.pdf"));
}

}  // namespace
}  // namespace navlo::setup
