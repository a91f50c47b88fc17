/*
 * Carries out an installation. prepare makes the installation folder. run then writes the menu
 * group, calls write_group_entry on the uninstall record, and plans and executes the rows one
 * after another against the real disk. Afterwards it refreshes the font cache once, writes the
 * uninstaller's menu entry and writes the registration. Every path written, and every folder made
 * inside the removal roots, is collected so the registration can list them. Failures go through
 * fail, which shows and records them, and the run goes on.
 */
#include "installation.h"

#include "disk_writes.h"
#include "install_plan.h"
#include "menu_entries.h"
#include "safe_paths.h"
#include "uninstall_record.h"

#include <QFileInfo>

#include <utility>

namespace navlo::setup {

Installation::Installation(const QString& install_folder, UserFolders folders, const Payload& payload,
                           CommandRunner& runner, ProgressSink progress)
    : install_folder_(with_final_slash(install_folder)),
      folders_(std::move(folders)),
      payload_(payload),
      runner_(runner),
      progress_(std::move(progress)) {}

bool Installation::prepare(QString* error) {
    QStringList made;
    // Levels made here are noted at once, so the registration at the end of run can list them.
    if (!make_folder_levels(install_folder_, &made, error)) return false;
    note_folders(made);
    // An existing folder is not enough: without write access every row would fail.
    if (!QFileInfo(install_folder_).isWritable()) {
        if (error) *error = install_folder_ + QStringLiteral(": keine Schreibrechte");
        return false;
    }
    return true;
}

InstallReport Installation::run(const Manifest& manifest, const ProgramChoices& choices) {
    InstallReport report;
    const QString record = install_folder_ + uninstall_record_name();
    make_group(report);
    if (!write_group_entry(record)) fail(uninstall_record_name(), QStringLiteral("nicht schreibbar"), report);

    const PlanContext context = make_plan_context(manifest, choices, install_folder_, folders_.fonts);
    const RealDisk disk;
    bool font_registered = false;
    // Each row is planned just before it runs, against RealDisk, so the folders and files of
    // earlier rows are already on the disk when the next row is planned.
    for (const ManifestRow& row : manifest.rows) install_row(plan_row(row, context, disk), report, font_registered);

    QString error;
    // The cache is refreshed once for all fonts, and only when some font was written and
    // registered.
    if (font_registered && !refresh_font_cache(runner_, folders_.fonts, &error))
        fail(folders_.fonts, QStringLiteral("Schriften-Cache nicht erneuert: ") + error, report);

    progress_(QStringLiteral("Registiere Uninstall"));
    const QString uninstaller = install_folder_ + uninstaller_file_name();
    // This entry is written before the registration, so its path is already in report.written when
    // the registration lists the files.
    write(folders_.applications + desktop_entry_file_name(QStringLiteral("Navlo deinstallieren")),
          desktop_entry_text(QStringLiteral("Navlo deinstallieren"), uninstaller, QString()), false, report);
    if (!write_registration(record, install_folder_, report.written, made_folders_))
        fail(uninstall_record_name(), QStringLiteral("nicht schreibbar"), report);
    return report;
}

// The "Navlo" sub-menu every entry appears in, and the folder of the entries.
void Installation::make_group(InstallReport& report) {
    // The third entry has no text: only its folder is made, for the desktop entries written later.
    const std::pair<QString, QByteArray> files[] = {
        {folders_.desktop_directories + directory_file_name(), directory_file_text()},
        {folders_.merged_menus + menu_file_name(), menu_file_text()},
        {folders_.applications, {}},
    };
    for (const auto& [path, text] : files) {
        const QString folder = QFileInfo(path).path();
        QStringList made;
        QString error;
        const bool folder_there = make_folder_levels(folder, &made, &error);
        note_folders(made);
        // A folder that cannot be made is reported and its file is skipped; the next group file is
        // still tried.
        if (!folder_there) fail(folder, error, report);
        else if (!text.isEmpty()) write(path, text, false, report);
    }
}

// Any failing step ends the row. A failed write therefore skips that row's RegisterFont and
// MenuEntry steps, so no entry points at a missing file.
void Installation::install_row(const RowPlan& plan, InstallReport& report, bool& font_registered) {
    progress_(plan.heading);
    for (const Step& step : plan.steps) {
        if (!step.progress.isEmpty()) progress_(step.progress);
        QString error;
        switch (step.kind) {
        case StepKind::Refuse:
            // Recorded without fail(): the Refuse step's progress line shown above already carries
            // the error.
            report.failures.append({plan.file_name, step.detail});
            return;
        case StepKind::MakeFolder:
            if (!make_folder(step.path, &error)) {
                fail(plan.file_name, step.path + QStringLiteral(": Ordner nicht erstellt, ") + error, report);
                return;
            }
            // Noted only after make_folder succeeded, for the uninstall record.
            note_folders({step.path});
            break;
        case StepKind::KeepFont:
            report.kept_fonts.append(plan.file_name);
            break;
        case StepKind::WriteFile: {
            const std::optional<QByteArray> bytes = payload_.file(step.payload);
            if (!bytes) {
                fail(plan.file_name, QStringLiteral("Ressource %1 fehlt im Setup").arg(step.payload), report);
                return;
            }
            if (!write(step.path, *bytes, step.executable, report)) return;
            break;
        }
        case StepKind::RegisterFont:
            font_registered = true;
            break;
        case StepKind::MenuEntry:
            if (!write(folders_.applications + desktop_entry_file_name(step.caption),
                       desktop_entry_text(step.caption, step.path, step.icon), false, report))
                return;
            break;
        }
        // The done line appears only once the step has succeeded.
        if (!step.done.isEmpty()) progress_(step.done);
    }
}

bool Installation::write(const QString& path, const QByteArray& bytes, bool executable, InstallReport& report) {
    QString error;
    // executable picks kProgramMode for program files and kDataMode otherwise. A failure is listed
    // under the bare file name, while its reason carries the full path.
    if (!write_whole_file(path, bytes, executable ? kProgramMode : kDataMode, &error)) {
        fail(QFileInfo(path).fileName(), path + QStringLiteral(": ") + error, report);
        return false;
    }
    report.written.append(path);
    return true;
}

void Installation::fail(const QString& file, const QString& reason, InstallReport& report) {
    progress_(QStringLiteral("Fehler: %1: %2").arg(file, reason));
    report.failures.append({file, reason});
}

// Only folders the uninstaller may remove again are recorded.
void Installation::note_folders(const QStringList& folders) {
    // The install folder counts as a root too; lies_in_roots decides membership, and a folder
    // noted twice is kept once.
    const QStringList roots = folders_.removal_roots() << install_folder_;
    for (const QString& f : folders)
        if (lies_in_roots(f, roots, true) && !made_folders_.contains(f)) made_folders_.append(f);
}

QStringList summary_lines(const InstallReport& report) {
    // The count line is always present. The kept-fonts line and the failure count appear only when
    // non-empty, each failure then on its own indented line.
    QStringList lines{QStringLiteral("Installation beendet: %1 Dateien geschrieben.").arg(report.written.size())};
    if (!report.kept_fonts.isEmpty())
        lines << QStringLiteral("Vorhandene Schriften behalten: ") + report.kept_fonts.join(QStringLiteral(", "));
    if (!report.failures.isEmpty())
        lines << QStringLiteral("%1 Fehler:").arg(report.failures.size());
    for (const RowFailure& f : report.failures) lines << QStringLiteral("  %1: %2").arg(f.file, f.reason);
    return lines;
}

QString folder_not_made_message() { return QStringLiteral("Programmverzeichnis konnte nicht erstellt werden."); }

}  // namespace navlo::setup
