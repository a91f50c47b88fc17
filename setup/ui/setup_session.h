// One run of the setup: the start (size self-check, what the command line
// asks for, the terms) and, on "&Weiter", the installation: the manifest,
// the folder dialog with the program boxes, the overwrite question, the copy
// pass with its progress lines, the summary and the run-time check.
#pragma once

#include "engine/command_runner.h"
#include "engine/installation.h"
#include "setup_window.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace navlo::setup {

struct SetupEnvironment {
    QByteArray size_record;         // the record embedded in the program
    QString program_file;           // the running setup file
    QStringList arguments;          // the command line without the program name
    QByteArray manifest;            // "SetupString"
    const Payload* payload = nullptr;
    CommandRunner* runner = nullptr;
    // The run-time packages that are missing; nothing when that cannot be told.
    std::function<std::optional<QStringList>()> missing_packages;
};

class SetupSession : public QObject {
    Q_OBJECT
public:
    explicit SetupSession(SetupEnvironment environment);

    // The size self-check, then the window with the terms (or the size
    // record). False, after the message, when the setup file is damaged.
    bool start();

    SetupWindow& window() { return window_; }

signals:
    // The setup ends before the user closes the window: cancelled or failed.
    void ended(int exit_code);
    void progress(const QString& line);

private:
    QString first_page_text() const;
    void install();
    bool choose_folder(QString& folder, ProgramChoices& choices);

    SetupEnvironment env_;
    SetupWindow window_;
};

// The terms shown on the first page.
QString terms_text();

// The question for an existing installation folder.
QString overwrite_question();

// The message for an installation folder that cannot be made, both lines.
QString folder_not_made_lines();

}  // namespace navlo::setup
