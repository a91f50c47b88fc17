/*
 * Decides which manifest files are installed, from the program boxes the user ticks. The
 * constructor offers a box for each rule in kChoices whose program the manifest lists, with its
 * starting tick, and set_ticked changes it. installs checks a file against every rule that names
 * it as program or companion manual, while kPrograms separately marks the program files and their
 * icons.
 */
#include "program_choices.h"

#include <algorithm>
#include <array>

namespace navlo::setup {

namespace {

// One box: its caption, the program file it governs, the companion manual, and whether it starts
// ticked.
struct ChoiceRule {
    const char* caption;
    const char* program;
    const char* companion;   // the manual installed with the program
    bool initially_ticked;
};

// The QM88/QD7 manual belongs to both the petrel and the fulmar box: it is
// installed when either of them is ticked.
const std::array<ChoiceRule, 7> kChoices{{
    {"Navlo KV6/KV8", "auklet", "Handbuch_KV8-KV6.pdf", true},
    {"Navlo HZ9", "gannet", "Handbuch_HZ9.pdf", true},
    {"Navlo Petrel", "petrel", "Handbuch_QM88-QD7.pdf", true},
    {"Navlo Fulmar", "fulmar", "Handbuch_QM88-QD7.pdf", false},
    {"Navlo Skua", "skua", "Handbuch_Skua.pdf", false},
    {"Navlo Tern", "tern", "Tern-Hilfe.pdf", true},
    {"Navlo Funkaufsicht", "monitor", "", false},   // the teacher's computer only
}};

struct ProgramRule {
    const char* file_name;
    const char* icon;
};

// Files listed here are written executable and started directly by their menu entry; an empty icon
// means no Icon line.
const std::array<ProgramRule, 10> kPrograms{{
    {"auklet", "KV_icon.png"},
    {"gannet", "HZ9_icon.png"},
    {"petrel", "PET_icon.png"},
    {"fulmar", "FUL_icon.png"},
    {"skua", "SKUA_icon.png"},
    {"tern", "TERN_icon.png"},
    {"monitor", "MONITOR_icon.png"},
    {"voxbridge", ""},   // petrel's voice link, started from beside it
    {"funkbruecke", ""},   // the lesson bridge between sites, started from a terminal
    {"uninstall", ""},
}};

// File names match in any case, so "AUKLET" equals "auklet".
bool same_file(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

bool governs(const ChoiceRule& rule, const QString& file_name) {
    return same_file(file_name, rule.program) || same_file(file_name, rule.companion);
}

// Linear search; null for a file that is not a program.
const ProgramRule* program_rule(const QString& file_name) {
    for (const ProgramRule& p : kPrograms)
        if (same_file(file_name, p.file_name)) return &p;
    return nullptr;
}

}  // namespace

ProgramChoices::ProgramChoices(const Manifest& manifest) {
    for (const ChoiceRule& rule : kChoices) {
        // A box is offered only when its program is in the manifest, so a manual alone does not
        // bring its box; the order follows kChoices.
        const bool listed = std::any_of(manifest.rows.begin(), manifest.rows.end(),
                                        [&](const ManifestRow& r) { return same_file(r.file_name, rule.program); });
        if (listed) offered_.append({QString::fromLatin1(rule.caption), rule.initially_ticked});
    }
}

bool ProgramChoices::is_offered(const QString& caption) const {
    return std::any_of(offered_.begin(), offered_.end(),
                       [&](const OfferedChoice& c) { return c.caption.compare(caption, Qt::CaseInsensitive) == 0; });
}

void ProgramChoices::set_ticked(const QString& caption, bool ticked) {
    // An unknown caption changes nothing; the caption matches in any case.
    for (OfferedChoice& c : offered_)
        if (c.caption.compare(caption, Qt::CaseInsensitive) == 0) c.ticked = ticked;
}

bool ProgramChoices::installs(const QString& file_name) const {
    // Handbuch_QM88-QD7.pdf with Petrel unticked and Fulmar ticked returns true at the Fulmar
    // rule, and with both unticked it returns false. With neither box offered, nothing governs the
    // file and it is installed.
    bool governed = false;
    for (const ChoiceRule& rule : kChoices) {
        if (!governs(rule, file_name)) continue;
        for (const OfferedChoice& c : offered_) {
            // An exact match is enough, because the offered captions were copied from
            // rule.caption.
            if (c.caption != QLatin1String(rule.caption)) continue;
            if (c.ticked) return true;
            governed = true;
        }
    }
    return !governed;
}

bool is_program_file(const QString& file_name) { return program_rule(file_name) != nullptr; }

QString program_icon_name(const QString& file_name) {
    const ProgramRule* p = program_rule(file_name);
    // Empty for non-programs and for programs listed without an icon.
    return p ? QString::fromLatin1(p->icon) : QString();
}

}  // namespace navlo::setup
