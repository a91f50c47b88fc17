// Carrying out an installation: the program group, every manifest row as
// planned, the font-cache refresh, the uninstall record and its menu entry.
// A failure is reported on the progress line and in the summary, and the
// installation goes on with the next row.
#pragma once

#include "command_runner.h"
#include "manifest.h"
#include "program_choices.h"
#include "user_folders.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace navlo::setup {

struct RowPlan;

// The files the setup carries, by payload number.
class Payload {
public:
    virtual ~Payload() = default;
    virtual std::optional<QByteArray> file(int number) const = 0;
};

struct RowFailure {
    QString file;
    QString reason;
};

struct InstallReport {
    QStringList written;       // every file written, menu files included
    QStringList kept_fonts;    // fonts that were there already
    QList<RowFailure> failures;
};

using ProgressSink = std::function<void(const QString& line)>;

class Installation {
public:
    // `install_folder` gets a final '/' when it has none.
    Installation(const QString& install_folder, UserFolders folders, const Payload& payload, CommandRunner& runner,
                 ProgressSink progress);

    const QString& install_folder() const { return install_folder_; }

    // Makes the installation folder when missing. False, with the reason, when
    // it cannot be made or the user cannot write into it.
    bool prepare(QString* error);

    InstallReport run(const Manifest& manifest, const ProgramChoices& choices);

private:
    void make_group(InstallReport& report);
    void install_row(const RowPlan& plan, InstallReport& report, bool& font_registered);
    bool write(const QString& path, const QByteArray& bytes, bool executable, InstallReport& report);
    void fail(const QString& file, const QString& reason, InstallReport& report);
    void note_folders(const QStringList& folders);

    QString install_folder_;
    UserFolders folders_;
    const Payload& payload_;
    CommandRunner& runner_;
    ProgressSink progress_;
    QStringList made_folders_;
};

// The end summary for the progress panel: files written, fonts kept, and
// each failure with its file and reason.
QStringList summary_lines(const InstallReport& report);

// The first line of the message for an installation folder that cannot be made.
QString folder_not_made_message();

}  // namespace navlo::setup
