/*
 * Drives the device's field editor directly, outside any real menu. Each EditCase gives a two-line
 * template, one mask per line, a start mode and a flag. edit() binds menu 1 to a lambda that shows
 * the template, calls edit_fields and records the lines and the returned key code. Key 1 at 100 ms
 * opens that menu, and the case's keys follow 50 ms apart. kStill stands for kClosing, the code
 * the editor returns when it was still waiting as the rig shut down. The one table covers the mask
 * letters, which states let ENT end the editor, CLR and the final state, and recall from the MMSI
 * and telephone directories.
 */
#include "skua_rig.h"

#include <gtest/gtest.h>

using namespace navlo;
using namespace navlo::skua;

namespace {

// One editor run: a template and masks in, keys typed 50 ms apart; the
// lines and key code when the editor returned (255: still editing when the
// station closed).
struct EditCase {
    // Label passed to SCOPED_TRACE, so a failing row names itself.
    const char* what;
    const char* line1;
    const char* line2;
    const char* mask1;
    const char* mask2;
    int mode;
    // When true, ENT ends the editor even at a '9' position, where it is otherwise ignored.
    bool ent_at_marked;
    const char* keys;
    // Expected lines after trimming, compared with the trimmed device lines.
    const char* out1;
    const char* out2;
    int code;
};

struct EditResult {
    QString line1, line2;
    // Stays -1 only if the menu lambda never returned.
    int code = -1;
};

EditResult edit(const EditCase& c) {
    // "/TEST" fills the MMSI directory with nine stations; entry 24 is added here.
    SkuaRig rig({.arguments = {"/TEST"}, .stored = [](DeviceState& s) {
                     s.mmsi_numbers[24] = "211000024";
                     s.mmsi_names[24] = "LAST";
                 }});
    EditResult r;
    // The lambda captures r and c by reference; both outlive it because run_for below finishes the
    // whole run before edit returns.
    rig.dev->set_menu(1, [&] {
        rig.dev->show(c.line1, c.line2);
        r.code = rig.dev->edit_fields(c.mode, c.mask1, c.mask2, c.ent_at_marked);
        r.line1 = rig.dev->line(1).trimmed();
        r.line2 = rig.dev->line(2).trimmed();
    });
    rig.key(100, 1);
    std::int64_t t = 200;
    // The pre-increment puts the first typed key at 250 ms, 150 ms after the menu key.
    for (int k : key_codes(c.keys)) rig.key(t += 50, k);
    // Leaves 200 ms after the last key before the rig closes; an editor still waiting then returns
    // kClosing.
    rig.run_for(t + 200);
    return r;
}

constexpr int kStill = kClosing;

// Worked readings from the rows: under "PP" a first 9 allows only 0 next, so 90 is the highest
// latitude; "QQQ" stops at 180; "N" takes only 2 and 8 (shown as N and S) and "E" only 4 and 6 (W
// and E). In "X" fields, 2 then NEXT twice gives E. In "R" fields, 4 NEXT NEXT is the prefix that
// recalls 002114400 KIEL, while a directory number from 0 to 24 followed by ENT recalls that entry
// and 25 does not.
const EditCase kCases[] = {
    // Masks and the keys they take.
    {"P: 9 then 5 refused", "lat __", "", "    PP", "", 1, false, "9 5", "lat 9_", "", kStill},
    {"P: 9 then 0 taken", "lat __", "", "    PP", "", 1, false, "9 0 ENT", "lat 90", "", kEnt},
    {"Q: 2 first refused", "lon ___", "", "    QQQ", "", 1, false, "2", "lon ___", "", kStill},
    {"Q: 181 refused", "lon ___", "", "    QQQ", "", 1, false, "1 8 1", "lon 18_", "", kStill},
    {"Q: 180 taken", "lon ___", "", "    QQQ", "", 1, false, "1 8 0 ENT", "lon 180", "", kEnt},
    {"M: 6 refused on the tens", "min __", "", "    MM", "", 1, false, "6 5 9 ENT", "min 59", "", kEnt},
    {"N: 2 and 8, nothing else", "__", "", "NN", "", 1, false, "5 2 8", "NS", "", kStill},
    {"E: 4 and 6", "__", "", "EE", "", 1, false, "4 6", "WE", "", kStill},
    {"B: 1 and 0", "__", "", "BB", "", 1, false, "2 1 0", "10", "", kStill},
    {"'.': 9 refused, 1..8 taken", "_", "", ".", "", 1, false, "9 8", "8", "", kStill},
    {"'.': NEXT ends", "_", "", ".", "", 1, false, "NEXT", "_", "", kNext},
    {"time: 24 refused", "time __:__", "", "     99 99", "", 1, false, "2 4", "time 2_:__", "", kStill},
    {"time: 3 first refused", "time __:__", "", "     99 99", "", 1, false, "3", "time __:__", "", kStill},
    {"time: 23 taken, minutes to 59", "time __:__", "", "     99 99", "", 1, false, "2 3 6 5 9 ENT", "time 23:59", "",
     kEnt},
    {"X: 2 NEXT NEXT is E", "name ___", "", "     XXX", "", 1, false, "2 NEXT NEXT", "name E__", "", kStill},
    {"X: NEXT wraps in its group", "___", "", "XXX", "", 1, false, "0 NEXT 9 NEXT NEXT NEXT NEXT", "09_", "", kStill},
    // ENT before the final state.
    {"ENT at an 8", "no ___", "", "   888", "", 1, false, "1 ENT", "no 1__", "", kEnt},
    {"ENT at a later 7 ignored", "no ___", "", "   777", "", 1, false, "1 ENT", "no 1__", "", kStill},
    {"ENT at the first 7", "no ___", "", "   777", "", 1, false, "ENT", "no ___", "", kEnt},
    {"ENT at a 9 ignored", "no ___", "", "   999", "", 1, false, "ENT", "no ___", "", kStill},
    {"ENT with the flag", "no ___", "", "   999", "", 1, true, "ENT", "no ___", "", kEnt},
    {"SOS abandons", "no ___", "", "   999", "", 1, false, "1 SOS", "no 1__", "", kSos},
    // CLR and the final state.
    {"CLR from line 2 into line 1", "a __", "b __", "  99", "  99", 1, false, "1 2 3 CLR CLR 9", "a 19", "b __", kStill},
    {"mode 2 starts on line 2", "a __", "b __", "  99", "  99", 2, false, "3 4", "a __", "b 34", kStill},
    {"final state: CLR", "a __", "", "  99", "", 1, false, "1 2 CLR", "a 1_", "", kStill},
    {"final state: ENT", "a __", "", "  99", "", 1, false, "1 2 5 ENT", "a 12", "", kEnt},
    // Directory recall in an "R" field (line 2, first nine columns).
    {"unique prefix", "MMSI", "_________", "", "RRRRRRRRR", 2, false, "4 NEXT NEXT ENT", "MMSI", "002114400  KIEL",
     kStill},
    {"unique prefix, then ENT", "MMSI", "_________", "", "RRRRRRRRR", 2, false, "4 NEXT NEXT 1 ENT", "MMSI",
     "002114400  KIEL", kEnt},
    {"ambiguous prefix: nothing", "MMSI", "_________", "", "RRRRRRRRR", 2, false, "4 NEXT NEXT NEXT ENT", "MMSI",
     "L________", kStill},
    {"a longer prefix decides", "MMSI", "_________", "", "RRRRRRRRR", 2, false, "4 NEXT NEXT NEXT 9 NEXT ENT", "MMSI",
     "002191000  LYNGBY", kStill},
    {"final state: NEXT edits the recalled field", "MMSI", "_________", "", "RRRRRRRRR", 2, false,
     "4 NEXT NEXT ENT NEXT 5 ENT", "MMSI", "002114405", kEnt},
    {"final state: another key drops the name", "MMSI", "_________", "", "RRRRRRRRR", 2, false,
     "4 NEXT NEXT ENT 3", "MMSI", "002114400", kStill},
    {"number 0", "MMSI", "_________", "", "RRRRRRRRR", 2, false, "0 ENT", "MMSI", "002114200  NORDDEICH", kStill},
    {"number 24", "MMSI", "_________", "", "RRRRRRRRR", 2, false, "2 4 ENT ENT", "MMSI", "211000024  LAST", kEnt},
    {"number 25 waits for ENT", "MMSI", "_________", "", "RRRRRRRRR", 2, false, "2 5 ENT 3 ENT 1", "MMSI",
     "251______", kStill},
    {"number 25, RESET", "MMSI", "_________", "", "RRRRRRRRR", 2, false, "2 5 ENT RESET", "MMSI", "25_______", kReset},
    // The telephone directory in a "T" field.
    {"telephone by prefix", "dialnumber", "TN#:________________", "", "    TTTTTTTTTTTTTTTT", 2, false, "1 NEXT ENT",
     "dialnumber ANNA", "TN#:01234567890_____", kStill},
    {"telephone by number", "dialnumber", "TN#:________________", "", "    TTTTTTTTTTTTTTTT", 2, false, "1 ENT ENT",
     "dialnumber BEN", "TN#:0987654321______", kEnt},
};

TEST(SkuaEditor, MasksKeysAndRecall) {
    for (const EditCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own rig, so no row sees directory or screen state left by another.
        const EditResult r = edit(c);
        EXPECT_EQ(r.line1, c.out1);
        EXPECT_EQ(r.line2, c.out2);
        // A row expecting kStill passes only if the editor was still waiting when the rig closed.
        EXPECT_EQ(r.code, c.code);
    }
}

}  // namespace
