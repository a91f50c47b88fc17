// Running a helper program (the font-cache refresh) behind an interface, so
// tests record the call instead of running it.
#pragma once

#include <QString>
#include <QStringList>

namespace navlo::setup {

class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    // Runs `program` with `arguments` (never through a shell) and waits for it.
    // False, with `error` saying why, when it could not run or failed.
    virtual bool run(const QString& program, const QStringList& arguments, QString* error) = 0;
};

class ProcessRunner final : public CommandRunner {
public:
    bool run(const QString& program, const QStringList& arguments, QString* error) override;
};

// Lets fontconfig see the fonts in `fonts_folder`: "fc-cache -f <folder>".
bool refresh_font_cache(CommandRunner& runner, const QString& fonts_folder, QString* error);

}  // namespace navlo::setup
