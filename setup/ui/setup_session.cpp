/*
 * Drives one setup run from the first page to the summary. start() checks the running file against
 * the embedded size record and shows the window with the terms, the record text or the /INFO text.
 * The window's nextClicked then runs install(), which parses the manifest and loops through the
 * folder dialog and overwrite question in choose_folder. It runs the Installation with progress
 * sent to the window and the progress signal, then shows a summary. Failures and a cancelled
 * overwrite question end the run through ended().
 */
#include "setup_session.h"

#include "engine/manifest.h"
#include "engine/program_choices.h"
#include "engine/user_folders.h"
#include "folder_dialog.h"
#include "runtime_packages.h"
#include "size_record.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>

#include <utility>

namespace navlo::setup {

namespace {

enum class Overwrite { Yes, No, Cancel };

Overwrite ask_overwrite(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Navlo Setup"), overwrite_question(), QMessageBox::NoButton,
                    parent);
    QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    // "Nein" is the default, so Enter does not overwrite. Escape clicks "Abbrechen", and any
    // result other than Ja or Nein maps to Cancel.
    box.setDefaultButton(no);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) return Overwrite::Yes;
    if (box.clickedButton() == no) return Overwrite::No;
    return Overwrite::Cancel;
}

// "/INFO": the version, the fonts folder, and the same text saved beside the
// program as "<name>.log". A failure to save is only shown in the text.
QString info_text(const SizeRecord& record, const QString& program_file) {
    QString text = record.rest + '\n' + UserFolders::from_environment().fonts;
    const QFileInfo program(program_file);
    // The last suffix is swapped for ".log": "/tmp/setup.bin" gives "/tmp/setup.log", and
    // "setup.tar.gz" gives "setup.tar.log".
    const QString log = program.dir().filePath(program.completeBaseName() + QStringLiteral(".log"));
    QSaveFile file(log);
    const QByteArray bytes = text.toUtf8();
    // QSaveFile only replaces the log on commit, so a failed write leaves any earlier log as it
    // was; the error is appended to the shown text.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        text += QStringLiteral("\n%1 konnte nicht gespeichert werden: %2").arg(log, file.errorString());
    return text;
}

}  // namespace

SetupSession::SetupSession(SetupEnvironment environment) : env_(std::move(environment)) {
    connect(&window_, &SetupWindow::nextClicked, this, &SetupSession::install);
}

bool SetupSession::start() {
    const SizeRecord record = parse_size_record(env_.size_record);
    if (!file_matches_record(record, env_.program_file)) {
        // No parent, since the window has not been shown yet.
        error_box(nullptr, damaged_setup_message());
        return false;
    }
    window_.set_text(first_page_text());
    // The window opens at its minimum size and is centred after show(), so the move uses the shown
    // window's frame.
    window_.resize(window_.minimumSize());
    window_.show();
    centre_on_screen(window_);
    return true;
}

QString SetupSession::first_page_text() const {
    // With no arguments, value(0) is an empty string that matches neither switch and falls through
    // to the terms. The comparison ignores case, so "/info" works too.
    const QString first = env_.arguments.value(0);
    const SizeRecord record = parse_size_record(env_.size_record);
    if (first.compare(QLatin1String("FILEINFO"), Qt::CaseInsensitive) == 0) return record.text;
    if (first.compare(QLatin1String("/INFO"), Qt::CaseInsensitive) == 0) return info_text(record, env_.program_file);
    return terms_text();
}

void SetupSession::install() {
    QApplication::beep();
    const Manifest manifest = parse_manifest(env_.manifest);
    if (!manifest.error.isEmpty()) {
        error_box(&window_, manifest.error);
        emit ended(1);
        return;
    }
    ProgramChoices choices(manifest);
    QString folder = default_install_folder();
    // A rejected folder dialog returns here with no ended() signal, leaving the window on the
    // terms page so Weiter can be pressed again. A cancelled overwrite question has already
    // emitted ended(0).
    if (!choose_folder(folder, choices)) return;

    const auto show = [this](const QString& line) {
        window_.show_progress(line);
        emit progress(line);
        // Lets the progress line repaint during the copy pass while leaving clicks and keys
        // unprocessed for now.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    Installation installation(folder, UserFolders::from_environment(), *env_.payload, *env_.runner, show);
    QString error;
    if (!installation.prepare(&error)) {
        error_box(&window_, folder_not_made_lines());
        emit ended(1);
        return;
    }
    QStringList summary = summary_lines(installation.run(manifest, choices));
    summary << QStringLiteral("Programmverzeichnis: ") + installation.install_folder()
            << QStringLiteral("Die Programme stehen im Anwendungsmenü unter „Navlo“.");
    // An unset checker and a nullopt answer both leave the package lines out; an empty list adds
    // none either.
    if (env_.missing_packages)
        if (const std::optional<QStringList> missing = env_.missing_packages())
            summary << missing_packages_lines(*missing);
    window_.show_summary(summary);
}

// The folder dialog until the user settles on a folder: "Nein" on the
// overwrite question comes back to it. False when nothing is to be installed.
bool SetupSession::choose_folder(QString& folder, ProgramChoices& choices) {
    for (;;) {
        // A fresh dialog each pass, seeded with the folder just entered and choices.offered()
        // after the previous pass's ticks were written back.
        FolderDialog dialog(folder, choices.offered(), &window_);
        if (dialog.exec() != QDialog::Accepted) return false;
        folder = dialog.folder();
        for (const OfferedChoice& c : dialog.choices()) choices.set_ticked(c.caption, c.ticked);
        // A path that is not an existing folder, including one that does not exist yet, needs no
        // question.
        if (!QFileInfo(folder).isDir()) return true;
        switch (ask_overwrite(&window_)) {
        case Overwrite::Yes: return true;
        case Overwrite::No: continue;
        // Exit code 0: the user chose to stop.
        case Overwrite::Cancel: emit ended(0); return false;
        }
    }
}

QString terms_text() {
    return QStringLiteral(
        "Lizenzvertrag für Navlo\n\n"
        "Navlo ist freie Trainingssoftware für den Unterricht im Seefunk. Die Programme zeigen Funkgeräte "
        "mit DSC-Controller, wie sie auf Schiffen benutzt werden; sie dienen ausschließlich der Ausbildung "
        "und ersetzen weder ein echtes Funkgerät noch dessen Bedienungsanleitung.\n\n"
        "1. Nutzung: Sie dürfen die Programme kostenlos benutzen, kopieren und im Unterricht weitergeben.\n\n"
        "2. Keine Gewährleistung: Die Programme werden so, wie sie sind, zur Verfügung gestellt. Es wird "
        "keine Gewähr dafür übernommen, dass sie fehlerfrei sind oder einem bestimmten Zweck genügen. "
        "Für Schäden, die aus ihrer Benutzung entstehen, wird nicht gehaftet, soweit das Gesetz es zulässt.\n\n"
        "3. Schriften: Mit den Programmen werden die freien Schriften Liberation Sans (SIL Open Font "
        "License 1.1) und DejaVu Sans Mono (DejaVu-Lizenz) installiert. Ihre Lizenztexte liegen im "
        "Programmverzeichnis im Ordner „Lizenzen“.\n\n"
        "4. Installation: Das Setup installiert für den angemeldeten Benutzer, ohne Administrationsrechte. "
        "Es schreibt die Programme in das gewählte Programmverzeichnis, die Schriften in den eigenen "
        "Schriftenordner und die Einträge in das Anwendungsmenü „Navlo“. Entfernt wird alles mit "
        "„Navlo deinstallieren“.\n\n"
        "Wenn Sie diesen Bedingungen zustimmen, setzen Sie das Häkchen unten und klicken Sie auf „Weiter“.");
}

QString overwrite_question() {
    return QStringLiteral("Verzeichnis existiert bereits. Vorhandene Installation überschreiben?");
}

QString folder_not_made_lines() {
    return folder_not_made_message() + QStringLiteral("\nSetup muss mit Administrations-Rechten ausgeführt werden.");
}

}  // namespace navlo::setup
