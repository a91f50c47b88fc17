// What the setup does for each manifest row, worked out without touching the
// disk: the folders to make, the file to write or keep, the font to register,
// the menu entry to make, each with the line the progress display shows.
#pragma once

#include "manifest.h"
#include "program_choices.h"

#include <QList>
#include <QSet>
#include <QString>

#include <map>

namespace navlo::setup {

enum class EntryKind { Missing, File, Folder };

// The disk as the planner sees it.
class DiskState {
public:
    virtual ~DiskState() = default;
    virtual EntryKind kind(const QString& path) const = 0;
};

class RealDisk final : public DiskState {
public:
    EntryKind kind(const QString& path) const override;
};

enum class StepKind {
    MakeFolder,     // path: one missing folder level
    WriteFile,      // path: target; payload, executable
    KeepFont,       // path: a font already installed, never overwritten
    RegisterFont,   // path: the font just written
    MenuEntry,      // path: target; caption, icon
    Refuse,         // detail: why the row is refused; its progress line is the report
};

struct Step {
    StepKind kind = StepKind::Refuse;
    QString path;
    QString progress;       // shown when the step starts; may be empty
    QString done;           // shown once the step succeeded; may be empty
    int payload = 0;
    bool executable = false;
    QString caption;
    QString icon;
    QString detail;
};

struct RowPlan {
    QString file_name;
    QString heading;        // ">" and the file name
    bool skipped = false;   // its program box is not ticked
    QList<Step> steps;
};

struct PlanContext {
    QString install_folder;          // ends with '/'
    QString fonts_folder;            // ends with '/'
    const ProgramChoices* choices = nullptr;
    QSet<QString> manifest_targets;  // every file the manifest writes, for icons
};

PlanContext make_plan_context(const Manifest& manifest, const ProgramChoices& choices,
                              const QString& install_folder, const QString& fonts_folder);

// One row against the disk as it is now.
RowPlan plan_row(const ManifestRow& row, const PlanContext& context, const DiskState& disk);

// Every row in order, each seeing the folders and files the rows before it
// make as if they had been made.
QList<RowPlan> plan_installation(const Manifest& manifest, const PlanContext& context, const DiskState& disk);

// Fonts (".TTF" in any case, or sub-folder "FONT") go to the fonts folder.
bool is_font_row(const ManifestRow& row);
QString target_folder(const ManifestRow& row, const PlanContext& context);

}  // namespace navlo::setup
