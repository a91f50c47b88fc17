/*
 * Turns manifest rows into lists of steps without touching the disk, asking a DiskState what each
 * path is. plan_row decides one row's folders, its file write or kept font, font registration and
 * menu entry, measured against the disk it is given. plan_installation passes every row through a
 * PlannedDisk that adds each finished plan's folders and files, so later rows see them as present.
 * make_plan_context collects the targets the manifest will write, and icon_path accepts those as
 * present before they exist. The PlanContext keeps a pointer to the choices, so the choices must
 * outlive it.
 */
#include "install_plan.h"

#include <QFileInfo>

namespace navlo::setup {

namespace {

// The folder `folder` (ending with '/') and every level above it that is not
// yet a folder, outermost first.
QStringList missing_levels(const QString& folder, const DiskState& disk) {
    QStringList levels;
    QString level = folder;
    // Walks up one level per pass. For "/opt/navlo/Hilfe/" under an existing "/opt/navlo/", the
    // first pass keeps "/opt/navlo/Hilfe/", and chop plus truncate give "/opt/navlo/", a folder,
    // so the result holds one level. The walk also stops at "/" or, for a path without '/', at the
    // empty string.
    while (level.size() > 1 && disk.kind(level) != EntryKind::Folder) {
        levels.prepend(level);
        level.chop(1);
        level.truncate(level.lastIndexOf('/') + 1);
    }
    return levels;
}

QString icon_path(const QString& folder, const QString& file_name, const PlanContext& context,
                  const DiskState& disk) {
    const QString icon = program_icon_name(file_name);
    if (icon.isEmpty()) return {};
    const QString path = folder + icon;
    // An icon is used only when its file is already on the disk or some row writes it beside the
    // program; otherwise the entry gets no Icon line.
    const bool there = disk.kind(path) == EntryKind::File || context.manifest_targets.contains(path);
    return there ? path : QString();
}

// The disk as it will be once the planned rows before have run.
class PlannedDisk final : public DiskState {
public:
    explicit PlannedDisk(const DiskState& disk) : disk_(disk) {}
    // Paths recorded by apply win over the underlying disk; every other path is asked there.
    EntryKind kind(const QString& path) const override {
        const auto it = made_.find(path);
        return it != made_.end() ? it->second : disk_.kind(path);
    }
    // Only MakeFolder and WriteFile change the disk, because a kept font is already a file there.
    void apply(const RowPlan& plan) {
        for (const Step& s : plan.steps) {
            if (s.kind == StepKind::MakeFolder) made_[s.path] = EntryKind::Folder;
            if (s.kind == StepKind::WriteFile) made_[s.path] = EntryKind::File;
        }
    }

private:
    // A reference, so the DiskState handed in must outlive this object.
    const DiskState& disk_;
    std::map<QString, EntryKind> made_;
};

Step make_step(StepKind kind, const QString& path, const QString& progress) {
    Step s;
    s.kind = kind;
    s.path = path;
    s.progress = progress;
    return s;
}

}  // namespace

EntryKind RealDisk::kind(const QString& path) const {
    const QFileInfo info(path);
    // isDir follows links, so a link to a folder counts as a folder; a dangling link fails
    // exists() but still counts as a file.
    if (info.isDir()) return EntryKind::Folder;
    return info.exists() || info.isSymLink() ? EntryKind::File : EntryKind::Missing;
}

bool is_font_row(const ManifestRow& row) {
    return row.into_fonts || row.file_name.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive);
}

QString target_folder(const ManifestRow& row, const PlanContext& context) {
    return is_font_row(row) ? context.fonts_folder : context.install_folder + row.sub_folder;
}

PlanContext make_plan_context(const Manifest& manifest, const ProgramChoices& choices,
                              const QString& install_folder, const QString& fonts_folder) {
    PlanContext context{install_folder, fonts_folder, &choices, {}};
    // Only rows that really write a file count: no fault, a payload, a name and a ticked box.
    for (const ManifestRow& row : manifest.rows)
        if (row.fault.isEmpty() && row.payload > 0 && !row.file_name.isEmpty() && choices.installs(row.file_name))
            context.manifest_targets.insert(target_folder(row, context) + row.file_name);
    return context;
}

RowPlan plan_row(const ManifestRow& row, const PlanContext& context, const DiskState& disk) {
    RowPlan plan{row.file_name, '>' + row.file_name, false, {}};
    // An unticked row keeps only its heading and is marked skipped; a faulty row gets a single
    // Refuse step whose progress line is the error report.
    if (!context.choices->installs(row.file_name)) {
        plan.skipped = true;
        return plan;
    }
    if (!row.fault.isEmpty()) {
        Step refuse = make_step(StepKind::Refuse, {}, QStringLiteral("Fehler: %1: %2").arg(row.file_name, row.fault));
        refuse.detail = row.fault;
        plan.steps.append(refuse);
        return plan;
    }

    const QString folder = target_folder(row, context);
    // Folder levels come first so the write below finds its parent.
    for (const QString& level : missing_levels(folder, disk))
        plan.steps.append(make_step(StepKind::MakeFolder, level, QStringLiteral("CreateDir ") + level));
    // A row without a file name only makes its folders.
    if (row.file_name.isEmpty()) return plan;

    const QString target = folder + row.file_name;
    // exists is also true for a folder; file_there only for a file.
    const bool exists = disk.kind(target) != EntryKind::Missing;
    const bool font = is_font_row(row);
    bool file_there = disk.kind(target) == EntryKind::File;
    // An existing font is kept, never overwritten, and a font is registered only right after it
    // was written.
    if (row.payload > 0 && font && exists) {
        plan.steps.append(make_step(StepKind::KeepFont, target, {}));
    } else if (row.payload > 0) {
        const QString how = exists ? QStringLiteral(" overwrite") : QStringLiteral(" new ");
        Step write = make_step(StepKind::WriteFile, target, how + target);
        write.done = QStringLiteral("Datei erfolgreich kopiert. ") + row.file_name;
        write.payload = row.payload;
        write.executable = is_program_file(row.file_name);
        plan.steps.append(write);
        if (font) plan.steps.append(make_step(StepKind::RegisterFont, target, QStringLiteral("Registriere ") + row.file_name));
        file_there = true;
    }
    // A menu entry needs its target, either already a file or written by this plan; with payload 0
    // and no file, no entry is made.
    if (row.shortcut && file_there) {
        Step entry = make_step(StepKind::MenuEntry, target, QStringLiteral("Erstelle Programicon ") + row.caption);
        entry.caption = row.caption;
        entry.icon = icon_path(folder, row.file_name, context, disk);
        plan.steps.append(entry);
    }
    return plan;
}

QList<RowPlan> plan_installation(const Manifest& manifest, const PlanContext& context, const DiskState& disk) {
    PlannedDisk planned(disk);
    QList<RowPlan> plans;
    for (const ManifestRow& row : manifest.rows) {
        // Applying each plan before the next row is planned stops two rows with the same
        // sub-folder from both planning its MakeFolder.
        plans.append(plan_row(row, context, planned));
        planned.apply(plans.back());
    }
    return plans;
}

}  // namespace navlo::setup
